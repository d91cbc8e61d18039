// Removing a video from the Add-to-TV queue while it is converted, against
// the stand-in converter and a temporary TV library: a job still preparing
// and an import under way go on without a row, a running converter stops.
// And a removed video's title stays cached for another row of that title.
#include "ConversionTitles.h"
#include "FakeHelperPage.h"
#include "addtotv/AddToTvConversions.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/cntAddToTVDetails.h"
#include "common/TestMain.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "helpers/DebugLog.h"
#include "i18n/Loc.h"
#include "mock/AppBadgeFake.h"
#include "mock/DesktopNotifierFake.h"
#include "platform/DesktopServices.h"
#include "platform/LinuxTvLibrary.h"
#include "platform/Platform.h"
#include "state/AppInfo.h"
#include "tools/QuorconvHarness.h"
#include "util/KxNotification.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

using Status = AddToTvQueueModel::Status;

namespace {

// Writes down the titles of the notifications at once instead of queueing them.
class TitleNotification : public KxNotification
{
public:
  TitleNotification() : KxNotification(std::make_shared<DesktopNotifierFake>()) {}
  void Show(const QString &title, const QString &, const QString &, const QString &) override { titles << title; }
  QStringList titles;
};

} // namespace

class tst_AddToTvRemoval : public QObject
{
  Q_OBJECT

  static constexpr int kWaitMs = 120000;
  FakeHelperPage fixture;
  std::unique_ptr<cntAddToTV> &page = fixture.page;
  QTemporaryDir library;
  TitleNotification notification;

  AddToTvQueueModel *Rows() const { return page->QueueRows(); }
  cntAddToTVDetails *Pane() const { return page->cntDetails(); }

  // A loaded movie with its title cached under the key and its probe's facts.
  int LoadedMovie(const QString &name, const QString &key)
  {
    const QString path = fixture.dir->filePath(name);
    QFile::copy(QuorconvHarness::video("plain.mp4"), path);
    // Straight into the rows: the fixture video is below the queue's floor.
    const int row = Rows()->Append(path);
    Rows()->SetStatus(row, Status::kLoaded);
    if (!Globals::dicGlbMetaData.contains(key)) {
      auto meta = std::make_shared<structMetaData>(ConversionTitles::Movie());
      meta->sTitle += QStringLiteral(" ") + name;
      meta->sImdbID = key;
      Globals::dicGlbMetaData.insert(key, meta);
    }
    Rows()->SetImdb(row, key);
    page->dicVidConversionInfo.insert(Rows()->Row(row).iVideo, {"1", "x", "0", "0"});
    return row;
  }

  void Select(int row)
  {
    page->lbxFileDrop()->SetListIndex(row);
    page->UpdMetaData();
  }


private slots:
  void initTestCase()
  {
    QVERIFY2(!QuorconvHarness::videos().isEmpty(), "the fixture videos could not be made");
    FakeHelperPage::Prepare();
    qputenv("QUORLIGHT_TV_LIBRARY", library.path().toUtf8());
    Platform::setTvLibrary(std::make_unique<LinuxTvLibrary>(library.path(), nullptr));
    AppInfo::oNotification = &notification;
  }

  void init()
  {
    fixture.Start();
    notification.titles.clear();
  }

  void cleanup()
  {
    page->StopAll();
    QTRY_COMPARE_WITH_TIMEOUT(page->Conversions()->SlotsHeld(), 0, kWaitMs);
    fixture.End();
    qunsetenv("QUORCONV_PACE_MS");
    qunsetenv("QUORCONV_FAIL_AT");
  }

