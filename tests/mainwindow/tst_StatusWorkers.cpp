// The status bar counts the helpers that the pages run: slow requests of the
// stand-in service helper show in the count and the busy wheel, and the count
// falls back to zero when they have ended.
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "state/Globals.h"
#include "helpers/clsMyShellMain.h"
#include "jobs/JobQueue.h"
#include "jobs/ShellLauncher.h"
#include "mainwindow/StatusProgressWheel.h"
#include "mainwindow/StatusSources.h"
#include "mainwindow/StatusStopButton.h"
#include "mainwindow/cntStatusBar.h"

namespace {

// A page whose running helpers are those of its two job queues.
class RunnerPage : public FeaturePanel
{
public:
  RunnerPage()
  {
    for (JobQueue *queue : {&work, &meta})
      queue->SetCap([] { return 8; });
  }
  void FillFileDrop(const QString &) override {}
  void ProcFileDrop() override {}
  void UpdLbxHeaders() override {}
  void ClearAll() override {}
  void StopAll() override {}
  void UpdMetaData() override {}
  void AdjustColumnWidths() override {}
  int RunningHelpers() const override { return work.Running() + meta.Running(); }

  ShellLauncher launcher;
  JobQueue work{launcher};
  JobQueue meta{launcher};
};

QString workersPart(const cntStatusBar &bar)
{
  return bar.Text().sStatusBarText.section(QStringLiteral(" | "), 0, 0);
}

// Recounts and tells the worker part of the line.
QString recount(cntStatusBar &bar)
{
  bar.Update();
  return workersPart(bar);
}

} // namespace

class TestStatusWorkers : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    Globals::InitColors();
    Globals::sGlbDelimiter = QStringLiteral("{|}");
    qputenv("QUOROS_DELAY_MS", "1500");
  }

  void cleanupTestCase() { qunsetenv("QUOROS_DELAY_MS"); }

  void countFollowsRunningHelpers()
  {
    RunnerPage page;
    cntStatusBar bar;
    bar.fnPages = [&page](int number) -> FeaturePanel * { return number == 0 ? &page : nullptr; };
    bar.resize(1024, 24);
    bar.show();
    QCOMPARE(recount(bar), QStringLiteral("Workers: 0"));

    const QStringList args{QStringLiteral("guessit"), QStringLiteral("x")};
    for (int i = 0; i < 4; ++i)
      page.work.Start(JobRequest{QStringLiteral("quoros"), args, i});
    page.meta.Start(JobRequest{QStringLiteral("quoros"), args, QStringLiteral("0133093")});
    // The log-in runner is not counted.
    clsMyShellMain::Submit(QStringLiteral("quoros"), args, QStringLiteral("login"));

    QCOMPARE(StatusSources::RunningHelpers(bar.fnPages), 5);
    QCOMPARE(recount(bar), QStringLiteral("Workers: 05"));
    QVERIFY(bar.whlStatus()->isVisible());
    QVERIFY(bar.cvsBtnStop()->isVisible());

    QTRY_COMPARE_WITH_TIMEOUT(recount(bar), QStringLiteral("Workers: 0"), TestSupport::kWaitMs);
    QVERIFY(!bar.whlStatus()->isVisible());
    QVERIFY(!bar.cvsBtnStop()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(clsMyShellMain::ActivePids().isEmpty(), TestSupport::kWaitMs);
  }

  // Only the log-in request runs: the bar stays idle.
  void loginAloneIsIdle()
  {
    cntStatusBar bar;
    clsMyShellMain::Submit(QStringLiteral("quoros"), {QStringLiteral("guessit"), QStringLiteral("x")},
                           QStringLiteral("login"));
    QCOMPARE(clsMyShellMain::ActivePids().size(), 1);
    QCOMPARE(recount(bar), QStringLiteral("Workers: 0"));
    QVERIFY(!bar.whlStatus()->isVisibleTo(&bar));
    clsMyShellMain::KillAll();
  }
};

QUOR_TEST_MAIN(TestStatusWorkers)
#include "tst_StatusWorkers.moc"
