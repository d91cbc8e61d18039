// Making SRT text from a subtitle's stored content.
#include "addtotv/SrtGeneration.h"

#include "helpers/HelperAnswer.h"

#include <QRegularExpression>
#include <QStringList>

namespace SrtGeneration {

QString StripHtml(const QString &line)
{
  // The second set is of single characters (& l t ; g), as the entity form
  // of a tag has always been matched.
  static const QRegularExpression patterns[] = {QRegularExpression(QStringLiteral("<[^<>]+>")),
                                                QRegularExpression(QStringLiteral("&lt;[^&lt;&gt;]+&gt;")),
                                                QRegularExpression(QStringLiteral("\\{[^{}]+\\}"))};
  QString text = line;
  for (const QRegularExpression &pattern : patterns)
    text.remove(pattern);
  return text;
}

QString StripSpaces(const QString &line)
{
  QString text = line.trimmed();
  while (text.contains(QLatin1String("  ")))
    text.replace(QLatin1String("  "), QLatin1String(" "));
  return text;
}

QString GenSrt(const QString &content, bool stripHtml, bool stripSpaces, const QString &delimiter)
{
  QString result;
  int block = 0;
  for (const QString &line : content.trimmed().split(QLatin1Char('\n'))) {
    const QStringList fields = HelperAnswer::Fields(line, delimiter);
    // A record without its end time is no cue.
    if (!HelperAnswer::IsKind(fields, u"subtitle") || fields.size() < 4)
      continue;
    QStringList kept;
    for (qsizetype i = 4; i < fields.size(); ++i) {
      QString text = fields.at(i);
      if (stripHtml)
        text = StripHtml(text);
      if (stripSpaces)
        text = StripSpaces(text);
      if (!text.trimmed().isEmpty())
        kept << text;
    }
    if (stripSpaces && kept.isEmpty())
      continue;
    result += QString::number(++block) + QLatin1Char('\n') + fields.at(2) + QStringLiteral(" --> ") + fields.at(3)
              + QLatin1Char('\n') + kept.join(QLatin1Char('\n')) + QStringLiteral("\n\n");
  }
  return result;
}

} // namespace SrtGeneration
