// The Add-to-TV page end to end against the stand-in helpers: a dropped
// folder is walked, its videos probed by quorconv and identified by quoros,
// their titles fetched; then stop, reload, removal, the hand-over to the
// Download page, vanished files and the session's log-in.
#include "AddToTvVideos.h"
#include "RowStates.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/cntAddToTV.h"
#include "common/QuorosFixture.h"
#include "common/RecordingPageHost.h"
#include "common/TestMain.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "pages/MetaEditorLink.h"
#include "search/frmEditMetaData.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/records/structMetaData.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using Status = AddToTvQueueModel::Status;

namespace {
// Counts the presses of one key that reach the object it watches (the
// presses of the modifiers held with it are not counted).
class KeysPassedOn : public QObject
{
public:
  explicit KeysPassedOn(int key) : m_key(key) {}
  int iKeys = 0;
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == m_key)
      ++iKeys;
    return QObject::eventFilter(watched, event);
  }

private:
  int m_key;
};
} // namespace

class tst_AddToTvPanel : public QObject
{
  Q_OBJECT

  static constexpr int kWaitMs = 30000;
  std::unique_ptr<QuorosFixture> quoros;
  std::unique_ptr<QTemporaryDir> dir;
  std::unique_ptr<AddToTvVideos> videos;
  std::unique_ptr<cntAddToTV> page;
  RecordingPageHost host;
  // The states each video went through, by file name.
  QHash<QString, QList<qint64>> seen;

  AddToTvQueueModel *Rows() const { return page->QueueRows(); }
  qint64 StatusOf(const QString &name) const
  {
    for (int row = 0; row < Rows()->Count(); ++row) {
      if (Rows()->Row(row).sName == name)
        return Rows()->Row(row).iStatus;
    }
    return -1;
  }

  // The stand-in service helper's requests of that word naming that argument.
  int Requests(const QString &word, const QString &argument) const
  {
    int count = 0;
    for (const QStringList &args : quoros->Requests())
      count += args.value(0) == word && args.contains(argument) ? 1 : 0;
    return count;
  }

  // The page in an active window, as the user has it.
  bool Shown()
  {
    page->show();
    page->activateWindow();
    return QTest::qWaitForWindowActive(page.get());
  }

  // A key pressed on the focused file list, which takes it: it goes no
  // further up to the page.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    QVERIFY(Shown());
    ListBox *list = page->lbxFileDrop();
    list->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(list->hasFocus(), kWaitMs);
    KeysPassedOn passed(key);
    page->installEventFilter(&passed);
    QTest::keyClick(list, Qt::Key(key), modifiers);
    page->removeEventFilter(&passed);
    QCOMPARE(passed.iKeys, 0);
  }

  // A click on a row of the file list.
  void ClickRow(int row)
  {
    QVERIFY(Shown());
    ListBox *list = page->lbxFileDrop();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(Rows()->index(row, 0)).center());
    QCOMPARE(list->ListIndex(), row);
  }

