// How a job queue starts helper programs: behind this interface, so that the
// queue's rules can be driven by an in-process fake in tests while the
// application uses real child processes (ShellLauncher).
//
// Every callback runs on the thread that launched (the main thread), never
// inside Launch itself, and never after the run was aborted.
#pragma once

#include "jobs/JobRequest.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class HelperLauncher
{
public:
  struct Callbacks
  {
    // A piece of standard output as it arrives; only when streaming was asked.
    std::function<void(const QByteArray &chunk)> fnOutput;
    // Once, when the run ends: the whole standard output, what the helper
    // itself wrote of it, and the process id. A failed start yields an
    // error record; so do a crash and silence when the request asked for it
    // (JobRequest::bAnswerIfSilent). Such a record is never part of written.
    std::function<void(const QByteArray &output, const QByteArray &written, qint64 pid)> fnDone;
  };

  virtual ~HelperLauncher() = default;

  // Starts the request's helper with its arguments and returns at once with
  // a non-zero handle of the run. The request's tag is not looked at.
  virtual quint64 Launch(const JobRequest &request, Callbacks callbacks) = 0;

  // Ends the run; no callback of it runs after this.
  virtual void Abort(quint64 run) = 0;

  // Whether the run's process is still running.
  virtual bool IsRunning(quint64 run) const = 0;

  // The run's process id; 0 when unknown or not started.
  virtual qint64 Pid(quint64 run) const = 0;
};
