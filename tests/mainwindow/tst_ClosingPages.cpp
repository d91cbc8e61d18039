// The quit from the File menu drops the pending refreshes of the real pages: none of
// them runs in the closing moments, when the window saves and goes.
#include "common/MainWindowFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"

#include "addtotv/cntAddToTV.h"
#include "mainwindow/frmMain.h"
#include "pages/PanelRegistry.h"
#include "state/Globals.h"
#include "sync/cntSync.h"
#include "util/SingleActionTimer.h"

class tst_ClosingPages : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

private slots:
  void initTestCase()
  {
    f.Install();
    RealPages::Register();
  }

  void cleanup() { f.Close(); }

  void closeDropsTheSubtitlePagesPendingRefreshes()
  {
    frmMain *window = f.Open();
    auto *sync = dynamic_cast<cntSync *>(window->Panel(PanelRegistry::kSync));
    auto *addToTv = dynamic_cast<cntAddToTV *>(window->Panel(PanelRegistry::kAddToTV));
    QVERIFY(sync && addToTv);
    // Due long after the close's last moments, so that only cancelling
    // them leaves none pending.
    constexpr qint64 kLater = 60000;
    SingleActionTimer::CallLater(kLater, sync, &cntSync::UpdSyncDetails);
    SingleActionTimer::CallLater(kLater, sync, &cntSync::UpdSubsPreview, QVariant(true));
    SingleActionTimer::CallLater(kLater, addToTv, &cntAddToTV::UpdMetaData);
    SingleActionTimer::CallLater(kLater, addToTv, &cntAddToTV::UpdSubsPreview, QVariant(true));
    SingleActionTimer::CallLater(kLater, addToTv, &cntAddToTV::UpdSubsFound, QVariant());

    QVERIFY(f.QuitFromFileMenu());
    QCOMPARE(SingleActionTimer::PendingCalls(sync, &cntSync::UpdSyncDetails), 0);
    QCOMPARE(SingleActionTimer::PendingCalls(sync, &cntSync::UpdSubsPreview), 0);
    QCOMPARE(SingleActionTimer::PendingCalls(addToTv, &cntAddToTV::UpdMetaData), 0);
    QCOMPARE(SingleActionTimer::PendingCalls(addToTv, &cntAddToTV::UpdSubsPreview), 0);
    QCOMPARE(SingleActionTimer::PendingCalls(addToTv, &cntAddToTV::UpdSubsFound), 0);
    Globals::bGlbIsClosing = false;
  }
};

QUOR_TEST_MAIN(tst_ClosingPages)
#include "tst_ClosingPages.moc"
