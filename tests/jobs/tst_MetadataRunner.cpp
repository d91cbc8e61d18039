// The metadata runner counts the running requests of every queue that
// joined it, each queue once, and no more those of a queue that went.
#include "common/TestMain.h"
#include "jobs/JobQueue.h"
#include "jobs/clsMyShellGetMetadata.h"
#include "mock/FakeHelperLauncher.h"

#include <memory>

class tst_MetadataRunner : public QObject
{
  Q_OBJECT

private slots:
  void countsEveryJoinedQueue()
  {
    FakeHelperLauncher launcher;
    JobQueue first(launcher);
    auto second = std::make_unique<JobQueue>(launcher);
    JobQueue apart(launcher);
    clsMyShellGetMetadata::Join(first);
    clsMyShellGetMetadata::Join(first);
    clsMyShellGetMetadata::Join(*second);
    const JobRequest meta{QStringLiteral("quoros"), {QStringLiteral("meta")}, {}};
    for (JobQueue *queue : {&first, &first, second.get(), &apart})
      queue->Start(meta);
    QCOMPARE(clsMyShellGetMetadata::Running(), 3);
    launcher.Finish(launcher.Runs().first().iRun, "error{|}nothing found");
    QCOMPARE(clsMyShellGetMetadata::Running(), 2);
    second.reset();
    QCOMPARE(clsMyShellGetMetadata::Running(), 1);
    first.Stop();
    QCOMPARE(clsMyShellGetMetadata::Running(), 0);
  }
};

QUOR_TEST_MAIN(tst_MetadataRunner)
#include "tst_MetadataRunner.moc"
