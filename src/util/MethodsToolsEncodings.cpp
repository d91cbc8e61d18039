// Encoding functions of MethodsTools: valid encodings, the guess, labelling
// and converting by encoding key.
#include "util/MethodsTools.h"

#include "util/EncodingCatalogue.h"
#include "util/IcuCodec.h"

#include <QSet>

#include <atomic>
#include <cstring>
#include <optional>

namespace MethodsTools {
namespace {

// Byte order of the plain UTF-16 form of the encoding facility, computed by
// the first guess of the process. Every computation gives the same answer,
// so a race between two first guesses does no harm.
std::atomic<bool> endianChecked{false};
std::atomic<bool> isBigEndian{false};

void checkEndian()
{
  if (endianChecked.load(std::memory_order_acquire))
    return;
  IcuCodec utf16("UTF-16");
  const QByteArray bom = utf16.encode(QStringView(u"\uFEFF"));
  if (bom.isEmpty())
    return; // try again with the next guess
  isBigEndian.store(static_cast<uchar>(bom.at(0)) == 0xFE, std::memory_order_relaxed);
  endianChecked.store(true, std::memory_order_release);
}

// The answers for a UTF-16 or UTF-32 form: the unsuffixed key stands for the
// plain form's byte order.
QString utf16Key(bool bigEndian)
{
  if (bigEndian == isBigEndian.load(std::memory_order_relaxed))
    return QStringLiteral("UTF16");
  return bigEndian ? QStringLiteral("UTF16BE") : QStringLiteral("UTF16LE");
}

QString utf32Key(bool bigEndian)
{
  if (bigEndian == isBigEndian.load(std::memory_order_relaxed))
    return QStringLiteral("UTF32");
  return bigEndian ? QStringLiteral("UTF32BE") : QStringLiteral("UTF32LE");
}

QString byteOrderMarkKey(const uchar *b, qsizetype n)
{
  if (n >= 4 && b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF)
    return utf32Key(true);
  if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0x00 && b[3] == 0x00)
    return utf32Key(false);
  if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF)
    return utf16Key(true);
  if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE)
    return utf16Key(false);
  return QString();
}

bool allAscii(const uchar *b, qsizetype n)
{
  for (qsizetype i = 0; i < n; ++i)
    if (b[i] > 0x7F)
      return false;
  return true;
}

// UTF-16 without a mark: zero bytes all on even offsets (big-endian text of
// Latin-1 characters) or all on odd offsets (little-endian).
QString zeroPatternKey(const uchar *b, qsizetype n)
{
  qsizetype even = 0, odd = 0;
  for (qsizetype i = 0; i < n; ++i)
    if (b[i] == 0x00)
      (i % 2 == 0 ? even : odd) += 1;
  const qsizetype h = (n - 1) / 2;
  if (even > 2 * odd && even > h)
    return utf16Key(true);
  if (odd > 2 * even && odd > h)
    return utf16Key(false);
  return QString();
}

bool inRange(const uchar *b, qsizetype n, qsizetype i, uchar lo, uchar hi)
{
  return i < n && b[i] >= lo && b[i] <= hi;
}

