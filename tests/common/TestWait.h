// How long a test waits for something that is bound to happen: a helper's
// answer, a page from a local server, a worker's result. The tests run on
// machines busy with other work, so this is a bound against hanging, never a
// measure of speed; a test waits for the condition itself (QTRY_* with this
// time-out) and goes on the moment it holds.
#pragma once

#include <QCoreApplication>
#include <QMetaObject>
#include <QTest>

#include <memory>

namespace TestSupport {

inline constexpr int kWaitMs = 30000;

// Lets the steps the application queued so far run: true once a step
// queued after them has run.
[[nodiscard]] inline bool FinishQueuedSteps()
{
  const auto ran = std::make_shared<bool>(false);
  QMetaObject::invokeMethod(qApp, [ran] { *ran = true; }, Qt::QueuedConnection);
  return QTest::qWaitFor([ran] { return *ran; }, kWaitMs);
}

} // namespace TestSupport
