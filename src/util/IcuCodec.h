// One ICU converter, opened by name: strict validity test, decoding and
// encoding of byte sequences. Not copyable; open one per thread and call.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

struct UConverter;

class IcuCodec
{
public:
  explicit IcuCodec(const char *converterName);
  ~IcuCodec();
  IcuCodec(const IcuCodec &) = delete;
  IcuCodec &operator=(const IcuCodec &) = delete;

  bool isOpen() const { return m_cnv != nullptr; }

  // True for a stateless encoding of one byte per character: each byte is
  // then valid or not on its own, whatever stands around it.
  bool isSingleByte() const;

  // True for a stateless encoding that reads every ASCII byte met at a
  // character boundary as one whole character, with characters of at most
  // four bytes (UTF-8, Shift_JIS, GBK, Big5, the EUCs...). Whether a text is
  // valid then rests on its non-ASCII bytes and the three bytes after each
  // run of them: a character that begins in the run ends there.
  bool keepsAscii();

  // True when the bytes decode completely: no undefined byte or sequence and
  // no multi-byte character cut off by the end. Empty input passes.
  bool accepts(const QByteArray &bytes);

  // Decodes the bytes; undefined sequences become U+FFFD.
  QString decode(const QByteArray &bytes);

  // Encodes the text; characters the encoding lacks become '?'.
  QByteArray encode(QStringView text);

  // The name under which the internet knows the encoding: its MIME name,
  // else its IANA name, else the given converter name itself.
  static QString internetName(const char *converterName);

  // Whether ICU has a converter of that name.
  static bool available(const char *converterName);

private:
  UConverter *m_cnv = nullptr;
};
