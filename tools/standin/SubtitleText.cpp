/*
 * Turns subtitle file bytes into text and reads SRT structure. charsetOf tries, in order, a
 * byte-order mark, a strict UTF-8 trial and a letter count that chooses between Windows-1251 and
 * Latin-1. decode maps that choice to a decoder. spokenText and looksLikeSrt both split on CRLF,
 * CR or LF and share one time-line pattern.
 */
#include "SubtitleText.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace SubtitleText {

namespace {

const QRegularExpression &timeLine()
{
  // Matches "00:01:02,500 --> 00:01:04,000", with a comma or a dot. It is anchored only at the
  // start, so text after the second time is allowed.
  static const QRegularExpression re(
    QStringLiteral("^\\s*\\d{1,3}:\\d{1,2}:\\d{1,2}[,.]\\d{1,3}\\s*-->\\s*\\d{1,3}:\\d{1,2}:\\d{1,2}[,.]\\d{1,3}"));
  return re;
}

// Cyrillic text in Windows-1251 is mostly bytes from 0xC0 up.
bool looksLikeWindows1251(const QByteArray &bytes)
{
  qsizetype high = 0;
  qsizetype letters = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xC0)
      ++high;
    if (b >= 0xC0 || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
      ++letters;
  }
  // High bytes must be more than half of the counted letters. For example, 10 ASCII letters and 12
  // high bytes give 24 > 22, so the test is true. Bytes 0x80 to 0xBF count in neither total.
  return letters > 0 && high * 2 > letters;
}

QString decodeWindows1251(const QByteArray &bytes)
{
  QString text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes from 0xC0 up map in order onto the block from U+0410. Two other bytes get their own
    // code points, and every other byte keeps its Latin-1 value.
    if (b >= 0xC0)
      text += QChar(0x0410 + (b - 0xC0));
    else if (b == 0xA8)
      text += QChar(0x0401);
    else if (b == 0xB8)
      text += QChar(0x0451);
    else
      text += QChar(b);
  }
  return text;
}

} // namespace

QByteArray charsetOf(const QByteArray &bytes)
{
  // Byte-order marks are checked before the content tests, so they always decide.
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return kUtf8;
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
    return kUtf16;
  // A stateless decoder over the whole input, so any invalid sequence anywhere rules UTF-8 out.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  [[maybe_unused]] const QString text = utf8(bytes);  // decoding sets hasError()
  if (!utf8.hasError())
    return kUtf8;
  // Anything that is not valid UTF-8 ends up as one of the two single-byte sets.
  return looksLikeWindows1251(bytes) ? kWindows1251 : kLatin1;
}

QString decode(const QByteArray &bytes)
{
  const QByteArray charset = charsetOf(bytes);
  // The two single-byte sets are decoded here directly; only UTF-8 and UTF-16 go through
  // QStringDecoder.
  if (charset == kWindows1251)
    return decodeWindows1251(bytes);
  if (charset == kLatin1)
    return QString::fromLatin1(bytes);
  // Both decoders drop the byte-order mark; UTF-16 takes its byte order from it.
  QStringDecoder decoder(charset == kUtf16 ? QStringDecoder::Utf16 : QStringDecoder::Utf8);
  return decoder(bytes);
}

QString spokenText(const QString &srt)
{
  static const QRegularExpression markup(QStringLiteral("<[^>]*>|\\{[^}]*\\}"));
  static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\s*$"));
  QStringList lines;
  for (QString line : srt.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
    if (number.match(line).hasMatch() || timeLine().match(line).hasMatch())
      continue;
    // Removes tags and brace groups, so "<i>Hi</i> {\an8}" becomes "Hi". Lines that end up blank
    // are dropped, so cue boundaries are not kept.
    line.remove(markup);
    if (!line.trimmed().isEmpty())
      lines << line.trimmed();
  }
  return lines.join(QLatin1Char('\n'));
}

bool looksLikeSrt(const QString &text)
{
  // A single time line anywhere in the text is enough.
  for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
    if (timeLine().match(line).hasMatch())
      return true;
  }
  return false;
}

} // namespace SubtitleText