// Length of the well-formed UTF-8 sequence at b[i], or 0 when there is none.
// Encoded surrogates (ED A0..BF) are let through on purpose.
qsizetype utf8SequenceLength(const uchar *b, qsizetype n, qsizetype i)
{
  const uchar lead = b[i];
  if (lead <= 0x7F)
    return 1;
  if (lead >= 0xC2 && lead <= 0xDF)
    return inRange(b, n, i + 1, 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const uchar lo = lead == 0xE0 ? 0xA0 : 0x80;
    return inRange(b, n, i + 1, lo, 0xBF) && inRange(b, n, i + 2, 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const uchar lo = lead == 0xF0 ? 0x90 : 0x80;
    const uchar hi = lead == 0xF4 ? 0x8F : 0xBF;
    return inRange(b, n, i + 1, lo, hi) && inRange(b, n, i + 2, 0x80, 0xBF)
               && inRange(b, n, i + 3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

bool walksAsUtf8(const uchar *b, qsizetype n)
{
  for (qsizetype i = 0; i < n;) {
    const qsizetype step = utf8SequenceLength(b, n, i);
    if (step == 0)
      return false;
    i += step;
  }
  return true;
}

// The converter of a key, or nullptr when the key is unknown or ICU lacks it.
const char *converterOf(const QString &key)
{
  const EncodingCatalogue::Entry *entry = EncodingCatalogue::find(key);
  return entry ? entry->converter : nullptr;
}

QString canonicalKey(const QString &key)
{
  return QString::fromLatin1(EncodingCatalogue::find(key)->key);
}

// The position of the first byte at or after i that is not ASCII, or n.
// Long ASCII stretches (times, numbers, delimiters) go eight bytes a step.
qsizetype nextNonAscii(const char *b, qsizetype i, qsizetype n)
{
  constexpr quint64 kHighBits = 0x8080808080808080ULL;
  for (quint64 word; i + 8 <= n; i += 8) {
    std::memcpy(&word, b + i, 8);
    if (word & kHighBits)
      break;
  }
  while (i < n && uchar(b[i]) < 0x80)
    ++i;
  return i;
}

// The bytes of the text that a multi-byte encoding which keeps ASCII can
// refuse: every run of non-ASCII bytes with the (up to) three bytes after
// it, each distinct part once. Each part begins and, when valid, ends at a
// character boundary, so the parts together are valid exactly when the
// whole text is.
QByteArray nonAsciiParts(const QByteArray &text)
{
  QSet<QByteArrayView> seen;
  QByteArray parts;
  const char *b = text.constData();
  const qsizetype n = text.size();
  for (qsizetype i = nextNonAscii(b, 0, n); i < n; i = nextNonAscii(b, i, n)) {
    const qsizetype start = i;
    for (int asciiAfter = 0; i < n && asciiAfter < 3; ++i)
      asciiAfter = uchar(b[i]) < 0x80 ? asciiAfter + 1 : 0;
    const QByteArrayView part(b + start, i - start);
    if (!seen.contains(part)) {
      seen.insert(part);
      parts += part;
    }
  }
  return parts;
}

// The distinct bytes of the text. Their order does not matter to an
// encoding that reads each byte on its own.
QByteArray distinctBytes(const QByteArray &text)
{
  bool seen[256] = {};
  for (const char c : text)
    seen[uchar(c)] = true;
  QByteArray distinct;
  for (int c = 0; c < 256; ++c) {
    if (seen[c])
      distinct += char(c);
  }
  return distinct;
}

} // namespace

QMap<QString, QString> eGetValidEncodings(const QByteArray &text)
{
  // A single-byte encoding takes or refuses each byte on its own, so the
  // distinct bytes of the text tell its verdict as the whole text would;
  // a multi-byte one that keeps ASCII needs only the parts around the
  // non-ASCII bytes. Most encodings then read a few hundred bytes, and the
  // others a fraction of the file.
  const QByteArray distinct = distinctBytes(text);
  std::optional<QByteArray> parts;
  QMap<QString, QString> result;
  for (const EncodingCatalogue::Entry *entry : EncodingCatalogue::offered()) {
    IcuCodec codec(entry->converter);
    bool valid = false;
    if (codec.isSingleByte()) {
      valid = codec.accepts(distinct);
    } else if (codec.keepsAscii()) {
      if (!parts)
        parts = nonAsciiParts(text);
      valid = codec.accepts(*parts);
    } else {
      valid = codec.accepts(text);
    }
    if (valid)
      result.insert(QString::fromLatin1(entry->key), EncodingCatalogue::label(*entry));
  }
  return result;
}

QString eGuessEncoding(const QByteArray &text)
{
  checkEndian();
  const auto *b = reinterpret_cast<const uchar *>(text.constData());
  const qsizetype n = text.size();

  if (QString key = byteOrderMarkKey(b, n); !key.isEmpty())
    return key;
  if (allAscii(b, n))
    return QStringLiteral("ASCII");
  if (QString key = zeroPatternKey(b, n); !key.isEmpty())
    return key;
  if (walksAsUtf8(b, n))
    return QStringLiteral("UTF8");
  return QStringLiteral("Nothing Found");
}

EncodedText eDefineEncoding(const QByteArray &text, const QString &key)
{
  if (!IcuCodec::available(converterOf(key)))
    return EncodedText();
  return EncodedText(text, canonicalKey(key));
}

EncodedText eConvertEncoding(const QString &text, const QString &key)
{
  IcuCodec target(converterOf(key));
  if (!target.isOpen())
    return EncodedText();
  return EncodedText(target.encode(text), canonicalKey(key));
}

EncodedText eConvertEncoding(const EncodedText &text, const QString &key)
{
  return eConvertEncoding(text.toString(), key);
}

} // namespace MethodsTools
