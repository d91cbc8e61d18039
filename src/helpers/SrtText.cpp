// Writing the SRT text of a subtitle dump.
#include "helpers/SrtText.h"

#include <QRegularExpression>
#include <QStringList>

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
  int block = 0;
  const QStringList lines = dump.trimmed().split(QLatin1Char('\n'));
  for (QString line : lines) {
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
    const QStringList fields = line.split(delimiter);
    if (fields.size() < 4 || fields.first().compare(QLatin1String("subtitle"), Qt::CaseInsensitive) != 0)
      continue;
    QStringList text;
    for (qsizetype i = 4; i < fields.size(); ++i) {
      const QString cleaned = CleanLine(fields.at(i), stripHtml, stripSpaces);
      if (!cleaned.trimmed().isEmpty())
        text.append(cleaned);
    }
    if (stripSpaces && text.isEmpty())
      continue;
    // The dump's own cue number is never written: blocks count 1, 2, 3 as
    // written, as the preview numbers its rows.
    srt += QString::number(++block) + QLatin1Char('\n') + fields.at(2) + QStringLiteral(" --> ") + fields.at(3)
           + QLatin1Char('\n') + text.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
  }
  return srt;
}

} // namespace SrtText
