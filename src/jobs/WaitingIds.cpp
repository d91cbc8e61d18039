/*
 * Starts a page's waiting ids on a job queue, marking each id taken and stopping once the caller's
 * full check says so. AnyWaiting tells whether any id still waits.
 */
#include "jobs/WaitingIds.h"

#include "jobs/JobQueue.h"

#include <algorithm>

namespace WaitingIds {

bool StartWaiting(QMap<QString, bool> &queue, JobQueue &jobs,
                  const std::function<std::optional<JobRequest>(const QString &id)> &build,
                  const std::function<bool()> &full)
{
  bool taken = false;
  // Ids queued while the requests start wait for the next pass.
  const QStringList ids = queue.keys(false);
  for (const QString &id : ids) {
    // Looked up again for each id, so that an id removed or taken since the keys were copied is
    // skipped.
    auto it = queue.find(id);
    if (it == queue.end() || it.value())
      continue;
    it.value() = true;
    taken = true;
    if (std::optional<JobRequest> request = build(id))
      jobs.Start(*request);
    if (full())
      break;
  }
  return taken;
}

bool AnyWaiting(const QMap<QString, bool> &queue)
{
  return std::any_of(queue.cbegin(), queue.cend(), [](bool taken) { return !taken; });
}

} // namespace WaitingIds
