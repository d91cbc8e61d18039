// The Search page against the stand-in service helper (argument vectors
// recorded) and, for the queue rules, against the fake launcher: an id
// listed and a result saved, the id rules and their faults mended, the
// metadata queue's limit, Clear All and Stop during slow requests.
#include "common/TestMain.h"
#include "common/QuorosFixture.h"
#include "common/RecordingPageHost.h"
#include "common/FakeFeaturePanel.h"
#include "common/DebugLogEntries.h"
#include "common/LocalHttpServer.h"
#include "tools/QuorosHarness.h"
#include "mock/FakeHelperLauncher.h"

#include "addtotv/cntAddToTV.h"
#include "search/cntSearch.h"
#include "title/SuggestionListModel.h"
#include "title/TitleSuggestionList.h"

#include "helpers/DebugLog.h"
#include "jobs/JobQueue.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "util/SingleActionTimer.h"
#include "controls/KxSplitter.h"
#include "controls/ListBox.h"
#include "pages/PanelRegistry.h"
#include "found/SubsFoundModel.h"
#include "controls/KxMouseTip.h"
#include "i18n/Loc.h"
#include "state/records/structSubList.h"
#include "title/frmSubsPreview.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTimer>
#include <QWheelEvent>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QMainWindow>
#include <QMimeData>
#include <QSet>
#include <QMenu>
#include <QMouseEvent>

namespace {

using TestSupport::kWaitMs;

// Drags the files over the widget and drops them there, as the window
// system delivers a drag: false when the widget refuses the drag, and then
// nothing is dropped.
bool DropOn(QWidget *target, const QStringList &files)
{
  QMimeData mime;
  QList<QUrl> urls;
  for (const QString &file : files)
    urls << QUrl::fromLocalFile(file);
  mime.setUrls(urls);
  const QPoint middle = target->rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDragMoveEvent move(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &move);
  if (!enter.isAccepted() || !move.isAccepted()) {
    QDragLeaveEvent leave;
    QApplication::sendEvent(target, &leave);
    return false;
  }
  QDropEvent drop(QPointF(middle), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

void Release(const QString &file)
{
  QFile released(file);
  QVERIFY(released.open(QIODevice::WriteOnly));
}

} // namespace

class tst_SearchPanel : public QObject
{
  Q_OBJECT

  std::unique_ptr<QuorosFixture> m_quoros;
  QuorosHarness::Fixture m_harness;

  // The catalogue: two subtitles of The Matrix (one English best match, one
  // German), none of the series.
  void WriteCatalogue(const QStringList &hashes = {})
  {
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    const QJsonObject catalogue{
      {"anonymousQuota", 5000},
      {"titles", QJsonArray{matrix}},
      {"subtitles",
       QJsonArray{QuorosHarness::subtitle("9001", "0133093", "eng", hashes, QuorosHarness::srt({"Hello there."}), 900),
                  QuorosHarness::subtitle("9002", "0133093", "ger", hashes, QuorosHarness::srt({"Guten Tag."}), 40)}}};
    m_harness.writeCatalogue(catalogue);
    qputenv("QUOROS_CATALOGUE", m_harness.cataloguePath().toUtf8());
    qputenv("QUOROS_STATE", m_harness.path(QStringLiteral("state.json")).toUtf8());
  }

private slots:
  void init()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    Globals::bGlbOverWrite = true;
    Globals::bGlbIncludeLangCode = false;
    Globals::sGlbSearchLangs = {QStringLiteral("eng"), QStringLiteral("ger")};
    Globals::dicGlbMetaData.clear();
    m_quoros = std::make_unique<QuorosFixture>();
    WriteCatalogue();
  }

  void cleanup()
  {
    qunsetenv("QUOROS_HOLD_LIST");
    qunsetenv("QUOROS_HOLD_META");
    Globals::bGlbIsClosing = false;
    m_quoros.reset();
  }

  // A typed id lists its results once the field settles, with their marks;
  // Return saves the selected one where the Save dialog says, under any name.
  void typedIdIsListedAndSaved()
  {
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, kWaitMs);
    const QList<QStringList> lists = QuorosFixture::RequestsOf("list", m_quoros->Requests());
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first().mid(0, 3), (QStringList{"list", "-i", "0133093"}));
    QVERIFY(page.SubsFoundRows()->Row(0).sMarks.contains(QLatin1String("YELLOW")));
    QCOMPARE(page.SubsFoundRows()->Heading(0), QStringLiteral("Subtitles Found (2)"));

    const QString target = m_harness.path(QStringLiteral("a \"quoted\" $(name) -o.srt"));
    QString offered;
    page.fnChooseSavePath = [&](const QString &, const QString &suggested) {
      offered = suggested;
      return target;
    };
    // The fresh listing starts on its first result: Return saves it.
    QTRY_COMPARE_WITH_TIMEOUT(page.lbxSubsFound()->ListIndex(), 0, kWaitMs);
    QTest::keyClick(page.lbxSubsFound(), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(page.SubsFoundRows()->Row(0).sMarks.contains(QLatin1String("GREEN")), kWaitMs);
    QVERIFY(QFile::exists(target));
    QCOMPARE(page.iSubsSaved, 1);
    const QStringList get = QuorosFixture::RequestsOf("get", m_quoros->Requests()).value(0);
    QCOMPARE(get.value(2), target);
    QCOMPARE(get.value(4), offered);
    QCOMPARE(offered, page.Result(page.SubsFoundRows()->Row(0).iId)->sMovieReleaseName + ".srt");
  }

  // A save whose path holds the delimiter or a line end, answered in another
  // helper's form of that path, is still the save asked for: the result
  // shows saved to the path chosen.
  void savedPathInAnotherForm_data()
  {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::newRow("spaced delimiter") << "spaced" << "Odd{|}Movie.srt";
    QTest::newRow("dropped delimiter") << "dropped" << "Odd{|}Movie.srt";
    QTest::newRow("spaced line feed") << "spaced" << "Odd\nMovie.srt";
    QTest::newRow("dropped line feed") << "dropped" << "Odd\nMovie.srt";
  }

