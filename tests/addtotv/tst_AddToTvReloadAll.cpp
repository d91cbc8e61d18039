// The Reload button under the Add-to-TV queue while a conversion runs: the
// converter is stopped and its later reports never bring the row back from
// the probe it is queued for again. While an extraction of embedded
// subtitles runs: it ends, and the video probed again may be started.
#include "ConversionTitles.h"
#include "FakeHelperPage.h"
#include "RowStates.h"
#include "addtotv/AddToTvConversions.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/cntAddToTVDetails.h"
#include "common/TestMain.h"
#include "controls/CanvasButton.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"
#include "mock/DesktopNotifierFake.h"
#include "mock/TrashFake.h"
#include "platform/DesktopServices.h"
#include "platform/LinuxTvLibrary.h"
#include "state/AppInfo.h"
#include "tools/QuorconvHarness.h"
#include "util/KxNotification.h"

#include <QMenu>
#include <QPushButton>
#include <QTimer>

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

  // Reload All while the video's embedded subtitles are being extracted:
  // the extraction ends with everything else, and once the video is probed
  // and identified again it may be started; nothing keeps it waiting for an
  // extraction that will never answer.
  void reloadAllEndsAnExtraction_data()
  {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Reload All") << false;
    QTest::newRow("Control+R") << true;
  }

  void reloadAllEndsAnExtraction()
  {
    QFETCH(bool, byKey);
    const QString key = QStringLiteral("0133093");
    auto meta = std::make_shared<structMetaData>(ConversionTitles::Movie());
    meta->sImdbID = key;
    Globals::dicGlbMetaData.insert(key, meta);
    cntAddToTV *page = fixture.page.get();
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page));
    const QString video = fixture.Video(QStringLiteral("Keeper.mkv"));
    page->FillFileDropVid(video);
    page->ProcFileDrop();
    Identify(video, 0);
    if (QTest::currentTestFailed())
      return;
    QCOMPARE(page->lbxFileDrop()->ListIndex(), 0);
    QPushButton *start = page->cntDetails()->btnConvertVideo();
    QVERIFY(start->isEnabled());

    // Its first Advanced item, by the keyboard from the list.
    QTimer watch;
    bool chosen = false;
    connect(&watch, &QTimer::timeout, &watch, [&chosen] {
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      if (!menu || chosen)
        return;
      chosen = true;
      QTest::keyClick(menu, Qt::Key_Down);
      QTest::keyClick(menu, Qt::Key_Return);
    });
    watch.start(20);
    page->lbxFileDrop()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->lbxFileDrop(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(RunAfter(0, QStringLiteral("extractsubs"), video) != 0, kWaitMs);
    watch.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!start->isEnabled(), kWaitMs);  // it waits for its subtitles
    const quint64 extraction = RunAfter(0, QStringLiteral("extractsubs"), video);

    const qsizetype before = fixture.launcher->Runs().size();
    // The user's next key goes to the window the menu came from, with the
    // list focused, however late a loaded machine hands the activation back.
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page, kWaitMs));
    page->lbxFileDrop()->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(page->lbxFileDrop()->hasFocus(), kWaitMs);
    if (byKey)
      QTest::keyClick(page->lbxFileDrop(), Qt::Key_R, Qt::ControlModifier);
    else
      QTest::mouseClick(page->cvsBtnReloadVid(), Qt::LeftButton, {}, QPoint(9, 8));
    QTRY_VERIFY_WITH_TIMEOUT(fixture.launcher->Aborted().contains(extraction), kWaitMs);
    Identify(video, before);
    if (QTest::currentTestFailed())
      return;
    QTRY_VERIFY_WITH_TIMEOUT(start->isEnabled(), kWaitMs);
    QCOMPARE(start->text(), Loc::kAddToIStart());
  }

private:
  // The first run of that request word for the video launched after the
  // first `from` runs; 0 when none.
  quint64 RunAfter(qsizetype from, const QString &word, const QString &video) const
  {
    const QList<FakeHelperLauncher::Run> &runs = fixture.launcher->Runs();
    for (qsizetype i = from; i < runs.size(); ++i)
      if (runs.at(i).oArgs.value(0) == word && runs.at(i).oArgs.contains(video))
        return runs.at(i).iRun;
    return 0;
  }

  // The helpers answer the video's probe (two text tracks) and its
  // identification, as launched after the first `from` runs.
  void Identify(const QString &video, qsizetype from)
  {
    QTRY_VERIFY_WITH_TIMEOUT(RunAfter(from, QStringLiteral("getinfo"), video) != 0, kWaitMs);
    fixture.launcher->Finish(RunAfter(from, QStringLiteral("getinfo"), video), "getinfo{|}2{|}1{|}5\n");
    QTRY_VERIFY_WITH_TIMEOUT(RunAfter(from, QStringLiteral("info"), video) != 0, kWaitMs);
    fixture.launcher->Finish(RunAfter(from, QStringLiteral("info"), video),
                             "movieinfo{|}h{|}s{|}133093{|}t{|}y{|}k{|}a{|}b{|}c{|}d\n");
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Row(0).iStatus, qint64(Status::kLoaded), kWaitMs);
  }
};

QUOR_TEST_MAIN(tst_AddToTvReloadAll)
#include "tst_AddToTvReloadAll.moc"
