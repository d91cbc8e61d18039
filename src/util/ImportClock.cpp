/*
 * Keeps one page's mark behind a mutex and passes it to ImportProgress::Due, so the main thread
 * and the walk's worker count against the same mark.
 */
#include "util/ImportClock.h"

#include "util/ImportProgress.h"

ImportClock::ImportClock() : m_now(ImportProgress::NowUs) {}

bool ImportClock::Due(double intervalUs)
{
  const std::lock_guard<std::mutex> guard(m_lock);
  return ImportProgress::Due(m_markUs, intervalUs, m_now);
}

void ImportClock::Reset()
{
  const std::lock_guard<std::mutex> guard(m_lock);
  m_markUs = 0;
}

double ImportClock::Mark() const
{
  const std::lock_guard<std::mutex> guard(m_lock);
  return m_markUs;
}

void ImportClock::SetNow(Now now)
{
  const std::lock_guard<std::mutex> guard(m_lock);
  m_now = std::move(now);
}