  void savedPathInAnotherForm()
  {
    QFETCH(QString, form);
    QFETCH(QString, name);
    qputenv("QUOROS_FIELD_FORM", form.toUtf8());
    auto ours = qScopeGuard([] { qunsetenv("QUOROS_FIELD_FORM"); });
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.lbxSubsFound()->ListIndex(), 0, kWaitMs);
    const QString target = m_harness.path(name);
    page.fnChooseSavePath = [&](const QString &, const QString &) { return target; };
    QTest::keyClick(page.lbxSubsFound(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(QuorosFixture::RequestsOf("get", m_quoros->Requests()).size(), qsizetype(1), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(page.SubsFoundRows()->Row(0).sMarks.contains(QLatin1String("GREEN")), kWaitMs);
    QVERIFY(QFile::exists(target));
    QCOMPARE(page.Result(page.SubsFoundRows()->Row(0).iId)->sSaveFile, target);
    QCOMPARE(page.iSubsSaved, 1);
  }

  // An id whose results are already listed starts on its first result too.
  void listedIdSelectsItsFirstResult()
  {
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, kWaitMs);
    page.txtIMDb()->setText(QStringLiteral("0234215"));
    QCOMPARE(page.lbxSubsFound()->ListIndex(), -1);
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QCOMPARE(page.SubsFoundRows()->Count(), 2);
    QCOMPARE(page.lbxSubsFound()->ListIndex(), 0);
  }

  // Where the Save dialog starts: the Smart Search video's folder while the
  // field names it, else the folder last used, else the system's place for
  // downloads.
  void saveDialogStartsWhereItShould_data()
  {
    QTest::addColumn<QString>("lastFolder");  // "harness" for an existing one
    QTest::addColumn<bool>("dropVideo");
    QTest::addColumn<bool>("editField");
    QTest::addColumn<QString>("expected");  // "harness", "video" or "downloads"
    QTest::newRow("last folder") << "harness" << false << false << "harness";
    QTest::newRow("no last folder") << "" << false << false << "downloads";
    QTest::newRow("last folder gone") << "/nonexistent/folder" << false << false << "downloads";
    QTest::newRow("video named") << "harness" << true << false << "video";
    QTest::newRow("video's name edited") << "harness" << true << true << "harness";
  }

  void saveDialogStartsWhereItShould()
  {
    QFETCH(QString, lastFolder);
    QFETCH(bool, dropVideo);
    QFETCH(bool, editField);
    QFETCH(QString, expected);
    const QString video = m_harness.makeVideo(QStringLiteral("videos/movie.mkv"), 1000);
    const QString harness = QDir::toNativeSeparators(m_harness.path(QString()));
    Globals::sGlbLastOpenPath = lastFolder == QLatin1String("harness") ? harness : lastFolder;
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    auto sub = std::make_shared<structSubList>();
    sub->iId = 7;
    sub->sIdSubtitleFile = QStringLiteral("9001");
    sub->sMovieReleaseName = QStringLiteral("Movie.2010");
    page.oSubList << sub;
    if (dropVideo)
      QVERIFY(DropOn(page.txtFileNameGuess(), {video}));
    if (editField)
      page.txtFileNameGuess()->setText(QStringLiteral("movie.mk"));
    QString folder;
    page.fnChooseSavePath = [&](const QString &start, const QString &) {
      folder = start;
      return QString();
    };
    page.ShellLaunchGet(7);
    const QString want = expected == QLatin1String("video")     ? QFileInfo(video).absolutePath()
                         : expected == QLatin1String("harness") ? QDir(harness).absolutePath()
                                                                : QStandardPaths::writableLocation(
                                                                    QStandardPaths::DownloadLocation);
    QCOMPARE(QDir(folder).absolutePath(), QDir(want).absolutePath());
    Globals::sGlbLastOpenPath.clear();
  }

  // A name typed with double quotes is saved as typed, in the folder the
  // real Save dialog shows (which starts in the folder last used).
  void quotedNameIsSavedAsTyped()
  {
    QVERIFY(QuorosFixture::SignOn());
    const QString folder = m_harness.path(QStringLiteral("saved"));
    QVERIFY(QDir().mkpath(folder));
    Globals::sGlbLastOpenPath = QDir::toNativeSeparators(folder);
    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.lbxSubsFound()->ListIndex(), 0, kWaitMs);
    QString shownFolder;
    QTimer typer;
    connect(&typer, &QTimer::timeout, this, [&] {
      auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      auto *edit = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
      if (!edit)
        return;
      typer.stop();
      shownFolder = dialog->directory().absolutePath();
      edit->setText(QStringLiteral("a \"q\".srt"));
      QMetaObject::invokeMethod(dialog, "accept");
    });
    typer.start(20);
    page.ShellLaunchGet();
    QCOMPARE(shownFolder, QDir(folder).absolutePath());
    const QString saved = QDir(folder).filePath(QStringLiteral("a \"q\".srt"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saved), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.Result(page.SubsFoundRows()->Row(0).iId)->sSaveFile, saved, kWaitMs);
    Globals::sGlbLastOpenPath.clear();
  }

  // A failed save or search is told in the status bar: the helper's error,
  // a helper that crashed, said nothing or gave no record; none of them
  // shows as an empty result without a word. The debug log shows only what
  // the helper wrote: no entry for silence, never the run's own record.
  void failuresAreTold_data()
  {
    QTest::addColumn<QString>("script");  // the stand-in's body; empty for the real one
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("logged");  // the answer entry; empty for none
    QTest::newRow("crash") << "kill -SEGV $$" << "quoros stopped unexpectedly" << "";
    QTest::newRow("crash after a word") << "echo 'tag{|}half'; kill -SEGV $$" << "quoros stopped unexpectedly"
                                        << "tag{|}half";
    QTest::newRow("crash in mid-line") << "printf 'tag{|}half'; kill -SEGV $$" << "quoros stopped unexpectedly"
                                       << "tag{|}half";
    QTest::newRow("silent") << "exit 0" << "quoros ended without an answer" << "";
    QTest::newRow("blanks only") << "printf ' \\n\\n'" << "quoros ended without an answer" << "";
    QTest::newRow("garbage") << "echo 'not an answer'" << "cannot be read" << "not an answer";
    QTest::newRow("error") << "echo 'error{|}the service is out of order'" << "Error: the service is out of order"
                           << "error{|}the service is out of order";
  }

