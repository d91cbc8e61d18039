// The boxes of an ISO base media file (MP4, M4V, MOV): their type, where
// they lie and how long they are. The top level is read from the file by
// seeking (the media data is never read); a box's children from its bytes.
#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <optional>

namespace IsoBoxes {

struct Box
{
  QByteArray type;      // four characters
  qint64 iOffset = 0;   // of the box's first byte
  qint64 iHeader = 8;   // bytes before its content
  qint64 iSize = 0;     // the whole box
  qint64 contentOffset() const { return iOffset + iHeader; }
  qint64 contentSize() const { return iSize - iHeader; }
};

// The boxes one after another in [from, to) of the device; stops at the
// first that does not fit.
QList<Box> Read(QIODevice &device, qint64 from, qint64 to);

// The boxes one after another in [from, to) of the bytes.
QList<Box> Read(const QByteArray &bytes, qint64 from, qint64 to);

// The first box of that type in the list.
std::optional<Box> Find(const QList<Box> &boxes, const char *type);

// Big-endian whole numbers at a position of the bytes (0 past the end).
quint64 Number(const QByteArray &bytes, qint64 at, int width);

} // namespace IsoBoxes