  void removedWhileConverted_data()
  {
    QTest::addColumn<qint64>("state");
    QTest::addColumn<QByteArray>("failAt");
    QTest::addColumn<bool>("converted");
    QTest::newRow("preparing: goes on") << qint64(Status::kPreparing) << QByteArray() << true;
    QTest::newRow("adding to the TV: goes on") << qint64(Status::kAddingToTv) << QByteArray() << true;
    QTest::newRow("converting: stopped") << qint64(Status::kConverting) << QByteArray() << false;
    QTest::newRow("preparing, then the converter fails") << qint64(Status::kPreparing) << QByteArray("ffmpeg") << false;
    QTest::newRow("preparing, then the converter crashes") << qint64(Status::kPreparing) << QByteArray("crash") << false;
    QTest::newRow("adding to the TV, then it fails") << qint64(Status::kAddingToTv) << QByteArray("import") << false;
  }
  // The video is removed as soon as its row reaches the state. Removed
  // while its job prepares or its copy is added to the TV library, it still
  // reaches the library, quietly, without a row and without a count on the
  // window's badge; a converter that fails after the removal fails as
  // quietly, with no notice and no failure entry in the debug log; removed
  // while converting, its converter stops with the one notice of a stop.
  void removedWhileConverted()
  {
    QFETCH(qint64, state);
    QFETCH(QByteArray, failAt);
    QFETCH(bool, converted);
    qputenv("QUORCONV_PACE_MS", "100");
    if (!failAt.isEmpty())
      qputenv("QUORCONV_FAIL_AT", failAt);
    DebugLog::Clear();
    DebugLog::SetOn(true);
    auto logOff = qScopeGuard([] { DebugLog::SetOn(false); });
    // A title of its own: the library keeps the copies of the cases before.
    const QString name = QStringLiteral("gone %1%2.mp4").arg(state).arg(QString::fromUtf8(failAt));
    const int row = LoadedMovie(name, QStringLiteral("11111%1").arg(state));
    const QString video = Rows()->Row(row).sPath;
    bool removed = false;
    connect(page->Conversions(), &AddToTvConversions::StatusChanged, this,
            [&](const QString &, quint64, qint64 status) {
              if (status != state || removed)
                return;
              QCOMPARE(Rows()->Row(Rows()->Find(video)).iStatus, state);
              removed = true;
              page->RemoveFileDropItemVid(video);
            });
    auto badge = std::make_unique<AppBadgeFake>();
    const AppBadgeFake *badgeSeen = badge.get();
    Platform::setBadge(std::move(badge));
    Globals::bGlbShowDockTile = true;  // the application is in the background
    Globals::iGlbDockTileValue = 0;
    Select(row);
    Pane()->btnConvertVideo()->click();
    QTRY_VERIFY_WITH_TIMEOUT(removed, kWaitMs);
    QCOMPARE(Rows()->Count(), 0);
    QVERIFY(page->oMetaConversions.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(page->Conversions()->SlotsHeld(), 0, kWaitMs);
    Globals::bGlbShowDockTile = false;
    QCOMPARE(Globals::iGlbDockTileValue, qint64(0));
    QVERIFY(badgeSeen->labels.isEmpty());
    QCOMPARE(LinuxTvLibrary(library.path(), nullptr).hasMovie(QStringLiteral("Night Train ") + name,
                                                              QStringLiteral("1999")),
             converted);
    const bool stopped = state == Status::kConverting;
    QCOMPARE(notification.titles, stopped ? QStringList{Loc::kStsConversionStopped()} : QStringList());
    QCOMPARE(Rows()->Count(), 0);
    // A failure's entry is the converter's process id and a colon on a line
    // of its own.
    static const QRegularExpression failureEntry(QStringLiteral("^\\d+:$"), QRegularExpression::MultilineOption);
    QVERIFY2(!DebugLog::Text().contains(failureEntry), qPrintable(DebugLog::Text()));
  }

  // A video removed while its job prepares and listed again: the old run
  // finishes for nobody (no notice, the new row stays), and the new row's
  // own conversion follows it.
  void listedAgainWhileItsOldRunGoesOn()
  {
    qputenv("QUORCONV_PACE_MS", "100");
    const QString name = QStringLiteral("again.mp4");
    const int row = LoadedMovie(name, QStringLiteral("3333333"));
    const QString video = Rows()->Row(row).sPath;
    bool removed = false;
    connect(page->Conversions(), &AddToTvConversions::StatusChanged, this,
            [&](const QString &, quint64, qint64 status) {
              if (status != Status::kPreparing || removed)
                return;
              removed = true;
              page->RemoveFileDropItemVid(video);
            });
    Select(row);
    Pane()->btnConvertVideo()->click();
    QTRY_VERIFY_WITH_TIMEOUT(removed, kWaitMs);
    const int again = LoadedMovie(name, QStringLiteral("3333333"));
    Select(again);
    Pane()->btnConvertVideo()->click();
    QTRY_COMPARE_WITH_TIMEOUT(page->Conversions()->SlotsHeld(), 0, 4 * kWaitMs);
    QCOMPARE(Rows()->Count(), 1);
    QCOMPARE(Rows()->Row(0).sPath, video);
    QCOMPARE(notification.titles.size(), 1);
    QVERIFY(QFileInfo::exists(video));
  }

  // Two videos of one title: removing one leaves the title cached, so the
  // other still shows it and may be started.
  void removalKeepsATitleAnotherRowShows()
  {
    const QString key = QStringLiteral("2222222");
    LoadedMovie(QStringLiteral("first.mp4"), key);
    const int second = LoadedMovie(QStringLiteral("second.mp4"), key);
    Select(0);
    page->RemoveFileDropItemVid();
    QVERIFY(Globals::dicGlbMetaData.contains(key));
    Select(second - 1);
    QCOMPARE(page->lblMetaData1()->kxText(), QStringLiteral("Night Train first.mp4"));
    QVERIFY(Pane()->btnConvertVideo()->isEnabled());
  }
};

QUOR_TEST_MAIN(tst_AddToTvRemoval)
#include "tst_AddToTvRemoval.moc"
