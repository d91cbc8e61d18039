// An in-process stand-in for the helper launcher: nothing is started, each
// run waits until the test finishes, fails or streams into it. The test also
// reads which helpers were launched with which arguments, and which runs were
// aborted. Callbacks run inside those test calls, on the test's thread, and
// never for an aborted or ended run, as the real launcher promises.
#pragma once

#include "jobs/HelperLauncher.h"

#include <QList>

class FakeHelperLauncher : public HelperLauncher
{
public:
  struct Run
  {
    quint64 iRun = 0;
    QString sHelper;
    QStringList oArgs;
    bool bStream = false;
    qint64 iPid = 0;
    bool bRunning = true;
    bool bAborted = false;
    Callbacks oCallbacks;
  };

  quint64 Launch(const QString &helperName, const QStringList &args, bool streamOutput,
                 Callbacks callbacks) override;
  void Abort(quint64 run) override;
  bool IsRunning(quint64 run) const override;
  qint64 Pid(quint64 run) const override;

  // Every run launched so far, in launch order.
  const QList<Run> &Runs() const { return oRuns; }
  // The run whose arguments hold that argument (the first such one); 0 when none.
  quint64 RunWith(const QString &arg) const;
  // The runs that were aborted, in launch order.
  QList<quint64> Aborted() const;

  // Ends a running run with that output (an empty output ends it the way a
  // silent helper does: with an error record).
  void Finish(quint64 run, const QByteArray &output);
  // Ends a running run as a crashed helper: with an error record.
  void Fail(quint64 run);
  // A piece of output, for a running run that asked for streaming.
  void Stream(quint64 run, const QByteArray &chunk);

private:
  Run *Live(quint64 run);

  QList<Run> oRuns;
};
