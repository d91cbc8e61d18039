/*
 * Writes each progress chunk to standard output as one flushed UTF-8 write, then sleeps the
 * configured pause.
 */
#include "ProgressOutput.h"

#include <QThread>

#include <cstdio>

void ProgressOutput::chunk(const QString &text) const
{
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
  std::fflush(stdout);
  pause();
}

void ProgressOutput::pause() const
{
  QThread::msleep(ulong(m_pauseMs));
}
