#include "title/SubsPreviewCleaner.h"

#include "title/SubsPreviewEncoding.h"
#include "title/SubsPreviewHtml.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <optional>

namespace SubsPreviewCleaner {
namespace {

// Every expression of the cleaning ignores letter case.
QRegularExpression regex(const char *pattern)
{
  return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::CaseInsensitiveOption);
}

// The page's text, with the page's own line breaks kept; a line-break tag
// and a line end right after it make one line break.
QString htmlToPlainText(QString html)
{
  static const QRegularExpression breakThenLineEnd = regex("(<br\\s*/?>)[ \\t]*\\n");
  html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  html.replace(breakThenLineEnd, QStringLiteral("\\1"));
  return SubsPreviewHtml::ToPlainText(html);
}

bool isDigit(QChar c)
{
  return c >= u'0' && c <= u'9';
}

// Moves past a run of ASCII digits; how many there were.
qsizetype skipDigits(const QString &text, qsizetype &at)
{
  const qsizetype start = at;
  while (at < text.size() && isDigit(text[at]))
    ++at;
  return at - start;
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

// A sign, digits with at most one decimal point among or around them (at
// least one digit), and an exponent: one walk over the text.
bool IsNumber(const QString &text)
{
  qsizetype at = 0;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
    ++at;
  qsizetype digits = skipDigits(text, at);
  if (at < text.size() && text[at] == u'.') {
    ++at;
    digits += skipDigits(text, at);
  }
  if (digits == 0)
    return false;
  if (at < text.size() && (text[at] == u'e' || text[at] == u'E')) {
    ++at;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
      ++at;
    if (skipDigits(text, at) == 0)
      return false;
  }
  return at == text.size();
}

QString Clean(const QByteArray &body, const QStringList &defaultEncodings)
{
  QString text = SubsPreviewEncoding::Read(body, defaultEncodings);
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
  const QString trimmed = text.trimmed();
  QString folded;
  folded.reserve(trimmed.size());
  for (const QChar c : trimmed) {
    if (c != u' ' || !folded.endsWith(u' '))
      folded += c;
  }
  return folded;
}

} // namespace SubsPreviewCleaner
