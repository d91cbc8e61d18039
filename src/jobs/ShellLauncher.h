// The launcher of real helper processes: each run is a ShellProcess started
// with an argument vector (never through a shell) from the helpers' folder,
// logged in the debug log like every other helper request. A helper that
// cannot start, crashes or stays silent still ends with an error record.
//
// The launcher must outlive the queues that use it; when it goes, it ends
// the runs it still has.
#pragma once

#include "jobs/HelperLauncher.h"

#include <QHash>

class ShellLauncher : public HelperLauncher
{
public:
  ShellLauncher() = default;
  ShellLauncher(const ShellLauncher &) = delete;
  ShellLauncher &operator=(const ShellLauncher &) = delete;
  ~ShellLauncher() override;

  quint64 Launch(const QString &helperName, const QStringList &args, bool streamOutput,
                 Callbacks callbacks) override;
  void Abort(quint64 run) override;
  bool IsRunning(quint64 run) const override;
  qint64 Pid(quint64 run) const override;

private:
  class Run;

  // The runs whose process has not ended yet, by handle.
  QHash<quint64, Run *> dicRuns;
  quint64 iLastRun = 0;
};
