/*
 * Lists sibling boxes of an ISO media file from their 8- or 16-byte headers, either by seeking in
 * a device and reading only each header or from bytes already in memory. Each box's size gives the
 * offset of the next, and Number decodes the big-endian header fields.
 */
#include "IsoBoxes.h"

namespace IsoBoxes {
namespace {

// One box from its first 16 bytes (fewer at the end); none when it is no box
// that fits within the room left.
std::optional<Box> boxAt(const QByteArray &head, qint64 offset, qint64 room)
{
  if (head.size() < 8)
    return std::nullopt;
  Box box;
  box.iOffset = offset;
  box.type = head.mid(4, 4);
  const quint64 size32 = Number(head, 0, 4);
  // A 32-bit size of 1 means the real size follows as a 64-bit number, making the header 16 bytes.
  if (size32 == 1) {
    if (head.size() < 16)
      return std::nullopt;
    box.iHeader = 16;
    box.iSize = qint64(Number(head, 8, 8));
  } else {
    // A size of 0 means the box runs to the end of the room left.
    box.iSize = size32 == 0 ? room : qint64(size32);
  }
  // Because a size below the header length is rejected, every accepted box is at least 8 bytes
  // long, so the loops in Read always move forward and end.
  if (box.iSize < box.iHeader || box.iSize > room)
    return std::nullopt;
  return box;
}

} // namespace

quint64 Number(const QByteArray &bytes, qint64 at, int width)
{
  // Out-of-range reads give 0; e.g. bytes 00 00 01 00 at width 4 give 256.
  if (at < 0 || at + width > bytes.size())
    return 0;
  quint64 value = 0;
  for (int i = 0; i < width; ++i)
    value = (value << 8) | quint8(bytes.at(at + i));
  return value;
}

QList<Box> Read(QIODevice &device, qint64 from, qint64 to)
{
  QList<Box> boxes;
  qint64 at = from;
  // Reading also stops when the device cannot seek to the next box.
  while (at < to && device.seek(at)) {
    const std::optional<Box> box = boxAt(device.read(16), at, to - at);
    if (!box)
      break;
    boxes.append(*box);
    at += box->iSize;
  }
  return boxes;
}

QList<Box> Read(const QByteArray &bytes, qint64 from, qint64 to)
{
  QList<Box> boxes;
  qint64 at = from;
  // The end is clamped to the buffer, so a box that claims more room than the bytes hold is
  // rejected.
  to = qMin<qint64>(to, bytes.size());
  while (at < to) {
    const std::optional<Box> box = boxAt(bytes.mid(at, 16), at, to - at);
    if (!box)
      break;
    boxes.append(*box);
    at += box->iSize;
  }
  return boxes;
}

std::optional<Box> Find(const QList<Box> &boxes, const char *type)
{
  for (const Box &box : boxes) {
    if (box.type == type)
      return box;
  }
  return std::nullopt;
}

} // namespace IsoBoxes
