// A text as bytes together with the encoding they are to be read in, named by
// an encoding key ("UTF8", "WindowsLatin1", ...). An empty key means the bytes
// carry no label; they are then read as UTF-8.
#pragma once
#include <QByteArray>
#include <QString>

class EncodedText
{
public:
  EncodedText() = default;
  EncodedText(QByteArray bytes, QString encodingKey)
    : m_bytes(std::move(bytes)), m_key(std::move(encodingKey)) {}

  // UTF-8 bytes of a Unicode text, labelled "UTF8".
  static EncodedText fromString(const QString &text);

  const QByteArray &bytes() const { return m_bytes; }
  const QString &encodingKey() const { return m_key; }
  bool isEmpty() const { return m_bytes.isEmpty(); }

  // The characters the bytes stand for in their encoding. Sequences that
  // the encoding does not define read as U+FFFD.
  QString toString() const;

  bool operator==(const EncodedText &other) const = default;

private:
  QByteArray m_bytes;
  QString m_key;
};
