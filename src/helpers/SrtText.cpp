// Writing the SRT text of a subtitle dump.
#include "helpers/SrtText.h"

#include <QRegularExpression>
#include <QStringList>
#include <QStringTokenizer>

namespace SrtText {

QString CleanLine(QString line, bool stripHtml, bool stripSpaces)
{
  if (stripHtml) {
    static const QRegularExpression tags(QStringLiteral("<[^<>]+>"));
    static const QRegularExpression escapedTags(QStringLiteral("&lt;[^&lt;&gt;]+&gt;"));
    static const QRegularExpression braces(QStringLiteral("\\{[^{}]+\\}"));
    line.remove(tags);
    line.remove(escapedTags);
    line.remove(braces);
  }
  if (stripSpaces) {
    static const QRegularExpression spaces(QStringLiteral(" {2,}"));
    line = line.trimmed().replace(spaces, QStringLiteral(" "));
  }
  return line;
}

QString Generate(const QString &dump, const QString &delimiter, bool stripHtml, bool stripSpaces)
{
  QString srt;
  srt.reserve(dump.size() + dump.size() / 4);
  int blocks = 0;
  Append(srt, QStringView(dump).trimmed(), delimiter, stripHtml, stripSpaces, blocks);
  return srt;
}

void Append(QString &srt, QStringView dump, const QString &delimiter, bool stripHtml, bool stripSpaces, int &blocks)
{
  // Lines and fields are read as views into the dump, and a field is copied
  // only to be cleaned: a subtitle of many thousand cues is written without
  // a list of strings per line.
  const bool clean = stripHtml || stripSpaces;
  for (QStringView line : dump.tokenize(u'\n')) {
    if (line.endsWith(u'\r'))
      line.chop(1);
    const QList<QStringView> fields = line.split(delimiter);
    if (fields.size() < 4 || fields.first().compare(QLatin1String("subtitle"), Qt::CaseInsensitive) != 0)
      continue;
    // The dump's own cue number is never written: blocks count 1, 2, 3 as
    // written, as the preview numbers its rows.
    const qsizetype blockStart = srt.size();
    srt.append(QString::number(blocks + 1)).append(QLatin1Char('\n')).append(fields.at(2));
    srt.append(QLatin1String(" --> ")).append(fields.at(3)).append(QLatin1Char('\n'));
    bool anyText = false;
    for (qsizetype i = 4; i < fields.size(); ++i) {
      QString cleaned;
      QStringView shown = fields.at(i);
      if (clean) {
        cleaned = CleanLine(shown.toString(), stripHtml, stripSpaces);
        shown = cleaned;
      }
      if (shown.trimmed().isEmpty())
        continue;
      if (anyText)
        srt += QLatin1Char('\n');
      srt.append(shown);
      anyText = true;
    }
    if (stripSpaces && !anyText) {
      srt.truncate(blockStart);
      continue;
    }
    ++blocks;
    srt += QStringLiteral("\n\n");
  }
}

} // namespace SrtText
