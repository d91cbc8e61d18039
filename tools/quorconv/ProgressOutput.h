// The progress of "convert": each chunk is its own write on standard output,
// flushed, with a short pause after it, so that the application reads every
// chunk on its own and recognises it by how it begins.
#pragma once
#include <QString>

class ProgressOutput
{
public:
  explicit ProgressOutput(int pauseMs = 50) : m_pauseMs(pauseMs) {}

  void chunk(const QString &text) const;
  void pause() const;

private:
  int m_pauseMs;
};
