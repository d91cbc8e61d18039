#include "addtotv/Mp4Check.h"

#include <QFile>
#include <QtEndian>

namespace Mp4Check {
namespace {

constexpr int kMaxBoxes = 4096;  // a file of more top-level boxes is no video of ours

// Reads the box header at pos: its type and its whole size (0: to the end).
bool ReadBox(QFile &file, qint64 pos, QByteArray &type, qint64 &size)
{
  if (!file.seek(pos))
    return false;
  const QByteArray header = file.read(8);
  if (header.size() < 8)
    return false;
  type = header.mid(4, 4);
  size = qFromBigEndian<quint32>(header.constData());
  if (size == 1) {  // a 64-bit size follows
    const QByteArray large = file.read(8);
    if (large.size() < 8)
      return false;
    size = qint64(qFromBigEndian<quint64>(large.constData()));
  } else if (size == 0) {
    size = file.size() - pos;
  }
  return size >= 8;
}

} // namespace

bool IsMp4(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return false;
  qint64 pos = 0;
  for (int i = 0; i < kMaxBoxes && pos < file.size(); ++i) {
    QByteArray type;
    qint64 size = 0;
    if (!ReadBox(file, pos, type, size) || (i == 0 && type != "ftyp"))
      return false;
    if (type == "moov")
      return true;
    pos += size;
  }
  return false;
}

} // namespace Mp4Check
