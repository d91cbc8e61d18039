// A page's queue of metadata requests: IMDb ids that wait (false) or have
// been taken (true). The job queue's source takes the next waiting one.
#pragma once

#include "jobs/JobRequest.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace WaitingIds {

// Marks waiting ids taken, in key order, until one gives a request (an id
// already known gives none and counts as taken all the same).
std::optional<JobRequest> TakeNext(QMap<QString, bool> &queue,
                                   const std::function<std::optional<JobRequest>(const QString &id)> &build);

// Whether an id still waits.
bool AnyWaiting(const QMap<QString, bool> &queue);

} // namespace WaitingIds
