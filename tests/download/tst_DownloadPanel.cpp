// The Download page end to end against the stand-in service helper: videos
// dropped on the queue are searched and their subtitles saved; errors,
// stopping, reloading, removing and watched folders.
#include "DownloadPanelFixture.h"
#include "controls/ListBox.h"
#include "found/SubsFoundModel.h"
#include "common/MetadataElsewhere.h"
#include "common/PopupMenuTexts.h"
#include "common/RecordingPageHost.h"
#include "mock/FakeHelperLauncher.h"
#include "jobs/JobQueue.h"

#include <cstdio>
#include "state/TitleCaches.h"
#include "util/SingleActionTimer.h"
#include "common/TestMain.h"
#include "i18n/Loc.h"

#include "controls/Canvas.h"
#include "mainwindow/StatusProgressWheel.h"
#include "mainwindow/StatusStopButton.h"
#include "mainwindow/LoginIndicator.h"
#include "mainwindow/cntStatusBar.h"
#include "mock/AppBadgeFake.h"
#include "mock/DefaultApplicationFake.h"
#include "platform/Platform.h"
#include "state/DockTile.h"
#include "title/CoverThumb.h"
#include "util/ImportProgress.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QWheelEvent>

namespace {

QString ReadText(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A stand-in helper folder whose quoros runs the given shell script body.
QString ScriptedHelpers(const QTemporaryDir &dir, const QByteArray &body)
{
  QFile script(dir.filePath(QStringLiteral("quoros")));
  if (script.open(QIODevice::WriteOnly))
    script.write("#!/bin/sh\n" + body + "\n");
  script.close();
  script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  return dir.path();
}

// The place of a control when a canvas receives its first paint.
struct FirstPaintWatch : QObject
{
  FirstPaintWatch(QWidget *canvas, QWidget *control) : control(control) { canvas->installEventFilter(this); }
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (event->type() == QEvent::Paint && !painted) {
      painted = true;
      canvasSize = static_cast<QWidget *>(watched)->size();
      // A control over another canvas is placed in that canvas' terms.
      QWidget *canvas = static_cast<QWidget *>(watched);
      seen = control == canvas ? control->pos() : canvas->mapFromGlobal(control->mapToGlobal(QPoint()));
      seenSize = control->size();
    }
    return false;
  }
  QWidget *control;
  bool painted = false;
  QSize canvasSize, seenSize;
  QPoint seen;
};

// The window's status bar for the page: the page's refreshes recount a real
// status bar that counts this page's work, as the main window's does.
class PageStatusBarHost : public RecordingPageHost
{
public:
  explicit PageStatusBarHost(FeaturePanel *page)
  {
    bar.fnPages = [page](int number) { return number == PageIndex(PageId::Download) ? page : nullptr; };
    bar.resize(1024, cntStatusBar::kHeight);
    bar.show();
  }
  void RefreshStatusBar() override { bar.Update(); }
  void RefreshStatusBarSoon() override
  {
    SingleActionTimer::CancelCall(&bar, &cntStatusBar::Update);
    SingleActionTimer::CallLater(50, &bar, &cntStatusBar::Update);
  }
  bool ShowsBusy() const { return bar.whlStatus()->isVisible() || bar.cvsBtnStop()->isVisible(); }

  cntStatusBar bar;
};

// Counts the paints of a widget, and keeps what a probe read at each.
struct PaintLog : QObject
{
  PaintLog(QWidget *widget, std::function<int()> probe = {}) : fnProbe(std::move(probe))
  {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject *, QEvent *event) override
  {
    if (event->type() == QEvent::Paint) {
      ++iPaints;
      if (fnProbe)
        oSeen << fnProbe();
    }
    return false;
  }
  std::function<int()> fnProbe;
  int iPaints = 0;
  QList<int> oSeen;
};

// The statuses of the queue's rows, top to bottom: "30,0,0".
QString Statuses(const DownloadQueueModel &rows)
{
  QStringList codes;
  for (int row = 0; row < rows.Count(); ++row)
    codes << QString::number(rows.Row(row).iStatus);
  return codes.join(QLatin1Char(','));
}

} // namespace

// The watch timer's ticks at a short period: each tick that starts a scan
// is counted, and what the queue held then is noted.
struct WatchTicks : QObject
{
  explicit WatchTicks(cntDownload &page) : page(page)
  {
    connect(page.tmrWatchFolders(), &QTimer::timeout, this, [this] {
      ++iTicks;
      // The page's own handler has run: a stopped timer is a scan under way.
      if (this->page.tmrWatchFolders()->isActive())
        return;
      ++iScans;
      oQueuedAtScan << this->page.QueueRows()->Count();
      if (fnOnScan)
        fnOnScan(iScans);
    });
    page.tmrWatchFolders()->setInterval(20);
  }
  cntDownload &page;
  int iTicks = 0;
  int iScans = 0;
  QList<int> oQueuedAtScan;
  std::function<void(int)> fnOnScan;
};

// Lets the helper requests that wait for this file answer.
void Release(const QString &file)
{
  QFile released(file);
  QVERIFY(released.open(QIODevice::WriteOnly));
}

// Counts the ticks of a timer as they arrive, before its timeout is emitted.
struct TickCounter : QObject {
  int n = 0;
  bool eventFilter(QObject *, QEvent *event) override
  {
    if (event->type() == QEvent::Timer)
      ++n;
    return false;
  }
};

class tst_DownloadPanel : public QObject
{
  Q_OBJECT

private:
  std::unique_ptr<DownloadPanelFixture> f;

  QString Start(const QString &name = QStringLiteral("Film.2001.mkv"))
  {
    const QString video = f->Video(name);
    f->WriteCatalogue({video});
    [&] { QVERIFY(f->SignOn()); }();
    return video;
  }

private slots:
  void init() { f = std::make_unique<DownloadPanelFixture>(); }
  void cleanup() { f.reset(); }

  // The page is laid out before its first paint: when the drop hint and the
  // cover thumbnail are first painted, the button under the hint is already
  // centred below the hint's lines and the thumbnail is already 160 wide and
  // as high as the placeholder's shape asks, so the paint moves nothing.
  void placedBeforeFirstPaint()
  {
    cntDownload &page = f->Page();
    FirstPaintWatch hint(page.cvsDropMediaHere(), page.btnOpenMedia());
    FirstPaintWatch thumb(page.cvsCoverArtThumb(), page.cvsCoverArtThumb());
    page.show();
    QTRY_VERIFY(hint.painted && thumb.painted);
    // The button's top is half the hint's height plus 30 from the page's top.
    const int hintTop = page.cvsDropMediaHere()->mapTo(&page, QPoint(0, 0)).y();
    QCOMPARE(hint.seen, QPoint(hint.canvasSize.width() / 2 - hint.seenSize.width() / 2,
                               hint.canvasSize.height() / 2 + 30 - hintTop));
    const QImage placeholder = CoverThumb::PlaceHolder();
    const int height = int(placeholder.height() / (placeholder.width() / double(CoverThumb::kWidth)));
    QCOMPARE(QRect(thumb.seen, thumb.seenSize), QRect(4, 7, CoverThumb::kWidth, height));
  }

