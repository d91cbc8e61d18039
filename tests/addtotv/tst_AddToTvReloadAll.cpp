// The Reload button under the Add-to-TV queue while a conversion runs: the
// converter is stopped and its later reports never bring the row back from
// the probe it is queued for again.
#include "ConversionTitles.h"
#include "FakeHelperPage.h"
#include "RowStates.h"
#include "addtotv/AddToTvConversions.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/cntAddToTVDetails.h"
#include "common/TestMain.h"
#include "controls/CanvasButton.h"
#include "controls/ListBox.h"
#include "mock/DesktopNotifierFake.h"
#include "mock/TrashFake.h"
#include "platform/DesktopServices.h"
#include "platform/LinuxTvLibrary.h"
#include "state/AppInfo.h"
#include "tools/QuorconvHarness.h"
#include "util/KxNotification.h"

#include <QPushButton>

using Status = AddToTvQueueModel::Status;

class tst_AddToTvReloadAll : public QObject
{
  Q_OBJECT

  static constexpr int kWaitMs = 120000;
  FakeHelperPage fixture;
  QTemporaryDir library;
  KxNotification notification{std::make_shared<DesktopNotifierFake>()};
  QHash<QString, QList<qint64>> seen;

  AddToTvQueueModel *Rows() const { return fixture.page->QueueRows(); }

  int LoadedMovie(const QString &name)
  {
    const QString path = fixture.dir->filePath(name);
    QFile::copy(QuorconvHarness::video("plain.mp4"), path);
    const int row = Rows()->Append(path);
    Rows()->SetStatus(row, Status::kLoaded);
    const QString key = QStringLiteral("1111111");
    auto meta = std::make_shared<structMetaData>(ConversionTitles::Movie());
    meta->sImdbID = key;
    Globals::dicGlbMetaData.insert(key, meta);
    Rows()->SetImdb(row, key);
    fixture.page->dicVidConversionInfo.insert(Rows()->Row(row).iVideo, {"1", "x", "0", "0"});
    return row;
  }

private slots:
  void initTestCase()
  {
    QVERIFY2(!QuorconvHarness::videos().isEmpty(), "the fixture videos could not be made");
    FakeHelperPage::Prepare();
    qputenv("QUORLIGHT_TV_LIBRARY", library.path().toUtf8());
    Platform::setTvLibrary(std::make_unique<LinuxTvLibrary>(library.path(), nullptr));
    Platform::setTrash(std::make_unique<TrashFake>());
    AppInfo::oNotification = &notification;
  }

  void init()
  {
    fixture.Start();
    seen.clear();
    RowStates::Record(Rows(), fixture.page.get(), seen);
  }

  void cleanup()
  {
    fixture.page->StopAll();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.page->RunningConversions(), qint64(0), kWaitMs);
    fixture.End();
  }

  // The drawn button, or its key from anywhere on the page (the button
  // takes no focus).
  void reloadAllStopsTheConverter_data()
  {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Reload All") << false;
    QTest::newRow("Control+R") << true;
  }

  void reloadAllStopsTheConverter()
  {
    QFETCH(bool, byKey);
    qputenv("QUORCONV_PACE_MS", "200");
    const int row = LoadedMovie(QStringLiteral("night.mp4"));
    fixture.page->lbxFileDrop()->SetListIndex(row);
    fixture.page->UpdMetaData();
    fixture.page->cntDetails()->btnConvertVideo()->click();
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(row).iStatus, qint64(Status::kConverting), kWaitMs);
    seen.clear();

    if (byKey) {
      fixture.page->show();
      fixture.page->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(fixture.page.get()));
      fixture.page->lbxFileDrop()->setFocus(Qt::TabFocusReason);
      QTest::keyClick(fixture.page->lbxFileDrop(), Qt::Key_R, Qt::ControlModifier);
    } else {
      QTest::mouseClick(fixture.page->cvsBtnReloadVid(), Qt::LeftButton, {}, QPoint(9, 8));
    }
    // Queued again and probed at once (the fake probe never answers).
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kWaitingForInfo));
    QVERIFY(fixture.page->oMetaConversions.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(fixture.page->Conversions()->SlotsHeld(), 0, kWaitMs);
    QCOMPARE(fixture.page->RunningConversions(), qint64(0));
    QCoreApplication::processEvents();
    QCOMPARE(Rows()->Row(row).iStatus, qint64(Status::kWaitingForInfo));
    QCOMPARE(seen.value(QStringLiteral("night.mp4")), (QList<qint64>{Status::kQueued, Status::kWaitingForInfo}));
    qunsetenv("QUORCONV_PACE_MS");
  }
};

QUOR_TEST_MAIN(tst_AddToTvReloadAll)
#include "tst_AddToTvReloadAll.moc"