private slots:
  void initTestCase()
  {
    DropTypes::Initialize();
    Globals::InitColors();
  }

  void init()
  {
    quoros = std::make_unique<QuorosFixture>();
    dir = std::make_unique<QTemporaryDir>();
    videos = std::make_unique<AddToTvVideos>(dir->path());
    Globals::dicGlbMetaData.clear();
    page = std::make_unique<cntAddToTV>();
    page->AttachHost(&host);
    host = RecordingPageHost();
    seen.clear();
    RowStates::Record(Rows(), page.get(), seen);
  }

  void cleanup()
  {
    if (frmEditMetaData::instance())
      frmEditMetaData::instance()->btnCancel_Action();
    MetaEditorLink::Install({}, {});
    page.reset();
    videos.reset();
    dir.reset();
    quoros.reset();
  }

  // The road: a dropped folder gives rows for its two videos only; each goes
  // Q, Vc, L as the helpers answer, and each title is asked for once.
  void droppedFolderIsProbedAndIdentified()
  {
    QVERIFY(QuorosFixture::SignOn());
    const QString folder = dir->filePath("drop");
    const QString movie = videos->Video("drop/The.Matrix.1999.mkv");
    const QString episode = videos->Video("drop/Season 1/Game.of.Thrones.S01E01.mkv");
    videos->Video("drop/small.mkv", 10240000);
    videos->Video("drop/.hidden.mkv");
    videos->NoVideo("drop/The.Matrix.1999.srt", 2000);
    QVERIFY(QFile::link(folder, folder + "/Season 1/loop"));
    page->lbxFileDrop_DropObject({folder});
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Count(), 2, kWaitMs);
    QCOMPARE(Rows()->Heading(0), Loc::kGenVideoFiles() + " (2)");
    QVERIFY(page->cvsDropMediaHere()->isHidden());
    QVERIFY(host.shown == PageId::AddToTV);
    QTRY_VERIFY_WITH_TIMEOUT(StatusOf("The.Matrix.1999.mkv") == Status::kLoaded
                               && StatusOf("Game.of.Thrones.S01E01.mkv") == Status::kLoaded,
                             kWaitMs);
    for (const QString &name : {QStringLiteral("The.Matrix.1999.mkv"), QStringLiteral("Game.of.Thrones.S01E01.mkv")})
      QCOMPARE(seen.value(name), (QList<qint64>{0, 30, 40}));
    const int matrix = Rows()->Find(movie);
    QCOMPARE(Rows()->Row(matrix).sImdb, QStringLiteral("0133093"));
    QCOMPARE(Rows()->Row(matrix).sStatusText, Loc::kStsVideoFileLoaded());
    QCOMPARE(Rows()->Row(Rows()->Find(episode)).sImdb, QStringLiteral("1480055"));
    QCOMPARE(Requests("info", movie), 1);
    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbMetaData.contains("0133093") && Globals::dicGlbMetaData.contains("1480055"),
                             kWaitMs);
    QCOMPARE(Requests("meta", "0133093"), 1);
    QCOMPARE(Requests("meta", "1480055"), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!page->tmrProcessGetInfo()->isActive(), kWaitMs);

    // Return reloads the row in its place; it is probed again, and its title
    // is fetched again although it is cached.
    ClickRow(matrix);
    Key(Qt::Key_Return);
    QCOMPARE(Rows()->Find(movie), matrix);
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf("The.Matrix.1999.mkv"), qint64(Status::kLoaded), kWaitMs);
    QCOMPARE(Requests("info", movie), 2);
    QTRY_COMPARE_WITH_TIMEOUT(Requests("meta", "0133093"), 2, kWaitMs);

    // Ctrl+D hands the video to the Download page and shows that page (the
    // host only records the hand-over; any page stands for Download there).
    host.pages.insert(PageIndex(PageId::Download), page.get());
    Key(Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(host.handedOver, QStringList{"0:" + movie});
    QVERIFY(host.shown == PageId::Download);

    // Delete removes it; the title stays cached for the other pages, and is
    // asked for again when the video comes back.
    Key(Qt::Key_Delete);
    QCOMPARE(Rows()->Count(), 1);
    QCOMPARE(Rows()->Find(movie), -1);
    QVERIFY(Globals::dicGlbMetaData.contains("0133093"));
    QCOMPARE(Rows()->Heading(0), Loc::kGenVideoFiles() + " (1)");
    page->lbxFileDrop_DropObject({movie});
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf("The.Matrix.1999.mkv"), qint64(Status::kLoaded), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Requests("meta", "0133093"), 3, kWaitMs);
  }

  // A video the catalogue does not know loads without a title; a file that
  // is no video fails with the converter's message. Names with quotes,
  // blanks and "$(...)" reach the helpers as they are.
  void unknownVideoAndNoVideo()
  {
    QVERIFY(QuorosFixture::SignOn());
    const QString unknown = videos->Video("Holiday \"Footage\" $(id) 2023.mkv");
    const QString broken = videos->NoVideo("Broken 'Recording'.mkv");
    page->lbxFileDrop_DropObject({unknown, broken});
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Count(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(QFileInfo(broken).fileName()), qint64(Status::kHelperError), kWaitMs);
    QCOMPARE(Rows()->Row(Rows()->Find(broken)).sStatusText, Loc::kErrorVideoFormatNotSupported() + ".");
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf(QFileInfo(unknown).fileName()), qint64(Status::kLoaded), kWaitMs);
    QCOMPARE(Rows()->Row(Rows()->Find(unknown)).sImdb, QStringLiteral("0000000"));
    QVERIFY(page->dicMetaRequestsQ.isEmpty());
    QCOMPARE(Requests("info", unknown), 1);
  }

  // Stop while probing turns the rows at 0 and 30 to 80; the held probe's
  // answer changes nothing when it comes.
  void stopWhileProbing()
  {
    QVERIFY(QuorosFixture::SignOn());
    const QString release = dir->filePath("release");
    ScopedEnv hold("QUORCONV_HOLD_GETINFO", release.toUtf8());
    page->lbxFileDrop_DropObject({videos->Video("a.mkv"), videos->Video("b.mkv")});
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf("a.mkv"), qint64(Status::kWaitingForInfo), kWaitMs);
    QCOMPARE(StatusOf("b.mkv"), qint64(Status::kQueued));
    page->StopAll();
    QCOMPARE(StatusOf("a.mkv"), qint64(Status::kCancelled));
    QCOMPARE(StatusOf("b.mkv"), qint64(Status::kCancelled));
    QCOMPARE(Rows()->Row(0).sStatusText, Loc::kStsCancelled());
    QFile(release).open(QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(page->RunningHelpers(), 0, kWaitMs);
    QCOMPARE(StatusOf("a.mkv"), qint64(Status::kCancelled));
    QCOMPARE(Requests("info", Rows()->Row(0).sPath), 0);
  }

  // Not signed on, dropped videos wait at 0 and start after the log-in; the
  // same video dropped twice has one row; a video deleted before its probe
  // leaves the queue when the scheduler reaches it, one deleted later when
  // it is clicked.
  void waitsForTheSessionAndLosesVanishedFiles()
  {
    const QString kept = videos->Video("kept.mkv");
    const QString gone = videos->Video("gone.mkv");
    page->lbxFileDrop_DropObject({kept, gone, kept});
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Count(), 2, kWaitMs);
    QCOMPARE(StatusOf("kept.mkv"), qint64(Status::kQueued));
    QVERIFY(QFile::remove(gone));
    QVERIFY(QuorosFixture::SignOn());
    page->ProcFileDrop();  // as the main window does after a log-in
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf("kept.mkv"), qint64(Status::kLoaded), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Rows()->Count(), 1, kWaitMs);

    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QVERIFY(QFile::remove(kept));
    const QRect cell = page->lbxFileDrop()->visualRect(Rows()->index(0, 0));
    QTest::mouseClick(page->lbxFileDrop()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(Rows()->Count(), 0);
    QVERIFY(page->cvsDropMediaHere()->isVisible());
  }

  // A video opened with the application comes in as the window hands it
  // over: a row of the same path is replaced and the work timer runs.
  void openedWithTheApplication()
  {
    QVERIFY(QuorosFixture::SignOn());
    const QString video = videos->Video("Opened.mkv");
    for (int i = 0; i < 2; ++i) {
      page->iStatusImportCnt = 0;
      page->RemoveFileDropItem(video);
      page->FillFileDrop(video);
      page->tmrProcessGetInfo()->start();
      page->UpdLbxHeaders();
    }
    QCOMPARE(Rows()->Count(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf("Opened.mkv"), qint64(Status::kLoaded), kWaitMs);
  }

  // The metadata editor opened on a loaded video: Reload drops the edit, asks
  // the stand-in for the title again and the page shows its answer; OK then
  // keeps a changed genre on a new copy, while the title's own record stays
  // as the service gave it.
  void editorReloadAndOk()
  {
    MetaEditorLink::Install(&frmEditMetaData::Open, &frmEditMetaData::RepaintOpen);
    QVERIFY(QuorosFixture::SignOn());
    const QString movie = videos->Video("The.Matrix.1999.mkv");
    page->lbxFileDrop_DropObject({movie});
    QTRY_COMPARE_WITH_TIMEOUT(StatusOf("The.Matrix.1999.mkv"), qint64(Status::kLoaded), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbMetaData.contains("0133093"), kWaitMs);
    const int row = Rows()->Find(movie);
    page->lbxFileDrop()->SetListIndex(row);
    page->UpdMetaData();

    QVERIFY(!page->cvsEditMetaData_MouseDown());
    QTRY_VERIFY_WITH_TIMEOUT(frmEditMetaData::instance(), kWaitMs);
    frmEditMetaData *editor = frmEditMetaData::instance();
    QCOMPARE(editor->control<QLineEdit>("txtMMovieTitle")->text(), QStringLiteral("The Matrix"));
    QCOMPARE(editor->control<QLineEdit>("txtMReleasedDD")->text(), QStringLiteral("7"));
    QCOMPARE(editor->control<QComboBox>("popMReleasedMM")->currentText(), QStringLiteral("Apr"));
    QCOMPARE(editor->control<QComboBox>("popMReleasedYY")->currentText(), QStringLiteral("1999"));
    editor->control<QLineEdit>("txtMMovieTitle")->setText(QStringLiteral("Edited"));
    editor->control<QPushButton>("btnReload")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!frmEditMetaData::instance(), kWaitMs);
    QVERIFY(!page->bEditWindowIsActive);
    QCOMPARE(Rows()->Row(row).sImdb, QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(Requests("meta", "0133093"), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbMetaData.contains("0133093"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->lblMetaData1()->kxText(), QStringLiteral("The Matrix"), kWaitMs);

    QVERIFY(!page->cvsEditMetaData_MouseDown());
    QTRY_VERIFY_WITH_TIMEOUT(frmEditMetaData::instance(), kWaitMs);
    frmEditMetaData::instance()->control<QLineEdit>("txtMGenre")->setText(QStringLiteral("Cyberpunk"));
    frmEditMetaData::instance()->control<QPushButton>("btnOK")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!frmEditMetaData::instance(), kWaitMs);
    const QString copyKey = Rows()->Row(row).sImdb;
    QVERIFY(copyKey != QLatin1String("0133093"));
    const auto copy = Globals::dicGlbMetaData.value(copyKey);
    QVERIFY(copy);
    QCOMPARE(copy->sGenre, QStringLiteral("Cyberpunk"));
    QCOMPARE(copy->sReleased, QStringLiteral("7 Apr 1999"));
    QCOMPARE(copy->sTitle, QStringLiteral("The Matrix"));
    const auto service = Globals::dicGlbMetaData.value("0133093");
    QCOMPARE(service->sReleased, copy->sReleased);
    QVERIFY(service->sGenre != copy->sGenre);
    QCOMPARE(Requests("meta", "0133093"), 2);
  }
};

QUOR_TEST_MAIN(tst_AddToTvPanel)
#include "tst_AddToTvPanel.moc"
