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
    bool bAnswerIfSilent = true;
    qint64 iPid = 0;
    bool bRunning = true;
    bool bAborted = false;
    Callbacks oCallbacks;
  };

  quint64 Launch(const JobRequest &request, Callbacks callbacks) override;
  void Abort(quint64 run) override;
  bool IsRunning(quint64 run) const override;
  qint64 Pid(quint64 run) const override;

  // Every run launched so far, in launch order.
  const QList<Run> &Runs() const { return oRuns; }
  // The run whose arguments hold that argument (the first such one); 0 when none.
  quint64 RunWith(const QString &arg) const;
  // The runs that were aborted, in launch order.
  QList<quint64> Aborted() const;

  // Ends a running run with that output. Output of nothing but white space
  // ends it the way a silent helper does: with an error record when its
  // request waits on the run, else as it is.
  void Finish(quint64 run, const QByteArray &output);
  // Ends a running run as a crashed helper that wrote nothing: with an
  // error record when its request waits on the run, else empty.
  void Fail(quint64 run);
  // A piece of output, for a running run that asked for streaming.
  void Stream(quint64 run, const QByteArray &chunk);

private:
  Run *Live(quint64 run);
  void End(Run &run, const QByteArray &answer, const QByteArray &written);

  QList<Run> oRuns;
};
