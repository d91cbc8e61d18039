#include "title/SubsPreviewCleaner.h"

#include "title/SubsPreviewEncoding.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextDocument>

#include <cmath>
#include <optional>

namespace SubsPreviewCleaner {
namespace {

// A text document that never loads anything a page refers to (style
// sheets, pictures): the page only gives text.
class OfflineDocument : public QTextDocument
{
protected:
  QVariant loadResource(int, const QUrl &) override { return QVariant(); }
};

// Every expression of the cleaning ignores letter case.
QRegularExpression regex(const char *pattern)
{
  return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption);
}

// The page as a text document sees it, with the page's own line breaks kept.
QString htmlToPlainText(QString html)
{
  static const QRegularExpression breakThenLineEnd = regex("(<br\\s*/?>)[ \\t]*\\n");
  html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  html.replace(breakThenLineEnd, QStringLiteral("\\1"));
  OfflineDocument document;
  document.setHtml(QStringLiteral("<div style=\"white-space:pre-wrap\">") + html
                   + QStringLiteral("</div>"));
  return document.toPlainText();
}

// The line's value when it is a number.
std::optional<double> numberValue(const QString &line)
{
  if (!IsNumber(line))
    return std::nullopt;
  return line.toDouble();
}

// Walks the cue lines of the trimmed lines in order; visit gets the index
// of each cue line and its whole-number value, and stops the walk by
// returning false.
template <typename Visit>
void forEachCue(const QStringList &lines, Visit visit)
{
  double running = 0;
  bool afterEmpty = true;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const std::optional<double> value = afterEmpty ? numberValue(lines[i]) : std::nullopt;
    afterEmpty = lines[i].isEmpty();
    if (!value || !(*value > running))
      continue;
    running = std::trunc(*value);
    if (!visit(i, running))
      return;
  }
}

} // namespace

bool IsNumber(const QString &text)
{
  static const QRegularExpression number = regex("^[+-]?(\\d+\\.?\\d*|\\.\\d+)(e[+-]?\\d+)?$");
  return number.match(text).hasMatch();
}

QString Clean(const QByteArray &body, const QString &lang639_1)
{
  QString text = SubsPreviewEncoding::Read(body, lang639_1);
  text = RemoveLatin1ByteOrderMark(text);
  text = RemoveMarkup(text);
  text = DropLastCue(text);
  return FoldBlanks(text);
}

QString RemoveLatin1ByteOrderMark(QString text)
{
  const qsizetype at = text.indexOf(QStringView(u"\u00EF\u00BB\u00BF"));
  if (at >= 0)
    text.remove(at, 3);
  return text;
}

QString RemoveMarkup(const QString &text)
{
  QString plain = htmlToPlainText(text);
  static const QRegularExpression tag = regex("<[^<>]+>");
  static const QRegularExpression tagEncodedTwice = regex("&lt;[^&lt;&gt;]+&gt;");
  static const QRegularExpression braceCode = regex("\\{[^{}]+\\}");
  plain.remove(tag);
  plain.remove(tagEncodedTwice);
  plain.remove(braceCode);
  return plain;
}

QString DropLastCue(const QString &text)
{
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString &line : lines)
    line = line.trimmed();

  double last = 0;
  forEachCue(lines, [&](qsizetype, double value) {
    last = value;
    return true;
  });
  qsizetype end = lines.size();
  if (last != 0) {
    forEachCue(lines, [&](qsizetype index, double value) {
      if (value != last)
        return true;
      end = index;
      return false;
    });
  }

  QString result;
  for (qsizetype i = 0; i < end; ++i)
    result += lines[i] + QLatin1Char('\n');
  return result;
}

QString FoldBlanks(const QString &text)
{
  QString folded = text.trimmed();
  while (folded.contains(QLatin1String("  ")))
    folded.replace(QLatin1String("  "), QLatin1String(" "));
  return folded;
}

} // namespace SubsPreviewCleaner