  // The button under the drop hint shows its caption with the dots, at the
  // width of the caption without them.
  void openMediaButtonCaption()
  {
    cntDownload &page = f->Page();
    page.show();
    QTRY_VERIFY(page.btnOpenMedia()->isVisible());
    QCOMPARE(page.btnOpenMedia()->text(), Loc::kGenSelectVideos() + QStringLiteral("..."));
    QCOMPARE(qint64(page.btnOpenMedia()->width()), qMax<qint64>(80, page.btnOpenMedia()->GetWidth() + 32));
  }

  void videoRoadSavesAndLists_data()
  {
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<bool>("langCode");
    QTest::addColumn<QString>("savedName");
    QTest::newRow("auto-save") << true << false << "Film.2001.srt";
    QTest::newRow("auto-save, language code in the name") << true << true << "Film.2001.en.srt";
    QTest::newRow("list only") << false << false << "Film.2001.srt";
  }
  // A dropped video waits for the service, is found, and the best match is
  // saved beside it (or nothing, with auto-save off); choosing the other
  // candidate saves that one.
  void videoRoadSavesAndLists()
  {
    QFETCH(bool, autoSave);
    QFETCH(bool, langCode);
    QFETCH(QString, savedName);
    Globals::bGlbAutoSave = autoSave;
    Globals::bGlbIncludeLangCode = langCode;
    const QString video = Start();
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({video});
    QCOMPARE(page.QueueRows()->Count(), 1);
    QCOMPARE(f->Status(0), qint64(DownloadQueueModel::kWaiting));
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, f->kWaitMs);

    const QString saved = QFileInfo(video).dir().filePath(savedName);
    const SubsFoundModel *subs = page.SubsFoundRows();
    QCOMPARE(subs->Row(0).sIso, QStringLiteral("en"));
    QVERIFY(subs->Row(0).sMarks.contains(QLatin1String("YELLOW")));
    if (autoSave) {
      QCOMPARE(ReadText(saved), f->kEnglish);
      QVERIFY(subs->Row(0).sMarks.contains(QLatin1String("GREEN")));
    } else {
      QVERIFY(!QFileInfo::exists(saved));
      QVERIFY(!subs->Row(0).sMarks.contains(QLatin1String("GREEN")));
    }

    // The German candidate, chosen by the user.
    page.lbxSubsFound()->SetListIndex(1);
    page.ShellLaunchGet();
    const QString german = QFileInfo(video).dir().filePath(langCode ? "Film.2001.de.srt" : "Film.2001.srt");
    QTRY_COMPARE_WITH_TIMEOUT(ReadText(german), f->kGerman, f->kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(page.SubsFoundRows()->Row(1).sMarks.contains(QLatin1String("GREEN")), f->kWaitMs);
    QCOMPARE(page.lbxSubsFound()->ListIndex(), 1);
    QCOMPARE(f->Status(0), qint64(DownloadQueueModel::kFound));
  }

