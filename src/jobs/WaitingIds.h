// A page's queue of metadata requests: IMDb ids that wait (false) or have
// been taken (true). A page's pass starts the waiting ones on its metadata
// queue while its limit allows.
#pragma once

#include "jobs/JobRequest.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class JobQueue;

namespace WaitingIds {

// Takes the ids that wait at the call, in key order, one after another:
// marks each taken and starts its request on the queue (an id already known
// gives none and counts as taken all the same); stops after an id once full
// says so, so the first goes whatever runs. Returns whether it took any.
bool StartWaiting(QMap<QString, bool> &queue, JobQueue &jobs,
                  const std::function<std::optional<JobRequest>(const QString &id)> &build,
                  const std::function<bool()> &full);

// Whether an id still waits.
bool AnyWaiting(const QMap<QString, bool> &queue);

} // namespace WaitingIds