  void failuresAreTold()
  {
    QFETCH(QString, script);
    QFETCH(QString, told);
    QFETCH(QString, logged);
    DebugLog::Clear();
    DebugLog::SetOn(true);
    const QByteArray helpers = qgetenv("QUORLIGHT_HELPERS");
    const QString folder = m_harness.path(QStringLiteral("helpers"));
    QVERIFY(QDir().mkpath(folder));
    m_harness.writeFile(folder + QStringLiteral("/quoros"), ("#!/bin/sh\n" + script + "\n").toUtf8());
    QVERIFY(QFile::setPermissions(folder + QStringLiteral("/quoros"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("QUORLIGHT_HELPERS", folder.toUtf8());
    auto restore = qScopeGuard([&] { qputenv("QUORLIGHT_HELPERS", helpers); });
    RecordingPageHost host;
    cntSearch page;
    page.AttachHost(&host);
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_VERIFY_WITH_TIMEOUT(!host.statusTexts.isEmpty(), kWaitMs);
    QVERIFY2(host.statusTexts.last().contains(told, Qt::CaseInsensitive), qPrintable(host.statusTexts.last()));
    const QString log = DebugLog::Text();
    const std::optional<QString> entry =
      DebugLogEntries::AnswerOf(log, DebugLogEntries::RequestPid(log, QStringLiteral("quoros"), QStringLiteral("list")));
    QVERIFY2(DebugLogEntries::RequestPid(log, QStringLiteral("quoros"), QStringLiteral("list")) != 0, qPrintable(log));
    QCOMPARE(entry.value_or(QString()), logged);
    QCOMPARE(entry.has_value(), !logged.isEmpty());
    QVERIFY2(!log.contains(QLatin1String("Error Code 5")), qPrintable(log));
  }

  // A save that the helper refuses leaves the result unsaved and says why.
  void refusedSaveIsTold()
  {
    QVERIFY(QuorosFixture::SignOn());
    RecordingPageHost host;
    cntSearch page;
    page.AttachHost(&host);
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.lbxSubsFound()->ListIndex(), 0, kWaitMs);
    page.fnChooseSavePath = [&](const QString &, const QString &) {
      return m_harness.path(QStringLiteral("missing/folder/x.srt"));
    };
    page.ShellLaunchGet();
    QTRY_VERIFY_WITH_TIMEOUT(!host.statusTexts.isEmpty(), kWaitMs);
    QVERIFY2(host.statusTexts.last().contains(QLatin1String("cannot save")), qPrintable(host.statusTexts.join('|')));
    QVERIFY(page.Result(page.SubsFoundRows()->Row(0).iId)->sSaveFile.isEmpty());
    QCOMPARE(page.iSubsSaved, 0);
  }

  // Dragging the Search page's divider moves the Download page's with it.
  void dividerMovesTheDownloadPages()
  {
    cntSearch page(nullptr, std::make_unique<FakeHelperLauncher>());
    FakeFeaturePanel download(PanelRegistry::kDownload, nullptr);
    RecordingPageHost host;
    host.pages.insert(PanelRegistry::kDownload, &download);
    page.AttachHost(&host);
    page.show();
    download.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    KxSplitter *bar = page.cvsSplitter(4);
    KxSplitter *other = download.cvsSplitter(1);
    QVERIFY(bar && other);
    const int start = bar->x();
    const QPoint grip(bar->width() / 2, bar->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, grip, bar->mapToGlobal(grip), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    const QPoint moved = grip + QPoint(40, 0);
    QMouseEvent drag(QEvent::MouseMove, moved, bar->mapToGlobal(moved), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &drag);
    QCOMPARE(bar->x(), start + 40);
    QCOMPARE(other->x(), bar->x());
    page.AttachHost(nullptr);
  }

  // An 8-character id with a leading zero shows the results of its title.
  void leadingZeroIdShowsItsResults()
  {
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("00133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, kWaitMs);
    QCOMPARE(QuorosFixture::RequestsOf("list", m_quoros->Requests()).first().value(2), QStringLiteral("00133093"));
  }

  // A "list" before the first log-in is refused; its id is not marked as
  // answered, so entering it again after signing on lists it.
  void refusedListLeavesTheIdFree()
  {
    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(QuorosFixture::RequestsOf("list", m_quoros->Requests()).size(), 1, kWaitMs);
    // The id was marked when its request went out; the refusal, once its
    // answer is read, drops the mark.
    QTRY_VERIFY_WITH_TIMEOUT(!page.dicSubImdbsRequested.contains(QStringLiteral("0133093")), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.RunningHelpers(), 0, kWaitMs);
    QVERIFY(QuorosFixture::SignOn());
    page.txtIMDb()->setText(QString());
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, kWaitMs);
  }

  // A refused id drops the pending list; no "list" goes out for it.
  void refusedIdCancelsThePendingList_data()
  {
    QTest::addColumn<QString>("refused");
    QTest::newRow("six digits") << "013309";
    QTest::newRow("empty") << "";
    QTest::newRow("eight zeros") << "00000000";
  }

  void refusedIdCancelsThePendingList()
  {
    QFETCH(QString, refused);
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntSearch::LaunchList), 1);
    page.txtIMDb()->setText(refused);
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntSearch::LaunchList), 0);
    page.LaunchList();
    QVERIFY(launcher->RunWith(QStringLiteral("list")) == 0);
  }

  // The metadata queue sends at most 32 helpers at once, the page's search
  // helpers counted; once one ends, one more goes out.
  void metadataQueueKeepsItsLimit()
  {
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    Globals::bGlbVcConnected = true;
    for (int i = 0; i < 40; ++i)
      page.dicMetaRequestsQ.insert(QStringLiteral("09%1").arg(i, 5, 10, QLatin1Char('0')), false);
    page.tmrProcessGetInfo_Action();
    QTRY_COMPARE_WITH_TIMEOUT(page.MetaJobs()->Running(), cntSearch::kMetaLimit, kWaitMs);
    QCOMPARE(launcher->Runs().size(), cntSearch::kMetaLimit);
    launcher->Finish(launcher->Runs().first().iRun, "error{|}nothing found");
    page.tmrProcessGetInfo_Action();
    QTRY_COMPARE_WITH_TIMEOUT(launcher->Runs().size(), cntSearch::kMetaLimit + 1, kWaitMs);
    QCOMPARE(page.MetaJobs()->Running(), cntSearch::kMetaLimit);
  }

  // The limit counts every page's metadata requests: with 32 running, the
  // Add-to-TV page's included, and five titles waiting, a tick sends one and
  // stops; with 33 it sends none. With nothing left waiting, a tick keeps
  // the timer while the other page's requests run and stops it after them.
  void metadataLimitCountsEveryPage()
  {
    Globals::bGlbVcConnected = true;
    auto *theirs = new FakeHelperLauncher;
    cntAddToTV other(nullptr, std::unique_ptr<HelperLauncher>(theirs));
    for (int i = 0; i < 30; ++i)
      other.dicMetaRequestsQ.insert(QStringLiteral("08%1").arg(i, 5, 10, QLatin1Char('0')), false);
    other.ProcFileDrop();
    QCOMPARE(other.MetaJobs()->Running(), 30);

    auto *mine = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(mine));
    page.ShellLaunchGuessIt(QStringLiteral("the matrix"));
    page.ShellLaunchGuessIt(QStringLiteral("alien"));
    for (int i = 0; i < 5; ++i)
      page.dicMetaRequestsQ.insert(QStringLiteral("09%1").arg(i, 5, 10, QLatin1Char('0')), false);
    page.tmrProcessGetInfo_Action();
    QCOMPARE(page.MetaJobs()->Running(), 1);
    page.tmrProcessGetInfo_Action();
    QCOMPARE(page.MetaJobs()->Running(), 1);
    QCOMPARE(page.dicMetaRequestsQ.keys(false).size(), 4);

    const auto finishMine = [mine] {
      const QList<FakeHelperLauncher::Run> runs = mine->Runs();
      for (const FakeHelperLauncher::Run &run : runs)
        if (run.bRunning)
          mine->Finish(run.iRun, "error{|}nothing found");
    };
    for (int sent : {2, 2}) {
      finishMine();
      page.tmrProcessGetInfo_Action();
      QCOMPARE(page.MetaJobs()->Running(), sent);
    }
    QVERIFY(page.dicMetaRequestsQ.keys(false).isEmpty());
    finishMine();
    page.tmrProcessGetInfo_Action();
    QVERIFY(page.tmrProcessGetInfo()->isActive());
    const QList<FakeHelperLauncher::Run> runs = theirs->Runs();
    for (const FakeHelperLauncher::Run &run : runs)
      theirs->Finish(run.iRun, "error{|}nothing found");
    page.tmrProcessGetInfo_Action();
    QVERIFY(!page.tmrProcessGetInfo()->isActive());
  }

  // Clear All during a slow list leaves nothing behind, and another page's
  // metadata request lives on.
  void clearAllDuringSlowRequests()
  {
    QVERIFY(QuorosFixture::SignOn());
    const QString hold = m_harness.path(QStringLiteral("release-list"));
    QFile::remove(hold);  // released by an earlier test
    qputenv("QUOROS_HOLD_LIST", hold.toUtf8());
    auto *other = new FakeHelperLauncher;
    cntSearch otherPage(nullptr, std::unique_ptr<HelperLauncher>(other));
    otherPage.dicMetaRequestsQ.insert(QStringLiteral("0944947"), false);
    otherPage.tmrProcessGetInfo_Action();
    QTRY_COMPARE_WITH_TIMEOUT(otherPage.MetaJobs()->Running(), 1, kWaitMs);

    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.SearchJobs()->Running(), 1, kWaitMs);
    page.ClearAll();
    Release(hold);
    QTRY_COMPARE_WITH_TIMEOUT(page.RunningHelpers(), 0, kWaitMs);
    QCOMPARE(page.SubsFoundRows()->Count(), 0);
    QVERIFY(page.oSubList.isEmpty());
    QVERIFY(page.dicSubImdbsRequested.isEmpty());
    QCOMPARE(page.txtIMDb()->text(), QString());
    QCOMPARE(otherPage.MetaJobs()->Running(), 1);
    QVERIFY(other->Aborted().isEmpty());
  }

  // Closing the application ends the page's metadata requests; a search
  // that runs is left to end by itself, and its answer is dropped.
  void closingLeavesASearchToEndByItself()
  {
    QVERIFY(QuorosFixture::SignOn());
    const QString hold = m_harness.path(QStringLiteral("release-list"));
    QFile::remove(hold);  // released by an earlier test
    qputenv("QUOROS_HOLD_LIST", hold.toUtf8());
    qputenv("QUOROS_HOLD_META", m_harness.path(QStringLiteral("never")).toUtf8());
    cntSearch page;
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.SearchJobs()->RunningPids().size(), 1, kWaitMs);
    page.dicMetaRequestsQ.insert(QStringLiteral("0944947"), false);
    page.tmrProcessGetInfo_Action();
    QTRY_COMPARE_WITH_TIMEOUT(page.MetaJobs()->RunningPids().size(), 1, kWaitMs);
    const QList<qint64> searching = page.SearchJobs()->RunningPids();

    const auto alive = [pid = searching.value(0)] {
      QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
      return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
    };

    Globals::bGlbIsClosing = true;
    page.EndHelpersOnClose();
    QCOMPARE(page.MetaJobs()->Running(), 0);
    QCOMPARE(page.SearchJobs()->RunningPids(), searching);
    QVERIFY(alive());
    Release(hold);
    QTRY_VERIFY_WITH_TIMEOUT(!alive(), kWaitMs);
    QCOMPARE(page.SubsFoundRows()->Count(), 0);
    Globals::bGlbIsClosing = false;
  }

  // A suggestion answer lists its titles, puts the first one's id into the
  // id field and queues the titles' metadata.
  void suggestionsFillTheIdField()
  {
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.ShowSuggestions({{QStringLiteral("The Matrix"), QStringLiteral("0133093")},
                          {QStringLiteral("The Matrix Reloaded"), QStringLiteral("0234215")}});
    QVERIFY(page.lbxIMDbSearch()->isVisible());
    QCOMPARE(page.txtIMDb()->text(), QStringLiteral("0133093"));
    QVERIFY(page.dicMetaRequestsQ.contains(QStringLiteral("0234215")));
    QVERIFY(page.tmrProcessGetInfo()->isActive());
    page.lbxIMDbSearch()->SetListIndex(1);
    QCOMPARE(page.txtIMDb()->text(), QStringLiteral("0234215"));
  }

  // A title pasted into the Title Search field keeps what fits of it,
  // cut at the field's limit of 254 characters. Control+Z takes back the
  // paste alone, and then what was typed before it.
  void titlePasteKeepsWhatFits()
  {
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    page.Suggestions()->Client()->fnSend = [](quint64, const QUrl &) {};
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QLineEdit *title = page.txtIMDbSearch();
    title->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QTest::keyClicks(title, QStringLiteral("The "));
    const QString pasted = QStringLiteral("Matrix ").repeated(40);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(title, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(title->text(), QStringLiteral("The ") + pasted.left(250), kWaitMs);
    QCOMPARE(title->cursorPosition(), 254);
    QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(title->text(), QStringLiteral("The "));
    QTest::keyClick(title, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(title->text(), QString());
  }

  void pastesIntoTheFields_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("kept");
    QTest::newRow("IMDb id, too long") << "txtIMDb" << "0133093456789" << "01330934";
    QTest::newRow("IMDb id, copied with its line end") << "txtIMDb" << "0133093\r\n" << "0133093";
    QTest::newRow("title, two lines") << "txtIMDbSearch" << "The Matrix\r\nReloaded\r\n" << "The Matrix Reloaded";
    QTest::newRow("file name, lines of each kind") << "txtFileNameGuess" << "\nThe.Matrix\rReloaded\n2003\r\n"
                                                   << "The.Matrix Reloaded 2003";
  }

  // A paste keeps what fits of it, also in the IMDb id field, and puts its
  // lines on the field's one line.
  void pastesIntoTheFields()
  {
    QFETCH(QString, field);
    QFETCH(QString, clipboard);
    QFETCH(QString, kept);
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    page.Suggestions()->Client()->fnSend = [](quint64, const QUrl &) {};
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    auto *edit = page.findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), kWaitMs);
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), kept, kWaitMs);
  }

  // The suggestion list by mouse and keys: a click chooses a row and closes
  // the list; tabbing back into the title field reopens it and still counts
  // the click; Escape puts the last title back without asking again; a text
  // with nothing to ask for empties the list and the id, and the hide timer
  // ticks on until its own test stops it.
  void suggestionListByMouseAndKeys()
  {
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    QList<QUrl> asked;
    page.Suggestions()->Client()->fnSend = [&asked](quint64, const QUrl &url) { asked << url; };
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QLineEdit *title = page.txtIMDbSearch();
    ListBox *list = page.lbxIMDbSearch();
    title->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QTest::keyClicks(title, QStringLiteral("Matrix"));
    QCOMPARE(asked.size(), 6);
    page.ShowSuggestions({{QStringLiteral("The Matrix"), QStringLiteral("0133093")},
                          {QStringLiteral("The Matrix Reloaded"), QStringLiteral("0234215")}});
    QVERIFY(list->isVisible());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    QCOMPARE(page.txtIMDb()->text(), QStringLiteral("0234215"));
    QVERIFY(!list->isVisible() && !page.tmrHideLbxImdbSearch()->isActive());
    QTRY_VERIFY_WITH_TIMEOUT(page.txtIMDb()->hasFocus(), kWaitMs);
    QVERIFY(page.Suggestions()->bKeepLbxIMDbSearchOpen);

    QTest::keyClick(page.txtIMDb(), Qt::Key_Backtab);
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QVERIFY(list->isVisible() && page.tmrHideLbxImdbSearch()->isActive());
    QVERIFY(page.Suggestions()->bKeepLbxIMDbSearchOpen);

    QTest::keyClick(title, Qt::Key_Down);
    QTRY_VERIFY_WITH_TIMEOUT(list->hasFocus(), kWaitMs);
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QCOMPARE(title->text(), QStringLiteral("Matrix"));
    QVERIFY(list->isVisible());
    QCOMPARE(list->ListIndex(), 1);
    QCOMPARE(page.txtIMDb()->text(), QString());
    QCOMPARE(asked.size(), 6);

    title->setText(QStringLiteral("!!"));
    QCOMPARE(page.SuggestionRows()->Count(), 0);
    QVERIFY(!list->isVisible());
    QVERIFY(page.tmrHideLbxImdbSearch()->isActive());
    QCOMPARE(page.txtIMDb()->text(), QString());
    QCOMPARE(asked.size(), 6);
  }

  // The focus given back to the title field by its window or by a closed
  // menu is no move into the field: after Escape the field stays empty and
  // the list closed; a click into the field puts the last title back.
  void focusGivenBackIsNoMove_data()
  {
    QTest::addColumn<bool>("menu");
    QTest::newRow("another window in front and back") << false;
    QTest::newRow("a menu opened and closed") << true;
  }

  void focusGivenBackIsNoMove()
  {
    QFETCH(bool, menu);
    cntSearch page(nullptr, std::make_unique<FakeHelperLauncher>());
    page.Suggestions()->Client()->fnSend = [](quint64, const QUrl &) {};
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QLineEdit *title = page.txtIMDbSearch();
    title->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QTest::keyClicks(title, QStringLiteral("Matrix"));
    page.ShowSuggestions({{QStringLiteral("The Matrix"), QStringLiteral("0133093")}});
    QTest::keyClick(title, Qt::Key_Escape);
    QVERIFY(title->text().isEmpty() && !page.lbxIMDbSearch()->isVisible());

    if (menu) {
      QMenu popup(&page);
      popup.addAction(QStringLiteral("Item"));
      popup.popup(page.mapToGlobal(QPoint(10, 10)));
      QTRY_VERIFY_WITH_TIMEOUT(popup.isVisible(), kWaitMs);
      QTest::keyClick(&popup, Qt::Key_Escape);
      QTRY_VERIFY_WITH_TIMEOUT(!popup.isVisible(), kWaitMs);
    } else {
      QWidget other;
      other.show();
      other.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&other));
      page.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&page));
    }
    QTRY_VERIFY_WITH_TIMEOUT(title->hasFocus(), kWaitMs);
    QVERIFY(title->text().isEmpty());
    QVERIFY(!page.lbxIMDbSearch()->isVisible());

    QTest::mouseClick(title, Qt::LeftButton);
    QCOMPARE(title->text(), QStringLiteral("Matrix"));
    QVERIFY(page.lbxIMDbSearch()->isVisible());
  }

  // The Smart Search: a free text is guessed once the typing pauses, and a
  // dropped video is identified by "info"; both answers are cached, so the
  // same text or the same video (by its whole path) asks nothing again.
  // A query holding the delimiter comes back from the helper in its own
  // form (ours blanks it, others space it out or drop it): it still sets
  // the id field and is cached under the text typed.
  void smartSearchTextWithTheDelimiter_data()
  {
    QTest::addColumn<QString>("form");  // empty: ours
    QTest::newRow("blanked") << QString();
    QTest::newRow("spaced") << QStringLiteral("spaced");
    QTest::newRow("dropped") << QStringLiteral("dropped");
  }

  void smartSearchTextWithTheDelimiter()
  {
    QFETCH(QString, form);
    qputenv("QUOROS_FIELD_FORM", form.toUtf8());
    auto ours = qScopeGuard([] { qunsetenv("QUOROS_FIELD_FORM"); });
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    const QString query = QStringLiteral("The Matrix 1999 {|} Remux");
    page.txtFileNameGuess()->setText(query);
    QTRY_COMPARE_WITH_TIMEOUT(page.txtIMDb()->text(), QStringLiteral("0133093"), kWaitMs);
    QCOMPARE(page.dicGuessItCache.value(query), QStringLiteral("0133093"));
    page.txtFileNameGuess()->setText(QString());
    page.txtFileNameGuess()->setText(query);
    QCOMPARE(page.txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(QuorosFixture::RequestsOf("guessit", m_quoros->Requests()).size(), qsizetype(1));
  }

  void smartSearchByTextAndByDrop()
  {
    const QString video = m_harness.makeVideo(QStringLiteral("movie.mkv"));
    const QString other = m_harness.path(QStringLiteral("other"));
    QVERIFY(QDir().mkpath(other));
    QuorosHarness::Fixture elsewhere;
    const QString twin = elsewhere.makeVideo(QStringLiteral("movie.mkv"));
    WriteCatalogue({QuorosHarness::movieHash(video)});
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    auto count = [this](const char *word) { return QuorosFixture::RequestsOf(word, m_quoros->Requests()).size(); };

    page.txtFileNameGuess()->setText(QStringLiteral("The Matrix"));
    QTRY_COMPARE_WITH_TIMEOUT(page.txtIMDb()->text(), QStringLiteral("0133093"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, kWaitMs);
    page.txtFileNameGuess()->setText(QString());
    page.txtFileNameGuess()->setText(QStringLiteral("The Matrix"));
    QCOMPARE(page.txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(count("guessit"), qsizetype(1));

    page.txtIMDb()->setText(QString());
    // A kind of file the application does not open is refused; of several
    // files dropped, the first is identified.
    const QString manual = m_harness.path(QStringLiteral("Manual.pdf"));
    m_harness.writeFile(manual, "%PDF");
    const QString shown = page.txtFileNameGuess()->text();
    QVERIFY(!DropOn(page.txtFileNameGuess(), {manual}));
    QCOMPARE(page.txtFileNameGuess()->text(), shown);
    QVERIFY(DropOn(page.txtFileNameGuess(), {video, other}));
    QCOMPARE(page.txtFileNameGuess()->text(), QStringLiteral("movie.mkv"));
    QTRY_COMPARE_WITH_TIMEOUT(page.txtIMDb()->text(), QStringLiteral("0133093"), kWaitMs);
    QCOMPARE(count("info"), qsizetype(1));
    page.txtIMDb()->setText(QString());
    QVERIFY(DropOn(page.txtFileNameGuess(), {video}));
    QCOMPARE(page.txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(count("info"), qsizetype(1));
    // A video of the same name is known by its name.
    QVERIFY(DropOn(page.txtFileNameGuess(), {twin}));
    QCOMPARE(page.txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(count("info"), qsizetype(1));
    // A folder or a missing file is searched by its name as text.
    QVERIFY(DropOn(page.txtFileNameGuess(), {other}));
    QCOMPARE(page.txtIMDb()->text(), QString());
    QVERIFY(page.sGuessFile.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(count("guessit"), qsizetype(2), kWaitMs);
    QCOMPARE(QuorosFixture::RequestsOf("guessit", m_quoros->Requests()).last().value(1), QStringLiteral("other"));
    QVERIFY(DropOn(page.txtFileNameGuess(), {m_harness.path(QStringLiteral("gone.mkv"))}));
    QTRY_COMPARE_WITH_TIMEOUT(count("guessit"), qsizetype(3), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.RunningHelpers(), 0, kWaitMs);
    QCOMPARE(count("info"), qsizetype(1));
  }

  // A subtitle dropped on the Smart Search field is identified like a
  // video; the drop empties the id field at once (the old title's results
  // go) and gives the field the focus.
  void dropEmptiesTheIdAndTakesTheFocus()
  {
    const QString subtitle = m_harness.path(QStringLiteral("Some.Release.srt"));
    m_harness.writeFile(subtitle, QuorosHarness::srt({"Hello there."}).toUtf8());
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.SubsFoundRows()->Count(), 2, kWaitMs);
    page.lbxSubsFound()->setFocus();
    QVERIFY(DropOn(page.txtFileNameGuess(), {subtitle}));
    QCOMPARE(page.txtIMDb()->text(), QString());
    QCOMPARE(page.SubsFoundRows()->Count(), 0);
    QCOMPARE(page.txtFileNameGuess()->text(), QStringLiteral("Some.Release.srt"));
    QTRY_VERIFY_WITH_TIMEOUT(page.txtFileNameGuess()->hasFocus(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QuorosFixture::RequestsOf("info", m_quoros->Requests()).size(), 1, kWaitMs);
    QCOMPARE(QuorosFixture::RequestsOf("info", m_quoros->Requests()).first().value(1), subtitle);
  }

  // An answer that changes the id empties the list while a result is
  // selected: the quick look on it closes, and stays closed when the new
  // title's results are listed.
  void newIdClosesTheQuickLook()
  {
    const QJsonObject heat{{"imdb", "0113277"}, {"kind", "movie"}, {"title", "Heat"}, {"year", "1995"}};
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    m_harness.writeCatalogue(QJsonObject{
      {"anonymousQuota", 5000},
      {"titles", QJsonArray{matrix, heat}},
      {"subtitles", QJsonArray{QuorosHarness::subtitle("9001", "0133093", "eng", {}, QuorosHarness::srt({"Hi."}), 9),
                               QuorosHarness::subtitle("9003", "0113277", "eng", {}, QuorosHarness::srt({"Go."}), 9)}}});
    LocalHttpServer site;
    QVERIFY(site.listen());
    LocalHttpServer::Response page;
    page.body = "<p>Preview</p>";
    site.route(QStringLiteral("/en/preview"), page);
    qputenv("QUORLIGHT_SERVICE_SITE", site.url(QStringLiteral("/")).toString().toUtf8());
    QMainWindow window;
    frmSubsPreview::fnMainWindow = [&window] { return &window; };
    const auto restore = qScopeGuard([] {
      if (Globals::bGlbSubsPreviewWindowIsOpen)
        frmSubsPreview::instance()->Close();
      frmSubsPreview::fnMainWindow = {};
      qunsetenv("QUORLIGHT_SERVICE_SITE");
    });
    QVERIFY(QuorosFixture::SignOn());
    auto *search = new cntSearch;
    window.setCentralWidget(search);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    search->txtIMDb()->setText(QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(search->SubsFoundRows()->Count(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(search->lbxSubsFound()->ListIndex(), 0, kWaitMs);
    search->lbxSubsFound()->setFocus();
    QTest::keyClick(search->lbxSubsFound(), Qt::Key_Space);
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
    search->txtFileNameGuess()->setText(QStringLiteral("Heat"));
    QTRY_COMPARE_WITH_TIMEOUT(search->txtIMDb()->text(), QStringLiteral("0113277"), kWaitMs);
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
    QTRY_COMPARE_WITH_TIMEOUT(search->SubsFoundRows()->Count(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(search->lbxSubsFound()->ListIndex(), 0, kWaitMs);
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
  }

  // A result listed from the records on the page and selected, with a
  // fake launcher behind it.
  static void ListResult(cntSearch &page, const QString &fileId, const QString &language)
  {
    auto result = std::make_shared<structSubList>();
    result->iId = 1;
    result->sIdImdb = QStringLiteral("0133093");
    result->sIdSubtitleFile = fileId;
    result->sIso639 = language;
    result->sMovieReleaseName = QStringLiteral("The.Matrix.1999");
    page.oSubList.append(result);
    page.dicSubImdbsRequested.insert(QStringLiteral("0133093"), true);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    QCOMPARE(page.SubsFoundRows()->Count(), 1);
    QCOMPARE(page.lbxSubsFound()->ListIndex(), 0);
  }

  // The language cell's tip names the language of its code in any case,
  // as the cell does.
  void languageTipReadsAnyCase_data()
  {
    QTest::addColumn<QString>("code");
    QTest::newRow("lower case") << "en";
    QTest::newRow("capitals") << "EN";
  }
  void languageTipReadsAnyCase()
  {
    QFETCH(QString, code);
    Globals::dicGlbSupportedLangs639_1ToName.insert(QStringLiteral("en"), QStringLiteral("English"));
    Globals::dicGlbSupportedLangs639_1ToNameNative.insert(QStringLiteral("en"), QStringLiteral("English (native)"));
    const auto restore = qScopeGuard([] {
      KxMouseTip::Hide();
      Globals::dicGlbSupportedLangs639_1ToName.clear();
      Globals::dicGlbSupportedLangs639_1ToNameNative.clear();
    });
    cntSearch page(nullptr, std::make_unique<FakeHelperLauncher>());
    ListResult(page, QStringLiteral("9001"), code);
    QCOMPARE(page.SubsFoundRows()->Row(0).sLanguage, QStringLiteral("English"));
    ListBox *list = page.lbxSubsFound();
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(0, 0)).center());
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(0, 2)).center());
    QTRY_COMPARE_WITH_TIMEOUT(KxMouseTip::tipText(), QStringLiteral("English - English (native)"), kWaitMs);
  }

  // A row's tip goes as soon as the pointer leaves the rows for the list's
  // heading or its scroll bar, parts of the same list.
  void tipGoesOverTheHeadingAndScrollBar_data()
  {
    QTest::addColumn<bool>("heading");
    QTest::newRow("heading") << true;
    QTest::newRow("scroll bar") << false;
  }
  void tipGoesOverTheHeadingAndScrollBar()
  {
    QFETCH(bool, heading);
    const auto restore = qScopeGuard([] { KxMouseTip::Hide(); });
    cntSearch page(nullptr, std::make_unique<FakeHelperLauncher>());
    ListResult(page, QStringLiteral("9001"), QStringLiteral("en"));
    ListBox *list = page.lbxSubsFound();
    QTest::mouseMove(list->viewport(), list->visualRect(list->model()->index(0, 1)).center());
    QVERIFY2(KxMouseTip::isActive() && KxMouseTip::tipText().startsWith(Loc::kGenSyncGroup()),
             qPrintable(KxMouseTip::tipText()));
    QWidget *part = heading ? static_cast<QWidget *>(list->header()) : list->verticalScrollBar();
    QVERIFY(part->isVisible());
    QTest::mouseMove(part, part->rect().center());
    QVERIFY(!KxMouseTip::isActive());
  }

  // A result whose subtitle file id is no plain number is never sent to
  // "get": Return on it asks for no save place and starts nothing.
  void returnSendsNoOptionAsTheFileId()
  {
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    bool asked = false;
    page.fnChooseSavePath = [&asked](const QString &, const QString &) {
      asked = true;
      return QStringLiteral("/tmp/never.srt");
    };
    ListResult(page, QStringLiteral("-o"), QStringLiteral("en"));
    page.lbxSubsFound()->setFocus();
    QTest::keyClick(page.lbxSubsFound(), Qt::Key_Return);
    QVERIFY(!asked);
    for (const FakeHelperLauncher::Run &run : launcher->Runs())
      QVERIFY2(run.oArgs.value(0) != QLatin1String("get"), qPrintable(run.oArgs.join(QLatin1Char(' '))));
  }

  // Keys in the Smart Search field: Escape empties it and the id field; any
  // other key forgets the video, also one that changes no text (an arrow,
  // Tab), but for the Edit menu's keys; a modifier pressed alone is no key
  // yet.
  void smartSearchKeys()
  {
    const QString video = m_harness.makeVideo(QStringLiteral("movie.mkv"));
    WriteCatalogue({QuorosHarness::movieHash(video)});
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    QVERIFY(DropOn(page.txtFileNameGuess(), {video}));
    QTRY_COMPARE_WITH_TIMEOUT(page.txtIMDb()->text(), QStringLiteral("0133093"), kWaitMs);
    QTest::keyClick(page.txtFileNameGuess(), Qt::Key_Shift);
    QVERIFY(!page.sGuessFile.isEmpty());
    // The Edit menu's copy and select all are no typing: a result saved
    // after copying the video's name is offered in the video's folder.
    QTest::keyClick(page.txtFileNameGuess(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(page.txtFileNameGuess(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(page.txtFileNameGuess()->selectedText(), QStringLiteral("movie.mkv"));
    QTRY_VERIFY_WITH_TIMEOUT(page.SubsFoundRows()->Count() > 0, kWaitMs);
    QString offeredFolder;
    page.fnChooseSavePath = [&](const QString &folder, const QString &) {
      offeredFolder = folder;
      return QString();
    };
    QTest::mouseClick(page.cntDetails()->btnSaveSubtitle(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(offeredFolder, QFileInfo(video).absolutePath(), kWaitMs);
    QTest::keyClick(page.txtFileNameGuess(), Qt::Key_Tab);
    QVERIFY(page.sGuessFile.isEmpty());
    QVERIFY(DropOn(page.txtFileNameGuess(), {video}));
    QCOMPARE(page.sGuessFile, QFileInfo(video).absoluteFilePath());
    QTest::keyClick(page.txtFileNameGuess(), Qt::Key_Right);
    QVERIFY(page.sGuessFile.isEmpty());
    QCOMPARE(page.txtFileNameGuess()->text(), QStringLiteral("movie.mkv"));
    QTest::keyClick(page.txtFileNameGuess(), Qt::Key_Escape);
    QCOMPARE(page.txtFileNameGuess()->text(), QString());
    QCOMPARE(page.txtIMDb()->text(), QString());
    QCOMPARE(SingleActionTimer::PendingCalls(&page, &cntSearch::GuessIt), 0);
  }

  // With a text in the Smart Search field, deleting a digit of the focused
  // id empties the Smart Search field and then the id field too.
  void shortenedIdEmptiesBothFields()
  {
    auto *launcher = new FakeHelperLauncher;
    cntSearch page(nullptr, std::unique_ptr<HelperLauncher>(launcher));
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.txtFileNameGuess()->setText(QStringLiteral("the matrix"));
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    page.txtIMDb()->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(page.txtIMDb()->hasFocus(), kWaitMs);
    page.txtIMDb()->end(false);
    QTest::keyClick(page.txtIMDb(), Qt::Key_Backspace);
    QCOMPARE(page.txtFileNameGuess()->text(), QString());
    QCOMPARE(page.txtIMDb()->text(), QString());
  }

  // A save rebuilds the result list with its selection kept: the list stays
  // scrolled where the user turned the wheel while the save was on its way,
  // with the saved row still selected out of view.
  void saveKeepsTheResultListsScrollPosition()
  {
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    QJsonArray subtitles;
    const QString text = QuorosHarness::srt({"Hello there."});
    for (int i = 0; i < 40; ++i)
      subtitles << QuorosHarness::subtitle(QString::number(9100 + i), "0133093", "eng", {}, text, 900 - i);
    m_harness.writeCatalogue(QJsonObject{{"anonymousQuota", 5000}, {"titles", QJsonArray{matrix}}, {"subtitles", subtitles}});
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    page.resize(900, 640);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    SubsFoundModel *rows = page.SubsFoundRows();
    QTRY_COMPARE_WITH_TIMEOUT(rows->Count(), 40, kWaitMs);
    ListBox *list = page.lbxSubsFound();
    const QString target = m_harness.path(QStringLiteral("kept.srt"));
    page.fnChooseSavePath = [&](const QString &, const QString &) { return target; };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QCOMPARE(list->ListIndex(), 2);
    QTest::keyClick(list, Qt::Key_Return);
    const QPoint middle = list->viewport()->rect().center();
    QWheelEvent wheel(middle, list->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120 * 20), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    const int scrolled = list->ScrollPosition();
    // The saved row is out of view above.
    QVERIFY2(scrolled > 2, qPrintable(QString::number(scrolled)));
    QTRY_VERIFY_WITH_TIMEOUT(rows->Row(2).sMarks.contains(QLatin1String("GREEN")), kWaitMs);
    QCOMPARE(list->ListIndex(), 2);
    QCOMPARE(list->ScrollPosition(), scrolled);
  }

  // Sync-group numbers go by the order in which the groups are first
  // painted. Saving a result refreshes the same listing, scrolled where it
  // was, and keeps them; another id's listing numbers from 1 again.
  void syncGroupNumbersKeptAcrossASave()
  {
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    const QJsonObject heat{{"imdb", "0113277"}, {"kind", "movie"}, {"title", "Heat"}, {"year", "1995"}};
    QJsonArray subtitles;
    const QString text = QuorosHarness::srt({"Hello there."});
    for (int i = 0; i < 80; ++i) {
      QJsonObject sub = QuorosHarness::subtitle(QString::number(9100 + i), "0133093", "eng", {}, text, 900 - i);
      const char *group = i < 40 ? (i % 2 ? "top-b" : "top-a") : (i % 2 ? "low-d" : "low-c");
      sub.insert(QStringLiteral("syncGroup"), QLatin1String(group));
      subtitles << sub;
    }
    for (const char *group : {"heat-x", "heat-y"}) {
      QJsonObject sub = QuorosHarness::subtitle(QStringLiteral("95%1").arg(subtitles.size()), "0113277", "eng", {},
                                                text, 10);
      sub.insert(QStringLiteral("syncGroup"), QLatin1String(group));
      subtitles << sub;
    }
    m_harness.writeCatalogue(
      QJsonObject{{"anonymousQuota", 5000}, {"titles", QJsonArray{matrix, heat}}, {"subtitles", subtitles}});
    QVERIFY(QuorosFixture::SignOn());
    cntSearch page;
    page.resize(900, 640);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Each half of the results fills more than the list shows at once.
    page.txtIMDb()->setText(QStringLiteral("0133093"));
    SubsFoundModel *rows = page.SubsFoundRows();
    QTRY_COMPARE_WITH_TIMEOUT(rows->Count(), 80, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(0).sGroupNo, QStringLiteral("1"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(1).sGroupNo, QStringLiteral("2"), kWaitMs);
    QCOMPARE(rows->Row(2).sGroupNo, QStringLiteral("1"));

    ListBox *list = page.lbxSubsFound();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QTRY_VERIFY_WITH_TIMEOUT(!rows->Row(78).sGroupNo.isEmpty() && !rows->Row(79).sGroupNo.isEmpty(), kWaitMs);
    const QStringList before{rows->Row(78).sGroupNo, rows->Row(79).sGroupNo};
    QCOMPARE(QSet<QString>(before.begin(), before.end()), (QSet<QString>{"3", "4"}));

    const QString target = m_harness.path(QStringLiteral("grouped.srt"));
    page.fnChooseSavePath = [&](const QString &, const QString &) { return target; };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(79, 0)).center());
    QCOMPARE(list->ListIndex(), 79);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(rows->Row(79).sMarks.contains(QLatin1String("GREEN")), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!rows->Row(78).sGroupNo.isEmpty() && !rows->Row(79).sGroupNo.isEmpty(), kWaitMs);
    QCOMPARE((QStringList{rows->Row(78).sGroupNo, rows->Row(79).sGroupNo}), before);

    page.txtIMDb()->setText(QStringLiteral("0113277"));
    QTRY_COMPARE_WITH_TIMEOUT(rows->Count(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(0).sGroupNo, QStringLiteral("1"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(1).sGroupNo, QStringLiteral("2"), kWaitMs);
  }
};

QUOR_TEST_MAIN(tst_SearchPanel)
#include "tst_SearchPanel.moc"