  // The candidate the user saves shows as saved in the details pane, with
  // its row still selected.
  void savedCandidateShowsInTheDetails()
  {
    Globals::bGlbAutoSave = false;
    const QString video = Start();
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, f->kWaitMs);
    page.lbxSubsFound()->SetListIndex(1);
    const KxLabel *savedAs = page.cntDetails()->lblSubtitleSavedAs();
    QCOMPARE(savedAs->kxText(), QStringLiteral("N/A"));
    page.ShellLaunchGet();
    QTRY_COMPARE_WITH_TIMEOUT(savedAs->kxText(), QStringLiteral("Film.2001.srt"), f->kWaitMs);
    QVERIFY(savedAs->kxBold());
    QCOMPARE(page.lbxSubsFound()->ListIndex(), 1);
  }

  // A helper writes the delimiter or a line end of a path as it chooses
  // (ours as a blank, others spaced out or dropped): the best match saved
  // beside such a video, and the candidate the user saves, show as saved.
  void awkwardVideoNamesAreSaved_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("form");  // empty: ours
    for (const QString &form : {QString(), QStringLiteral("spaced"), QStringLiteral("dropped")}) {
      const QString shown = form.isEmpty() ? QStringLiteral("blanked") : form;
      QTest::addRow("delimiter, %s", qPrintable(shown)) << QStringLiteral("Odd {|} Film.2001") << form;
      QTest::addRow("line feed, %s", qPrintable(shown)) << QStringLiteral("Line\nFilm.2001") << form;
    }
  }

  void awkwardVideoNamesAreSaved()
  {
    QFETCH(QString, name);
    QFETCH(QString, form);
    qputenv("QUOROS_FIELD_FORM", form.toUtf8());
    auto ours = qScopeGuard([] { qunsetenv("QUOROS_FIELD_FORM"); });
    const QString video = Start(name + QStringLiteral(".mkv"));
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, f->kWaitMs);
    const QString saved = QFileInfo(video).dir().filePath(name + QStringLiteral(".srt"));
    QCOMPARE(ReadText(saved), f->kEnglish);
    QVERIFY(page.SubsFoundRows()->Row(0).sMarks.contains(QLatin1String("GREEN")));

    // The German candidate, saved by the user under the same name.
    page.lbxSubsFound()->SetListIndex(1);
    const KxLabel *savedAs = page.cntDetails()->lblSubtitleSavedAs();
    page.ShellLaunchGet();
    QTRY_COMPARE_WITH_TIMEOUT(ReadText(saved), f->kGerman, f->kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(page.SubsFoundRows()->Row(1).sMarks.contains(QLatin1String("GREEN")), f->kWaitMs);
    QCOMPARE(savedAs->kxText(), QFileInfo(saved).fileName());
  }

  // A save rebuilds the found list with its selection kept: the list stays
  // scrolled where the user turned the wheel while the save was on its way,
  // with the saved row still selected out of view.
  void saveKeepsTheFoundListsScrollPosition()
  {
    Globals::bGlbAutoSave = false;
    const QString video = Start();
    cntDownload &page = f->Page();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, f->kWaitMs);
    // A list that shows one row at a time.
    ListBox *list = page.lbxSubsFound();
    list->resize(list->width(), list->height() - list->viewport()->height() + list->RowHeight() + 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    QCOMPARE(list->ListIndex(), 0);
    QTest::keyClick(list, Qt::Key_Return);
    const QPoint middle = list->viewport()->rect().center();
    QWheelEvent wheel(middle, list->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    QCOMPARE(list->ScrollPosition(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(page.SubsFoundRows()->Row(0).sMarks.contains(QLatin1String("GREEN")), f->kWaitMs);
    QCOMPARE(list->ListIndex(), 0);
    QCOMPARE(list->ScrollPosition(), 1);
  }

  // Without overwriting, a subtitle already beside the video stays as it was.
  void overwriteOffKeepsExistingFile()
  {
    Globals::bGlbOverWrite = false;
    const QString video = Start();
    const QString saved = QFileInfo(video).dir().filePath(QStringLiteral("Film.2001.srt"));
    QFile mine(saved);
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    f->Page().lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QCOMPARE(ReadText(saved), QStringLiteral("mine"));
  }

  void refusedSaveIsReported_data()
  {
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("text");
    QTest::newRow("overwrite off over an existing subtitle") << "file" << "Error: File already exists";
    QTest::newRow("a folder where the subtitle goes") << "folder" << "External Application Command Error";
    QTest::newRow("download quota used up") << "quota" << "Error: Download limit reached for today";
  }
  // A save the user asks for and the helper refuses keeps what was on disk
  // and says why on the status bar; the candidate stays unsaved.
  void refusedSaveIsReported()
  {
    QFETCH(QString, obstacle);
    QFETCH(QString, text);
    Globals::bGlbAutoSave = false;
    Globals::bGlbOverWrite = obstacle != "file";
    const QString video = f->Video(QStringLiteral("Film.2001.mkv"));
    f->WriteCatalogue({video}, obstacle == "quota" ? 0 : 5000);
    QVERIFY(f->SignOn());
    const QString target = QFileInfo(video).dir().filePath(QStringLiteral("Film.2001.srt"));
    if (obstacle == "folder") {
      QVERIFY(QDir().mkpath(target));
    } else if (obstacle == "file") {
      QFile mine(target);
      QVERIFY(mine.open(QIODevice::WriteOnly));
      mine.write("mine");
    }
    cntDownload &page = f->Page();
    RecordingPageHost host;
    page.AttachHost(&host);
    const auto detach = qScopeGuard([&] { page.AttachHost(nullptr); });
    page.resize(1024, 640);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, f->kWaitMs);

    ListBox *found = page.lbxSubsFound();
    QTest::mouseClick(found->viewport(), Qt::LeftButton, {},
                      found->visualRect(found->model()->index(1, 0)).center());
    QTRY_COMPARE_WITH_TIMEOUT(found->ListIndex(), 1, f->kWaitMs);
    host.statusTexts.clear();
    QTest::keyClick(found, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(host.statusTexts.size(), 1, f->kWaitMs);
    QCOMPARE(host.statusTexts.constFirst(), text);
    QVERIFY(!page.SubsFoundRows()->Row(1).sMarks.contains(QLatin1String("GREEN")));
    if (obstacle == "file")
      QCOMPARE(ReadText(target), QStringLiteral("mine"));
    else
      QCOMPARE(QFileInfo(target).isDir(), obstacle == "folder");
  }

  void errorAnswersMarkTheRow_data()
  {
    QTest::addColumn<QByteArray>("forcedError");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<qint64>("status");
    QTest::addColumn<QString>("text");
    const qint64 error = DownloadQueueModel::kError;
    QTest::newRow("refused account") << QByteArray("401 Unauthorized") << QByteArray() << error
                                     << "Authentication Failure.";
    QTest::newRow("bad command") << QByteArray("Error Code 5: bad check value") << QByteArray() << error
                                 << "External Application Command Error";
    QTest::newRow("unreadable video") << QByteArray("Unable to get info from file: x") << QByteArray() << error
                                      << "Video Format Not Supported.";
    QTest::newRow("connection") << QByteArray("connection is shut down") << QByteArray() << error
                                << "Connection Error.";
    QTest::newRow("unknown error") << QByteArray("the moon is in the way") << QByteArray() << error
                                   << "Error: the moon is in the way";
    QTest::newRow("nothing found") << QByteArray("nothing found") << QByteArray() << qint64(99) << "Nothing Found";
    QTest::newRow("helper prints nothing") << QByteArray() << QByteArray("exit 0") << error
                                           << "External Application Command Error";
    QTest::newRow("helper crashes") << QByteArray() << QByteArray("kill -SEGV $$") << error
                                    << "External Application Command Error";
  }
  // Every failed answer ends the row at an error with its message; none
  // leaves the row waiting or claims that nothing was found.
  void errorAnswersMarkTheRow()
  {
    QFETCH(QByteArray, forcedError);
    QFETCH(QByteArray, script);
    QFETCH(qint64, status);
    QFETCH(QString, text);
    const QString video = Start();
    ScopedEnv error("QUOROS_ERROR_GETBEST", forcedError);
    QTemporaryDir helpers;
    std::unique_ptr<ScopedEnv> folder;
    if (!script.isEmpty())
      folder = std::make_unique<ScopedEnv>("QUORLIGHT_HELPERS", ScriptedHelpers(helpers, script).toUtf8());
    if (forcedError.isEmpty())
      qunsetenv("QUOROS_ERROR_GETBEST");
    f->Page().lbxFileDrop_DropObject({video});
    QTRY_VERIFY_WITH_TIMEOUT(f->Status(0) != DownloadQueueModel::kWaiting, f->kWaitMs);
    QCOMPARE(f->Status(0), status);
    if (status == DownloadQueueModel::kError)
      QCOMPARE(f->Page().QueueRows()->Row(0).sStatusText, text);
    QCOMPARE(DownloadQueueModel::StatusText(DownloadQueueModel::kNothingFound), QStringLiteral("Nothing Found"));
  }

  // Found videos count into the badge while the application is in the
  // background, one per video; errors and empty results count nothing, and
  // nothing is counted while the application is active.
  void completionsCountIntoTheBadge_data()
  {
    QTest::addColumn<bool>("background");
    QTest::addColumn<QByteArray>("forcedError");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("three found in the background") << true << QByteArray() << QStringList{"1", "2", "3"};
    QTest::newRow("errors in the background") << true << QByteArray("the moon is in the way") << QStringList{};
    QTest::newRow("nothing found in the background") << true << QByteArray("nothing found") << QStringList{};
    QTest::newRow("three found while active") << false << QByteArray() << QStringList{};
  }

  void completionsCountIntoTheBadge()
  {
    QFETCH(bool, background);
    QFETCH(QByteArray, forcedError);
    QFETCH(QStringList, labels);
    auto badge = std::make_unique<AppBadgeFake>();
    AppBadgeFake *seen = badge.get();
    Platform::setBadge(std::move(badge));
    const QStringList videos{f->Video("One.mkv"), f->Video("Two.mkv"), f->Video("Three.mkv")};
    f->WriteCatalogue(videos);
    QVERIFY(f->SignOn());
    std::unique_ptr<ScopedEnv> error;
    if (!forcedError.isEmpty())
      error = std::make_unique<ScopedEnv>("QUOROS_ERROR_GETBEST", forcedError);
    Globals::iGlbDockTileValue = 0;
    Globals::bGlbShowDockTile = background;
    auto active = qScopeGuard([] { Globals::bGlbShowDockTile = false; });
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject(videos);
    QTRY_COMPARE_WITH_TIMEOUT(page.QueueRows()->Count(), 3, f->kWaitMs);
    const qint64 done = forcedError.isEmpty()                ? DownloadQueueModel::kFound
                        : forcedError == "nothing found" ? DownloadQueueModel::kNothingFound
                                                             : DownloadQueueModel::kError;
    QTRY_COMPARE_WITH_TIMEOUT(Statuses(*page.QueueRows()), QStringList(3, QString::number(done)).join(','),
                              f->kWaitMs);
    QCOMPARE(seen->labels, labels);
  }

  // A saved subtitle that uses up the day's quota turns the log-in
  // indicator to its caution picture at once, not at some later repaint.
  void usedUpQuotaRepaintsTheIndicator()
  {
    const QString video = f->Video(QStringLiteral("Film.2001.mkv"));
    f->WriteCatalogue({video}, 1);
    QVERIFY(f->SignOn());
    QCOMPARE(Globals::iGlbDownlQuota, qint64(1));
    cntDownload &page = f->Page();
    PageStatusBarHost host(&page);
    page.AttachHost(&host);
    LoginIndicator *indicator = host.bar.cvsLoginStatus();
    PaintLog log(indicator, [] { return int(LoginIndicator::CurrentState()); });
    QVERIFY(QTest::qWaitForWindowExposed(&host.bar));
    QTRY_VERIFY_WITH_TIMEOUT(log.oSeen.contains(int(LoginIndicator::State::Connected)), f->kWaitMs);
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QVERIFY(QFileInfo::exists(QFileInfo(video).dir().filePath("Film.2001.srt")));
    QCOMPARE(Globals::iGlbDownlQuota, qint64(0));
    QTRY_VERIFY_WITH_TIMEOUT(log.oSeen.contains(int(LoginIndicator::State::QuotaReached)), f->kWaitMs);
  }

  // Clear All with a row selected at "Nothing Found" paints its status
  // bubble away with the rows.
  void clearAllRemovesTheStatusBubble()
  {
    const QString video = Start();
    ScopedEnv error("QUOROS_ERROR_GETBEST", "nothing found");
    cntDownload &page = f->Page();
    Canvas *status = page.cvsStatus();
    PaintLog log(status, [&page] { return page.lbxFileDrop()->ListIndex(); });
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kNothingFound), f->kWaitMs);
    QCOMPARE(page.lbxFileDrop()->ListIndex(), 0);
    QVERIFY(status->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(log.oSeen.contains(0), f->kWaitMs);
    // Only what Clear All makes the canvas paint counts: the page's first
    // paint had no row either.
    log.oSeen.clear();
    QTest::mouseClick(page.cvsBtnClearAll(), Qt::LeftButton, {}, page.cvsBtnClearAll()->rect().center());
    QCOMPARE(page.QueueRows()->Count(), 0);
    // Repainted with no row to show a bubble for.
    QTRY_VERIFY_WITH_TIMEOUT(log.oSeen.contains(-1), f->kWaitMs);
  }

  // A row's status text follows its status, painted or not: the bubble and
  // the tip read it.
  void statusTextFollowsTheStatus()
  {
    const QString video = Start();
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({video});
    QCOMPARE(page.QueueRows()->Row(0).sStatusText, DownloadQueueModel::StatusText(DownloadQueueModel::kWaiting));
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QCOMPARE(page.QueueRows()->Row(0).sStatusText, DownloadQueueModel::StatusText(DownloadQueueModel::kFound));
  }

  // Stop while 40 videos wait or run: every one is cancelled, the helpers
  // are ended, the work timer stops, and no late answer changes a row.
  void stopWhileFortyWaitOrRun()
  {
    // The requests answer only once the test releases them.
    const QString release = f->harness.path(QStringLiteral("release"));
    ScopedEnv hold("QUOROS_HOLD_GETBEST", release.toUtf8());
    QStringList videos;
    for (int i = 0; i < 40; ++i)
      videos << f->Video(QStringLiteral("Stop.%1.mkv").arg(i));
    const QString sentinel = f->Video(QStringLiteral("Sentinel.mkv"));
    f->WriteCatalogue(videos + QStringList{sentinel});
    QVERIFY(f->SignOn());
    cntDownload &page = f->Page();
    page.tmrProcessGetInfo()->setInterval(10);  // the shortest request delay the preferences offer
    page.lbxFileDrop_DropObject(videos);
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 32, f->kWaitMs);
    QCOMPARE(f->Status(39), qint64(DownloadQueueModel::kQueued));
    QVERIFY(page.tmrProcessGetInfo()->isActive());
    page.StopAll();
    QVERIFY(!page.tmrProcessGetInfo()->isActive());
    QCOMPARE(page.DownloadJobs()->Running(), 0);
    for (int row = 0; row < 40; ++row)
      QCOMPARE(f->Status(row), qint64(DownloadQueueModel::kCancelled));
    // Released now, a stopped request would answer at once; none does.
    Release(release);
    page.lbxFileDrop_DropObject({sentinel});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(40), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    for (int row = 0; row < 40; ++row)
      QCOMPARE(f->Status(row), qint64(DownloadQueueModel::kCancelled));
    QCOMPARE(page.oSubList.size(), qsizetype(2));
    QTRY_VERIFY_WITH_TIMEOUT(!page.tmrProcessGetInfo()->isActive(), f->kWaitMs);
  }

  // A row reloaded while its request runs is claimed by the new request's
  // answer only; the earlier answer and a removed row's answer claim no row
  // but still add their candidates and saves.
  void reloadAndRemoveDuringRequest()
  {
    // The requests answer only once the test releases them.
    const QString release = f->harness.path(QStringLiteral("release"));
    ScopedEnv hold("QUOROS_HOLD_GETBEST", release.toUtf8());
    const QString first = f->Video(QStringLiteral("Reload.mkv"));
    const QString second = f->Video(QStringLiteral("Removed.mkv"));
    f->WriteCatalogue({first, second});
    QVERIFY(f->SignOn());
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({first, second});
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 2, f->kWaitMs);
    page.lbxFileDrop()->SetListIndex(0);
    page.ReloadItem(0);
    QCOMPARE(f->Status(0), qint64(DownloadQueueModel::kWaiting));
    // Every run has a process id once its process has started.
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->RunningPids().size(), page.DownloadJobs()->Running(), f->kWaitMs);
    const qint64 newPid = page.DownloadJobs()->RunningPids().last();
    page.RemoveFileDropItem(second);
    QCOMPARE(page.QueueRows()->Count(), 1);
    Release(release);
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QCOMPARE(page.QueueRows()->Row(0).sRunId, QString::number(newPid));
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 0, f->kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page.tmrProcessGetInfo()->isActive(), f->kWaitMs);
    // Three runs, two candidates and one saved file each.
    QTRY_COMPARE_WITH_TIMEOUT(page.oSubList.size(), qsizetype(6), f->kWaitMs);
    QCOMPARE(page.iSubsSaved, qint64(3));
    const auto ofNewRun = std::count_if(page.oSubList.cbegin(), page.oSubList.cend(),
                                        [&](const auto &sub) { return sub->sShellId == QString::number(newPid); });
    QCOMPARE(ofNewRun, 2);
    QCOMPARE(page.QueueRows()->Count(), 1);
    QCOMPARE(page.QueueRows()->Row(0).sRunId, QString::number(newPid));
    QCOMPARE(page.SubsFoundRows()->Count(), 2);
  }

  // A video whose name is not valid UTF-8 arrives with its bad bytes
  // replaced and cannot be opened: the status bar names it instead of the
  // file being dropped without a word.
  void nameThatIsNotTextIsReported()
  {
    const QByteArray raw = QFile::encodeName(f->harness.path(QStringLiteral("Bad"))) + "\xff" "Name.mkv";
    {
      FILE *made = std::fopen(raw.constData(), "w");
      QVERIFY(made);
      std::fclose(made);
    }
    RecordingPageHost host;
    cntDownload &page = f->Page();
    page.AttachHost(&host);
    page.lbxFileDrop_DropObject({QFile::decodeName(raw)});
    QCOMPARE(page.QueueRows()->Count(), 0);
    QCOMPARE(host.statusTexts.size(), 1);
    QVERIFY2(host.statusTexts.first().contains(QStringLiteral("Name.mkv")), qPrintable(host.statusTexts.first()));
    std::remove(raw.constData());  // Qt cannot name it to remove it with its folder
  }

  // The hidden "Video Debug Info" item is listed only while Alt is held, and
  // asks the window for the video debug information of the row's video.
  void videoDebugInfoOnlyWithAlt_data()
  {
    QTest::addColumn<bool>("alt");
    QTest::addColumn<bool>("gone");  // the video deleted while the menu is open
    QTest::newRow("Alt held") << true << false;
    QTest::newRow("no Alt") << false << false;
    QTest::newRow("Alt held, video deleted meanwhile") << true << true;
  }

  void videoDebugInfoOnlyWithAlt()
  {
    QFETCH(bool, alt);
    QFETCH(bool, gone);
    const QString video = f->Video(QStringLiteral("Film.2001.mkv"));
    RecordingPageHost host;
    cntDownload &page = f->Page();
    page.AttachHost(&host);
    page.lbxFileDrop_DropObject({video});
    QCOMPARE(page.QueueRows()->Count(), 1);
    QStringList items;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
      auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      if (!menu)
        return;
      poll.stop();
      QAction *debugInfo = nullptr;
      for (QAction *action : menu->actions()) {
        items << action->text();
        if (action->text() == QLatin1String("Video Debug Info"))
          debugInfo = action;
      }
      if (debugInfo) {
        if (gone)
          QFile::remove(video);
        menu->setActiveAction(debugInfo);
        QTest::keyClick(menu, Qt::Key_Return);
      } else {
        menu->close();
      }
    });
    poll.start(10);
    page.ExecQueueMenu(0, QPoint(20, 20), alt);
    QVERIFY(!items.isEmpty());
    QCOMPARE(items.contains(QStringLiteral("Video Debug Info")), alt);
    QCOMPARE(host.videoDebugInfos, alt && !gone ? QStringList{video} : QStringList{});
  }

  // For a video that no player opens, the queue's menu has no Play item and
  // shows the separators before and after its place, one below the other.
  void queueMenuShowsBothSeparators()
  {
    Platform::setDefaultApplication(std::make_unique<DefaultApplicationFake>());
    const QString video = f->Video(QStringLiteral("Film.2001.mkv"));
    cntDownload &page = f->Page();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(page.QueueRows()->Count(), 1, f->kWaitMs);
    ListBox *list = page.lbxFileDrop();
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    QStringList shown;  // "-" for a separator that takes room
    OnNextPopupMenu([&] { QTest::mousePress(list->viewport(), Qt::RightButton, {}, at); },
                    [&shown](QMenu *menu) {
                      for (const QAction *action : menu->actions()) {
                        if (!action->isSeparator())
                          shown << action->text().section(QLatin1Char('\t'), 0, 0);
                        else if (menu->actionGeometry(const_cast<QAction *>(action)).height() > 0)
                          shown << QStringLiteral("-");
                      }
                      menu->close();
                    });
    QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
    QCOMPARE(shown.mid(2, 3), (QStringList{"-", "-", Loc::kGenReloadItem()}));
  }

  // Opened by a right click on a result, the found list's menu shows beside
  // its Sync and Quick Look items the keys that do the same.
  void foundListMenuNamesItsKeys()
  {
    const QString video = Start();
    cntDownload &page = f->Page();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, f->kWaitMs);
    // The best match is saved at once, the other candidate is not.
    QTRY_VERIFY_WITH_TIMEOUT(page.SubsFoundRows()->Row(0).sMarks.contains(QLatin1String("GREEN")), f->kWaitMs);
    ListBox *list = page.lbxSubsFound();
    const auto itemsOf = [list](int row) {
      const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
      const QStringList items = PopupMenuTexts([&] { QTest::mousePress(list->viewport(), Qt::RightButton, {}, at); });
      QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at);
      return items;
    };
    const QString quickLook = Loc::kQuickLook() + QStringLiteral("\tSpace");
    QCOMPARE(itemsOf(0), (QStringList{Loc::kGenOpenIn() + ' ' + Loc::kTitleSynchronizeSubtitles() + "\tCtrl+s",
                                      Loc::kGenShowInFinder() + "...", quickLook}));
    QCOMPARE(itemsOf(1), (QStringList{Loc::kGenSaveSubtitle(), quickLook}));
  }

  // Once the window closes no refresh of the page may run, since one could
  // even drop a row whose video vanished: the pending ones are cancelled, and
  // a record or poster that arrives later schedules none.
  void closingCancelsEveryPendingRefresh()
  {
    cntDownload &page = f->Page();
    page.iLbxFileDropListIdx = 0;  // a row is selected whose cover is not shown
    page.bCoverShown = false;
    TitleCaches::instance()->AnnounceMetaData(QStringLiteral("0133093"));
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntDownload::UpdMetaData), 1);
    SingleActionTimer::CallLater(10, &page, &cntDownload::UpdSubsFound, QVariant(true));
    page.CancelPendingUpdates();
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntDownload::UpdMetaData), 0);
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntDownload::UpdSubsFound), 0);
    Globals::bGlbIsClosing = true;
    TitleCaches::instance()->AnnounceMetaData(QStringLiteral("0133093"));
    TitleCaches::instance()->AnnounceCoverArt(QStringLiteral("https://img.test/late.jpg"));
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntDownload::UpdMetaData), 0);
    Globals::bGlbIsClosing = false;
  }

  // A queue emptied while its request runs leaves no work timer ticking and
  // the status bar without its wheel and Stop. The removed row's answer
  // changes no row, but its candidates, its saved file and the quota it
  // reports still count.
  void workTimerStopsOnceNothingWaitsOrRuns()
  {
    // The requests answer only once the test releases them.
    const QString release = f->harness.path(QStringLiteral("release"));
    ScopedEnv hold("QUOROS_HOLD_GETBEST", release.toUtf8());
    const QString video = Start();
    Globals::iGlbDownlQuota = 1000000;
    cntDownload &page = f->Page();
    PageStatusBarHost host(&page);
    page.AttachHost(&host);
    // No tick until the answer is in, so that the pass after it is seen alone.
    page.tmrProcessGetInfo()->setInterval(600000);
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 1, f->kWaitMs);
    QVERIFY(page.tmrProcessGetInfo()->isActive());
    QVERIFY(host.ShowsBusy());
    page.RemoveFileDropItem();
    QCOMPARE(page.QueueRows()->Count(), 0);
    Release(release);
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 0, f->kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.oSubList.size(), qsizetype(2), f->kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(SingleActionTimer::PendingCalls(&host.bar, &cntStatusBar::Update), 0, f->kWaitMs);
    QCOMPARE(page.iSubsSaved, qint64(1));
    QVERIFY(Globals::iGlbDownlQuota < 1000000);
    QCOMPARE(page.QueueRows()->Count(), 0);
    QCOMPARE(page.SubsFoundRows()->Count(), 0);
    QVERIFY(host.bar.Text().sStatusBarText.contains(QStringLiteral("Subtitles Found: 2 - Saved: 1")));
    // The timer still runs; its next tick finds nothing to do.
    QVERIFY(page.tmrProcessGetInfo()->isActive());
    QVERIFY(host.ShowsBusy());
    page.tmrProcessGetInfo()->setInterval(10);
    QTRY_VERIFY_WITH_TIMEOUT(!page.tmrProcessGetInfo()->isActive(), f->kWaitMs);
    QVERIFY(!host.bar.whlStatus()->isVisible());
    QVERIFY(!host.bar.cvsBtnStop()->isVisible());
  }

  // Queued videos are sent one a tick of the work timer, top to bottom, so
  // that the request delay of the preferences paces them.
  void queuedRowsGoOneATick()
  {
    const QString release = f->harness.path(QStringLiteral("release"));
    ScopedEnv hold("QUOROS_HOLD_GETBEST", release.toUtf8());
    QStringList videos;
    for (int i = 0; i < 5; ++i)
      videos << f->Video(QStringLiteral("Paced.%1.mkv").arg(i));
    f->WriteCatalogue(videos);
    QVERIFY(f->SignOn());
    cntDownload &page = f->Page();
    constexpr int kDelayMs = 200;
    page.tmrProcessGetInfo()->setInterval(kDelayMs);
    QStringList seen;
    // Counted in the timer's own ticks, not in milliseconds: on a busy
    // machine one tick may be handled late and the next on time. The count
    // goes up before the page's handler runs for that tick.
    TickCounter ticks;
    page.tmrProcessGetInfo()->installEventFilter(&ticks);
    QList<int> startedAtTick;
    connect(page.DownloadJobs(), &JobQueue::Started, this, [&] {
      seen << Statuses(*page.QueueRows());
      startedAtTick << ticks.n;
    });
    page.lbxFileDrop_DropObject(videos);
    QCOMPARE(Statuses(*page.QueueRows()), QStringLiteral("30,0,0,0,0"));
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 5, f->kWaitMs);
    QCOMPARE(seen, (QStringList{"30,0,0,0,0", "30,30,0,0,0", "30,30,30,0,0", "30,30,30,30,0", "30,30,30,30,30"}));
    for (int i = 1; i < startedAtTick.size(); ++i)
      QVERIFY2(startedAtTick.at(i) > startedAtTick.at(i - 1), qPrintable(QString::number(startedAtTick.at(i))));
    Release(release);
  }

  // Signed off, a pass starts nothing and leaves the timer and the status
  // bar alone; the pass run once signed on sends the first row.
  void signedOffPassChangesNothing()
  {
    const QString video = f->Video(QStringLiteral("Film.2001.mkv"));
    f->WriteCatalogue({video});
    QuorosFixture::ResetSession();
    cntDownload &page = f->Page();
    PageStatusBarHost host(&page);
    page.AttachHost(&host);
    page.fnChooseVideos = [](const QString &, const QString &) { return QStringList(); };
    page.lbxFileDrop_DropObject({video});
    page.AddMediaDialog();  // cancelled: a pass all the same
    QCOMPARE(f->Status(0), qint64(DownloadQueueModel::kQueued));
    QCOMPARE(page.DownloadJobs()->Running(), 0);
    QVERIFY(!page.tmrProcessGetInfo()->isActive());
    QVERIFY(!host.ShowsBusy());
    QVERIFY(f->SignOn());
    page.ProcFileDrop();  // as the main window does once signed on
    QVERIFY(f->Status(0) != DownloadQueueModel::kQueued);
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
  }

  // A new video in a watched folder is queued at the second scan that sees
  // it at the same length; one with a subtitle beside it, a short one and a
  // link looping back to the folder change nothing.
  void watchedFolderQueuesNewVideo()
  {
    const auto switchedOff = qScopeGuard([] { Globals::bGlbWatchFoldersEnable = false; });
    const QString folder = f->harness.path(QStringLiteral("watched"));
    QDir().mkpath(folder + QStringLiteral("/inner"));
    QVERIFY(QFile::link(folder, folder + QStringLiteral("/inner/loop")));
    const QString video = f->Video(QStringLiteral("watched/inner/New.Film.mkv"));
    f->Video(QStringLiteral("watched/Subbed.mkv"));
    f->harness.writeFile(folder + QStringLiteral("/Subbed.en.srt"), "1\n");
    f->Video(QStringLiteral("watched/Short.mkv"), 10240000);
    f->WriteCatalogue({video});
    QVERIFY(f->SignOn());
    cntDownload &page = f->Page();
    page.sPrefWatchFolders = {folder};
    WatchTicks ticks(page);
    Globals::bGlbWatchFoldersEnable = true;
    QTRY_COMPARE_WITH_TIMEOUT(page.QueueRows()->Count(), 1, f->kWaitMs);
    QCOMPARE(page.QueueRows()->Row(0).sPath, video);
    // The first scan only noted its length.
    QVERIFY(ticks.oQueuedAtScan.size() >= 2);
    QCOMPARE(ticks.oQueuedAtScan.at(0), 0);
    QCOMPARE(ticks.oQueuedAtScan.at(1), 0);
    QStringList done = page.sWatchfolderDone;
    done.sort();
    QCOMPARE(done, QStringList() << folder + QStringLiteral("/Short.mkv") << video);
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    const int scans = ticks.iScans;
    QTRY_VERIFY_WITH_TIMEOUT(ticks.iScans >= scans + 2, f->kWaitMs);
    QCOMPARE(page.QueueRows()->Count(), 1);
  }

  void watchedFolderScanMeetsTheUsersChange_data()
  {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("done");  // the video counts as handed over
    QTest::newRow("watched folders switched off") << "off" << false;
    QTest::newRow("the folder no longer watched") << "removed" << false;
    QTest::newRow("Clear All") << "clear" << true;
    QTest::newRow("a drop still being taken") << "drop" << true;
  }

  // What the user changes while a scan runs holds when its result comes
  // back: a video of a folder no longer watched, or found with watched
  // folders switched off, is not queued and waits for a later scan; after
  // Clear All the queue stays empty and the video counts as handed over.
  void watchedFolderScanMeetsTheUsersChange()
  {
    QFETCH(QString, change);
    QFETCH(bool, done);
    const auto switchedOff = qScopeGuard([] { Globals::bGlbWatchFoldersEnable = false; });
    const QString folder = f->harness.path(QStringLiteral("watched"));
    const QString video = f->Video(QStringLiteral("watched/New.Film.mkv"));
    QStringList dropped;
    for (int i = 0; change == QLatin1String("drop") && i < 6; ++i)
      dropped << f->Video(QStringLiteral("dropped/Dropped.%1.mkv").arg(i));
    f->WriteCatalogue({video});
    QVERIFY(f->SignOn());
    cntDownload &page = f->Page();
    page.sPrefWatchFolders = {f->harness.path(QStringLiteral("elsewhere")), folder};
    WatchTicks ticks(page);
    // The first scan notes the video's length; while the second, which
    // would queue it, runs, the user makes the change.
    ticks.fnOnScan = [&](int scan) {
      if (scan != 2)
        return;
      if (change == QLatin1String("off"))
        Globals::bGlbWatchFoldersEnable = false;
      else if (change == QLatin1String("removed"))
        page.sPrefWatchFolders.removeLast();
      else if (change == QLatin1String("clear"))
        page.ClearAll();
      else if (change == QLatin1String("drop")) {
        page.SetDropSliceSteps(1);
        page.lbxFileDrop_DropObject(dropped);
      }
    };
    Globals::bGlbWatchFoldersEnable = true;
    if (change == QLatin1String("drop")) {
      // The scan's video comes after the drop's, and the heading counts all.
      QTRY_COMPARE_WITH_TIMEOUT(page.QueueRows()->Count(), 7, f->kWaitMs);
      QCOMPARE(page.QueueRows()->Row(6).sPath, video);
      QCOMPARE(page.QueueRows()->Heading(0), QStringLiteral("Video Files (7)"));
      QVERIFY(page.sWatchfolderDone.contains(video));
      return;
    }
    // Once the change's scan is in, and two ticks later, the video is still
    // not queued.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.iScans >= 2 && page.tmrWatchFolders()->isActive(), f->kWaitMs);
    const int tick = ticks.iTicks;
    QTRY_VERIFY_WITH_TIMEOUT(ticks.iTicks >= tick + 2, f->kWaitMs);
    QCOMPARE(page.QueueRows()->Count(), 0);
    QCOMPARE(page.sWatchfolderDone.contains(video), done);
    // Watched again, a later scan queues it unless it was handed over.
    page.sPrefWatchFolders = {folder};
    Globals::bGlbWatchFoldersEnable = true;
    const int scans = ticks.iScans;
    if (!done)
      QTRY_COMPARE_WITH_TIMEOUT(page.QueueRows()->Count(), 1, f->kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.iScans >= scans + 2, f->kWaitMs);
    QCOMPARE(page.QueueRows()->Count(), done ? 0 : 1);
  }

  // The metadata cap counts every page's requests, and a pass sends one
  // waiting title even at the cap: of three waiting, all go when nothing
  // else runs, two when another page runs 30, one when it runs 32.
  void metadataCapCountsEveryPage_data()
  {
    QTest::addColumn<int>("elsewhere");
    QTest::addColumn<int>("sent");
    QTest::newRow("none elsewhere") << 0 << 3;
    QTest::newRow("the second reaches the cap") << 30 << 2;
    QTest::newRow("one even at the cap") << 32 << 1;
  }
  void metadataCapCountsEveryPage()
  {
    QFETCH(int, elsewhere);
    QFETCH(int, sent);
    Globals::bGlbVcConnected = true;
    MetadataElsewhere others(elsewhere);
    QCOMPARE(others.Running(), elsewhere);
    auto *launcher = new FakeHelperLauncher;
    cntDownload page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    page.FillFileDrop(f->Video(QStringLiteral("Film.2001.mkv")));
    for (const char *id : {"0000011", "0000012", "0000013"})
      page.dicMetaRequestsQ.insert(QString::fromLatin1(id), false);
    page.ProcFileDrop();
    QCOMPARE(page.MetaJobs()->Running(), sent);
    QCOMPARE(page.dicMetaRequestsQ.keys(true).size(), sent);
    QVERIFY(page.tmrProcessGetInfo()->isActive());
  }

  void queueTakesOnlyVideos_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("queued");
    QTest::newRow("at the lower limit") << "Limit.mkv" << qint64(10240000) << false;
    QTest::newRow("one byte more") << "Limit.mkv" << qint64(10240001) << true;
    QTest::newRow("hidden video") << ".Hidden.mkv" << qint64(12000000) << false;
    QTest::newRow("in a hidden folder") << ".private/Film.mp4" << qint64(12000000) << true;
    QTest::newRow("subtitle") << "Film.srt" << qint64(12000000) << false;
    QTest::newRow("picture") << "Film.png" << qint64(12000000) << false;
    QTest::newRow("no registered type") << "Film.txt" << qint64(12000000) << false;
  }
  // A dropped folder is walked; the queue keeps videos larger than
  // 10,240,000 bytes whose names do not begin with a dot, once each.
  void queueTakesOnlyVideos()
  {
    QFETCH(QString, name);
    QFETCH(qint64, size);
    QFETCH(bool, queued);
    const QString file = f->Video(QStringLiteral("drop/") + name, size);
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({f->harness.path(QStringLiteral("drop")), file});
    QCOMPARE(page.QueueRows()->Count(), queued ? 1 : 0);
    QCOMPARE(page.cvsDropMediaHere()->isVisibleTo(&page), !queued);
    QCOMPARE(page.QueueRows()->Heading(0), QStringLiteral("Video Files (%1)").arg(queued ? 1 : 0));
    if (queued) {
      QCOMPARE(page.dicDupCheck().keys(), QStringList{file});
      page.RemoveFileDropItem();
      QCOMPARE(page.QueueRows()->Count(), 0);
      QVERIFY(page.dicDupCheck().isEmpty());
    }
  }

  // A drop of many videos reaches the list as one insertion, not one per
  // video (each costs the view a layout pass on the main thread); a video
  // given twice is queued once and the last one given at the top is selected.
  void dropReachesTheListInOnePiece()
  {
    QStringList dropped;
    for (int i = 0; i < 6; ++i)
      dropped << f->Video(QStringLiteral("many/Film.%1.mkv").arg(i));
    const QString loose = f->Video(QStringLiteral("Loose.mkv"));
    cntDownload &page = f->Page();
    QSignalSpy inserted(page.QueueRows(), &QAbstractItemModel::rowsInserted);
    page.lbxFileDrop_DropObject({f->harness.path(QStringLiteral("many")), dropped.first(), loose});
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(page.QueueRows()->Count(), 7);
    QCOMPARE(page.dicDupCheck().size(), 7);
    QCOMPARE(page.QueueRows()->Row(page.lbxFileDrop()->ListIndex()).sPath, loose);
    QCOMPARE(page.QueueRows()->Heading(0), QStringLiteral("Video Files (7)"));
  }

  // A drop is taken in slices over turns of the event loop: the first slice
  // is queued at once, the others follow, and the list ends as a drop taken
  // in one piece leaves it. No request starts and the heading keeps its
  // text until the whole drop is listed.
  void largeDropIsTakenInSlices()
  {
    QStringList dropped;
    for (int i = 0; i < 6; ++i)
      dropped << f->Video(QStringLiteral("many/Film.%1.mkv").arg(i));
    const QString loose = f->Video(QStringLiteral("Loose.mkv"));
    f->WriteCatalogue(dropped + QStringList{loose});
    QVERIFY(f->SignOn());
    cntDownload &page = f->Page();
    page.SetDropSliceSteps(2);
    page.tmrProcessGetInfo()->setInterval(1);
    page.tmrProcessGetInfo()->start();  // ticking from earlier work
    // The rows listed, and whether the drop was still taken, at each start.
    QStringList starts;
    connect(page.DownloadJobs(), &JobQueue::Started, this, [&] {
      starts << QStringLiteral("%1 %2").arg(page.QueueRows()->Count()).arg(page.IsTakingDrop() ? "taking" : "listed");
    });
    QSignalSpy inserted(page.QueueRows(), &QAbstractItemModel::rowsInserted);
    const QString heading = page.QueueRows()->Heading(0);
    page.lbxFileDrop_DropObject({f->harness.path(QStringLiteral("many")), dropped.first(), loose});
    QVERIFY(page.IsTakingDrop());
    QVERIFY(page.QueueRows()->Count() > 0 && page.QueueRows()->Count() < 7);
    page.ApplyWatchScan({}, 0);  // a watched-folder scan that ends meanwhile refreshes the headings
    QCOMPARE(page.QueueRows()->Heading(0), heading);
    QTRY_VERIFY_WITH_TIMEOUT(!page.IsTakingDrop(), f->kWaitMs);
    QVERIFY(inserted.count() > 1);
    QCOMPARE(page.QueueRows()->Count(), 7);
    QCOMPARE(page.QueueRows()->Row(page.lbxFileDrop()->ListIndex()).sPath, loose);
    QCOMPARE(page.QueueRows()->Heading(0), QStringLiteral("Video Files (7)"));
    QTRY_VERIFY_WITH_TIMEOUT(!starts.isEmpty(), f->kWaitMs);
    QCOMPARE(starts.first(), QStringLiteral("7 listed"));
  }

  // The import counts every entry of a folder it walks, its folders too,
  // and every file given at the top; the heading shows that count.
  void importCountsEveryEntry()
  {
    f->Video(QStringLiteral("tree/a/One.mkv"));
    QVERIFY(QDir().mkpath(f->harness.path(QStringLiteral("tree/b"))));
    f->harness.writeFile(f->harness.path(QStringLiteral("tree/c.txt")), "x");
    const QString loose = f->Video(QStringLiteral("Loose.mkv"));
    cntDownload &page = f->Page();
    page.SetDropSliceSteps(5);  // the folder's walk; the loose video follows
    QStringList headings;
    connect(page.QueueRows(), &QAbstractItemModel::headerDataChanged, this,
            [&] { headings << page.QueueRows()->Heading(0); });
    page.lbxFileDrop_DropObject({f->harness.path(QStringLiteral("tree")), loose});
    QVERIFY(page.IsTakingDrop());
    // a, a/One.mkv, b and c.txt; the dropped folder itself is not counted.
    QCOMPARE(page.iStatusImportCnt, qint64(4));
    page.dStatusImportMs = ImportProgress::NowUs() - 1000000;  // the heading is due at the next entry
    QTRY_VERIFY_WITH_TIMEOUT(!page.IsTakingDrop(), f->kWaitMs);
    QVERIFY2(headings.contains(QStringLiteral("Scanning Files (5)")), qPrintable(headings.join(QLatin1Char('|'))));
    QCOMPARE(page.QueueRows()->Heading(0), QStringLiteral("Video Files (2)"));
    QCOMPARE(page.iStatusImportCnt, qint64(0));
  }

  // Clear All while a drop is being taken ends the drop: what it had still to
  // give never reaches the list, not even behind the next drop.
  void clearAllEndsADrop()
  {
    for (int i = 0; i < 4; ++i)
      f->Video(QStringLiteral("first/Film.%1.mkv").arg(i));
    const QString second = f->Video(QStringLiteral("second/Other.mkv"));
    cntDownload &page = f->Page();
    page.SetDropSliceSteps(1);
    page.lbxFileDrop_DropObject({f->harness.path(QStringLiteral("first"))});
    QVERIFY(page.IsTakingDrop());
    page.ClearAll();
    QVERIFY(!page.IsTakingDrop());
    page.lbxFileDrop_DropObject({f->harness.path(QStringLiteral("second"))});
    QTRY_VERIFY_WITH_TIMEOUT(!page.IsTakingDrop(), f->kWaitMs);
    QCOMPARE(page.QueueRows()->Count(), 1);
    QCOMPARE(page.QueueRows()->Row(0).sPath, second);
  }

  // Clear All during a running request ends it, empties both lists and the
  // candidates, and its answer never comes back.
  void clearAllDuringRequest()
  {
    // The requests answer only once the test releases them.
    const QString release = f->harness.path(QStringLiteral("release"));
    ScopedEnv hold("QUOROS_HOLD_GETBEST", release.toUtf8());
    const QString video = Start();
    cntDownload &page = f->Page();
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(page.DownloadJobs()->Running(), 1, f->kWaitMs);
    page.ClearAll();
    Release(release);
    QCOMPARE(page.QueueRows()->Count(), 0);
    QCOMPARE(page.DownloadJobs()->Running(), 0);
    QVERIFY(page.cvsDropMediaHere()->isVisibleTo(&page));
    page.lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(f->Status(0), qint64(DownloadQueueModel::kFound), f->kWaitMs);
    QCOMPARE(page.oSubList.size(), qsizetype(2));
    QCOMPARE(page.oSubList.first()->iId, qint64(1));
  }
};

QUOR_TEST_MAIN(tst_DownloadPanel)
#include "tst_DownloadPanel.moc"
