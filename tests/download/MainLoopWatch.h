// Watches the main loop while a test waits: a timer on the main thread
// notes each turn, so the test can tell how long the loop went without
// turning (work done on the main thread that holds up the window).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

class MainLoopWatch : public QObject
{
public:
  MainLoopWatch()
  {
    m_clock.start();
    connect(&m_timer, &QTimer::timeout, this, [this] {
      const qint64 now = m_clock.elapsed();
      m_longestMs = std::max(m_longestMs, now - m_lastMs);
      m_lastMs = now;
      ++m_turns;
    });
    m_timer.start(10);
  }

  // The longest time between two turns so far, the current wait included.
  qint64 LongestStallMs() const { return std::max(m_longestMs, m_clock.elapsed() - m_lastMs); }

  // How often the timer ran.
  int Turns() const { return m_turns; }

private:
  QElapsedTimer m_clock;
  QTimer m_timer;
  qint64 m_lastMs = 0;
  qint64 m_longestMs = 0;
  int m_turns = 0;
};
