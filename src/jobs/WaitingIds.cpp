#include "jobs/WaitingIds.h"

#include <algorithm>

namespace WaitingIds {

std::optional<JobRequest> TakeNext(QMap<QString, bool> &queue,
                                   const std::function<std::optional<JobRequest>(const QString &id)> &build)
{
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (it.value())
      continue;
    it.value() = true;
    if (std::optional<JobRequest> request = build(it.key()))
      return request;
  }
  return std::nullopt;
}

bool AnyWaiting(const QMap<QString, bool> &queue)
{
  return std::any_of(queue.cbegin(), queue.cend(), [](bool taken) { return !taken; });
}

} // namespace WaitingIds
