/*
 * Captures the call stack when a RuntimeException is built, as symbol texts from execinfo's
 * backtrace.
 */
#include "state/Exceptions.h"

#include <execinfo.h>

namespace {
QStringList currentStack()
{
  void *frames[64];
  const int count = ::backtrace(frames, 64);
  QStringList stack;
  if (char **symbols = ::backtrace_symbols(frames, count)) {
    // At most 64 frames are captured. If symbols cannot be produced, the stack stays empty; the
    // symbol array is released with free.
    for (int i = 2; i < count; ++i)  // leave out this function and the constructor
      stack.append(QString::fromLocal8Bit(symbols[i]));
    ::free(symbols);
  }
  return stack;
}
} // namespace

RuntimeException::RuntimeException(const QString &message, qint64 errorNumber, const QString &reason)
  : ErrorNumber(errorNumber), Message(message), Reason(reason), Stack(currentStack()), m_what(message.toUtf8())
{
}
