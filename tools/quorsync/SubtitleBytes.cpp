// Byte-order marks of subtitle files: dropped, or UTF-16/32 made UTF-8.
#include "SubtitleBytes.h"

#include <QStringDecoder>

namespace SubtitleBytes {

namespace {

struct Mark
{
  QByteArrayView bytes;
  QStringConverter::Encoding encoding;
};

// UTF-32 first: its little-endian mark begins with the one of UTF-16.
const Mark kMarks[] = {
  {QByteArrayView("\xFF\xFE\x00\x00", 4), QStringConverter::Utf32LE},
  {QByteArrayView("\x00\x00\xFE\xFF", 4), QStringConverter::Utf32BE},
  {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
  {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
};

} // namespace

QByteArray forCues(const QByteArray &bytes)
{
  if (bytes.startsWith("\xEF\xBB\xBF"))
    return bytes.mid(3);
  for (const Mark &mark : kMarks) {
    if (bytes.startsWith(mark.bytes)) {
      QStringDecoder decoder(mark.encoding);
      return QString(decoder(QByteArrayView(bytes).sliced(mark.bytes.size()))).toUtf8();
    }
  }
  return bytes;
}

} // namespace SubtitleBytes
