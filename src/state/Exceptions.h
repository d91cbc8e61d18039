// The application's own exceptions. They carry what the crash report shows:
// an error number, a message, a reason and the call stack where they were made.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>

class RuntimeException : public std::exception
{
public:
  explicit RuntimeException(const QString &message, qint64 errorNumber = 0, const QString &reason = QString());
  const char *what() const noexcept override { return m_what.constData(); }

  qint64 ErrorNumber = 0;
  QString Message;
  QString Reason;
  QStringList Stack;  // frame texts, innermost first

private:
  QByteArray m_what;
};

// An object that an operation needs is missing.
class NilObjectException : public RuntimeException
{
public:
  using RuntimeException::RuntimeException;
};
