/*
 * Wraps one ICU converter, opened in the constructor and closed in the destructor. A null or
 * unknown name leaves the object closed, and every method then answers false or empty. Each
 * conversion resets the converter first, so partial state from an earlier call never carries over.
 * accepts switches the to-Unicode callback to STOP for its test and then restores SUBSTITUTE,
 * which decode relies on to turn undefined bytes into U+FFFD.
 */
#include "util/IcuCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <vector>

IcuCodec::IcuCodec(const char *converterName)
{
  if (!converterName)
    return;
  UErrorCode err = U_ZERO_ERROR;
  m_cnv = ucnv_open(converterName, &err);
  // Only failure codes close the converter; a warning keeps the one that was opened.
  if (U_FAILURE(err)) {
    if (m_cnv)
      ucnv_close(m_cnv);
    m_cnv = nullptr;
  }
}

IcuCodec::~IcuCodec()
{
  if (m_cnv)
    ucnv_close(m_cnv);
}

bool IcuCodec::isSingleByte() const
{
  // The converter type is checked as well as the sizes, so only a plain single-byte table, Latin-1
  // or ASCII passes.
  if (!m_cnv || ucnv_getMaxCharSize(m_cnv) != 1 || ucnv_getMinCharSize(m_cnv) != 1)
    return false;
  const UConverterType type = ucnv_getType(m_cnv);
  return type == UCNV_SBCS || type == UCNV_LATIN_1 || type == UCNV_US_ASCII;
}

bool IcuCodec::keepsAscii()
{
  if (!m_cnv || ucnv_getMaxCharSize(m_cnv) > 4)
    return false;
  const UConverterType type = ucnv_getType(m_cnv);
  if (type != UCNV_UTF8 && type != UCNV_MBCS && type != UCNV_SBCS && type != UCNV_LATIN_1 && type != UCNV_US_ASCII)
    return false;
  // A table may still make an ASCII byte a lead byte: the ASCII range must
  // read as one character a byte. (Which characters does not matter:
  // Shift_JIS reads 0x5C as the yen sign.)
  QByteArray ascii(0x80, Qt::Uninitialized);
  // These are the 128 bytes 0x00 to 0x7F in order. If any of them were a lead byte, it would
  // absorb the byte after it, and the decoded text would have fewer than 128 UTF-16 units.
  for (int c = 0; c < 0x80; ++c)
    ascii[c] = char(c);
  return accepts(ascii) && decode(ascii).size() == ascii.size();
}

bool IcuCodec::accepts(const QByteArray &bytes)
{
  if (!m_cnv)
    return false;
  UErrorCode err = U_ZERO_ERROR;
  ucnv_reset(m_cnv);
  ucnv_setToUCallBack(m_cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
  if (U_FAILURE(err))
    return false;

  // Stream through a small buffer: only the verdict matters, not the text.
  UChar buffer[4096];
  const char *src = bytes.constData();
  const char *const end = src + bytes.size();
  bool ok = true;
  for (;;) {
    UChar *target = buffer;
    err = U_ZERO_ERROR;
    // Flushing makes a multi-byte character cut off at the end an error. On overflow the buffer is
    // simply reused, because src has already moved past the bytes consumed. Empty input passes in
    // a single round.
    ucnv_toUnicode(m_cnv, &target, buffer + std::size(buffer), &src, end, nullptr, true, &err);
    if (err == U_BUFFER_OVERFLOW_ERROR)
      continue;
    ok = U_SUCCESS(err);
    break;
  }
  // The SUBSTITUTE callback is restored even after a failure, so that decode still substitutes.
  err = U_ZERO_ERROR;
  ucnv_setToUCallBack(m_cnv, UCNV_TO_U_CALLBACK_SUBSTITUTE, nullptr, nullptr, nullptr, &err);
  ucnv_reset(m_cnv);
  return ok;
}

QString IcuCodec::decode(const QByteArray &bytes)
{
  if (!m_cnv || bytes.isEmpty())
    return QString();
  ucnv_reset(m_cnv);
  // A byte gives at most two UTF-16 units in every converter of the table.
  QString out(2 * bytes.size() + 2, Qt::Uninitialized);
  UErrorCode err = U_ZERO_ERROR;
  int32_t n = ucnv_toUChars(m_cnv, reinterpret_cast<UChar *>(out.data()), out.size(),
                            bytes.constData(), bytes.size(), &err);
  // On overflow the first call returns the length that was needed. One extra unit leaves room for
  // the terminating zero, and the converter is reset before the second pass.
  if (err == U_BUFFER_OVERFLOW_ERROR) {
    out.resize(n + 1);
    err = U_ZERO_ERROR;
    ucnv_reset(m_cnv);
    n = ucnv_toUChars(m_cnv, reinterpret_cast<UChar *>(out.data()), out.size(),
                      bytes.constData(), bytes.size(), &err);
  }
  if (U_FAILURE(err))
    return QString();
  out.truncate(n);
  return out;
}

QByteArray IcuCodec::encode(QStringView text)
{
  if (!m_cnv || text.isEmpty())
    return QByteArray();
  ucnv_reset(m_cnv);
  UErrorCode err = U_ZERO_ERROR;
  ucnv_setSubstChars(m_cnv, "?", 1, &err);
  err = U_ZERO_ERROR;
  // The buffer size is the worst case for this text length and the converter's largest character.
  const int32_t cap = UCNV_GET_MAX_BYTES_FOR_STRING(text.size(), ucnv_getMaxCharSize(m_cnv));
  QByteArray out(cap, Qt::Uninitialized);
  const int32_t n = ucnv_fromUChars(m_cnv, out.data(), out.size(),
                                    reinterpret_cast<const UChar *>(text.utf16()), text.size(), &err);
  if (U_FAILURE(err))
    return QByteArray();
  out.truncate(n);
  return out;
}

QString IcuCodec::internetName(const char *converterName)
{
  if (!converterName)
    return QString();
  // A missing or empty MIME name falls back to the IANA name, then to converterName itself.
  for (const char *standard : {"MIME", "IANA"}) {
    UErrorCode err = U_ZERO_ERROR;
    const char *name = ucnv_getStandardName(converterName, standard, &err);
    if (U_SUCCESS(err) && name && *name)
      return QString::fromLatin1(name);
  }
  return QString::fromLatin1(converterName);
}

bool IcuCodec::available(const char *converterName)
{
  return IcuCodec(converterName).isOpen();
}
