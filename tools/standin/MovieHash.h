// The service's 64-bit movie hash: the file length plus the little-endian
// 64-bit words of the first and the last 64 KiB, wrapping modulo 2^64.
#pragma once
#include <QString>
#include <QtGlobal>

class MovieHash
{
public:
  enum class Status { Ok, Missing, NotAFile, TooShort, Unreadable };

  static constexpr qint64 kChunkSize = 65536;

  // Hashes the file at path; value and size are valid only with Status::Ok.
  static MovieHash ofFile(const QString &path);

  // Lower-case hex without leading zeros ("0" for zero).
  static QString toHex(quint64 value);

  Status status() const { return m_status; }
  bool ok() const { return m_status == Status::Ok; }
  quint64 value() const { return m_value; }
  QString hex() const { return toHex(m_value); }
  qint64 size() const { return m_size; }

private:
  Status m_status = Status::Missing;
  quint64 m_value = 0;
  qint64 m_size = 0;
};
