/*
 * Computes a video's hash from its size and the first and last chunk of its content, recording why
 * a file cannot be hashed.
 */
#include "MovieHash.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

quint64 sumOfWords(const QByteArray &chunk)
{
  quint64 sum = 0;
  const char *data = chunk.constData();
  // Adds each little-endian 64-bit word of the chunk; the sum wraps modulo 2^64, and a trailing
  // partial word is ignored.
  for (qsizetype offset = 0; offset + 8 <= chunk.size(); offset += 8)
    sum += qFromLittleEndian<quint64>(data + offset);
  return sum;
}

} // namespace

MovieHash MovieHash::ofFile(const QString &path)
{
  MovieHash hash;
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) {
    hash.m_status = Status::Missing;
    return hash;
  }
  if (!info.isFile()) {
    hash.m_status = Status::NotAFile;
    return hash;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    hash.m_status = Status::Unreadable;
    return hash;
  }
  const qint64 size = file.size();
  // A file shorter than one chunk cannot supply separate head and tail chunks.
  if (size < kChunkSize) {
    hash.m_status = Status::TooShort;
    return hash;
  }
  const QByteArray head = file.read(kChunkSize);
  const bool seeked = file.seek(size - kChunkSize);
  const QByteArray tail = seeked ? file.read(kChunkSize) : QByteArray();
  // A short read or a failed seek leaves a chunk incomplete; this is reported as unreadable rather
  // than hashing partial data.
  if (head.size() != kChunkSize || tail.size() != kChunkSize) {
    hash.m_status = Status::Unreadable;
    return hash;
  }
  // The size joins the sum, so files with identical ends but different lengths get different
  // hashes.
  hash.m_value = quint64(size) + sumOfWords(head) + sumOfWords(tail);
  hash.m_size = size;
  hash.m_status = Status::Ok;
  return hash;
}

QString MovieHash::toHex(quint64 value)
{
  // No zero padding: a value of 31 gives "1f".
  return QString::number(value, 16);
}
