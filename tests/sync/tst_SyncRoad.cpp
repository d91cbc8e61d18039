// The Sync page against the real stand-in helpers (argument vectors
// recorded): a dropped folder with a subtitle beside its video, one without
// language or video and a broken one; Stop during slow reads; a Windows-1250
// subtitle named with its language in capitals; a Windows-1250 subtitle
// converted, cut, saved under a new name and over itself (on a full disk
// first, which keeps it whole), and the last save taken back; an
// identification that ends without an answer while the file is read;
// removing the selected file and deleting a file's last cue; a
// saved file kept in the list while it is read again, its Control keys
// refused meanwhile, or gone before; a
// save whose copy could not be made, which leaves nothing to take back; a
// read whose helper dies, says nothing, cannot start or writes an error the
// page does not know beside its cues; the answer of a read whose row was
// removed or reloaded meanwhile, in the debug log.
#include "common/CoverArtTestKit.h"
#include "common/DebugLogEntries.h"
#include "common/FileSizeLimit.h"
#include "common/LocalHttpsServer.h"
#include "common/TestMain.h"
#include "common/QuorosFixture.h"
#include "tools/QuorsyncHarness.h"
#include "sync/SyncPageFixture.h"

#include "common/RecordingPageHost.h"
#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"

#include "controls/CanvasButton.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"

#include "helpers/DebugLog.h"
#include "state/Globals.h"
#include "util/MethodsTools.h"

#include "state/TitleCaches.h"
#include "title/clsMyGetHttpArt.h"
#include "state/records/structMetaData.h"
#include "util/SingleActionTimer.h"
#include "util/structCoverArt.h"

#include <QComboBox>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <optional>

namespace {
using TestSupport::kWaitMs;

QByteArray ReadWritten(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The SRT of two Czech cues that the page writes after converting the
// three of the file to 25 frames per second and deleting the second.
QByteArray ConvertedSrt(const QByteArray &first, const QByteArray &third)
{
  return "1\n00:01:02,563 --> 00:01:04,648\n" + first + "\n\n2\n00:10:25,626 --> 00:10:26,668\n" + third + "\n\n";
}

} // namespace

class TestSyncRoad : public QObject
{
  Q_OBJECT

  std::unique_ptr<SyncPageFixture> f;
  std::unique_ptr<QuorosFixture> m_quoros;
  std::unique_ptr<QuorosHarness::Fixture> m_harness;

  QList<QStringList> SyncRequests() const
  {
    QList<QStringList> all;
    QFile file(m_harness->path("sync-argv.jsonl"));
    if (!file.open(QIODevice::ReadOnly))
      return all;
    for (const QByteArray &line : file.readAll().split('\n')) {
      QStringList args;
      for (const QJsonValue &v : QJsonDocument::fromJson(line).object().value("argv").toArray())
        args << v.toString();
      if (!args.isEmpty())
        all << args;
    }
    return all;
  }

  // The page once the row's cues are all in its preview.
  static bool Loaded(const cntSync &page)
  {
    return page.QueueRows()->Count() > 0 && page.QueueRows()->Row(0).iStatus == 40 && page.bIsFullyLoaded
           && page.PreviewRows()->Count() > 0;
  }

  int DumpsOf(const QString &file) const
  {
    return int(QuorosFixture::RequestsOf("dump", SyncRequests()).count(QuorsyncHarness::dumpRequest(file)));
  }

  // A shown page with `count` files read by the stand-in, file k ("k.en.srt",
  // no video) holding k + 1 cues; the names in list order.
  std::unique_ptr<cntSync> PageOfFiles(int count, QStringList *names)
  {
    auto page = std::make_unique<cntSync>();
    page->tmrProcessGetInfo()->setInterval(10);
    for (int k = 0; k < count; ++k) {
      QList<qint64> starts;
      for (int cue = 0; cue <= k; ++cue)
        starts << 1000 + 3000 * cue;
      *names << QStringLiteral("%1.en.srt").arg(k);
      m_harness->writeFile(m_harness->path(names->last()), QuorsyncHarness::srtOf(starts));
      page->FillFileDrop(m_harness->path(names->last()));
    }
    page->ProcFileDrop();
    page->show();
    page->activateWindow();
    if (!QTest::qWaitForWindowActive(page.get()))
      return nullptr;
    const auto read = [&] {
      for (int row = 0; row < count; ++row)
        if (page->QueueRows()->Row(row).iStatus != 40)
          return false;
      return page->bIsFullyLoaded;
    };
    return QTest::qWaitFor(read, kWaitMs) ? std::move(page) : nullptr;
  }

  // What the page shows of its selected file: the list's selection, the
  // preview's rows and heading, the details' file name and shift amount.
  static QString Shown(const cntSync &page)
  {
    return QStringLiteral("row %1, %2 cues, %3, %4, %5")
      .arg(page.lbxFileDrop()->ListIndex())
      .arg(page.bIsFullyLoaded ? page.PreviewRows()->Count() : -1)
      .arg(page.PreviewRows()->Heading(1), page.lblSubtitle()->kxText(), page.lblShiftMs()->text());
  }
  // The preview's heading counts the file's cues, also when the helper
  // wrote another record beside them.
  static QString Showing(int row, const QString &name, int cues)
  {
    return QStringLiteral("row %1, %2 cues, Subtitles (%2), %3, 0 ms").arg(row).arg(cues).arg(name);
  }

  // A helper folder's quorsync that answers every request with these
  // records, one a line.
  static QByteArray AnswerScript(const QList<QByteArray> &records)
  {
    QByteArray script = "#!/bin/sh\nprintf '%s\\n'";
    for (const QByteArray &record : records)
      script += " '" + record + "'";
    return script + "\n";
  }

  static QByteArray Cue(int number, const QByteArray &text)
  {
    return "subtitle{|}" + QByteArray::number(number) + "{|}00:00:01,000{|}00:00:02,000{|}" + text;
  }

  static QList<QByteArray> Cues(int first, int last)
  {
    QList<QByteArray> cues;
    for (int number = first; number <= last; ++number)
      cues << Cue(number, "Line " + QByteArray::number(number));
    return cues;
  }

  static void ClickRow(ListBox *list, int row, Qt::MouseButton button)
  {
    QTest::mouseClick(list->viewport(), button, {}, list->visualRect(list->model()->index(row, 0)).center());
  }

  static QStringList PopupTexts(const QComboBox *popup)
  {
    QStringList texts;
    for (int i = 0; i < popup->count(); ++i)
      texts << popup->itemText(i);
    return texts;
  }

  // A shown page of two files read by the stand-in, the second (two cues)
  // selected by a click.
  std::unique_ptr<cntSync> SecondFileShown(QStringList *names)
  {
    auto page = PageOfFiles(2, names);
    if (!page)
      return nullptr;
    ClickRow(page->lbxFileDrop(), 1, Qt::LeftButton);
    const bool shown = QTest::qWaitFor([&] { return Shown(*page) == Showing(1, names->at(1), 2); }, kWaitMs);
    return shown ? std::move(page) : nullptr;
  }

  int RowOf(const cntSync &page, const QString &name) const
  {
    for (int i = 0; i < page.QueueRows()->Count(); ++i)
      if (page.QueueRows()->Row(i).sName == name)
        return i;
    return -1;
  }

private slots:
  void init()
  {
    f = std::make_unique<SyncPageFixture>();
    m_quoros = std::make_unique<QuorosFixture>();
    m_harness = std::make_unique<QuorosHarness::Fixture>();
    qputenv("QUORSYNC_RECORD", m_harness->path("sync-argv.jsonl").toUtf8());
    qputenv("QUOROS_STATE", m_harness->path("state.json").toUtf8());
  }

  void cleanup()
  {
    qunsetenv("QUORSYNC_RECORD");
    qunsetenv("QUORSYNC_HOLD_DUMP");
    qunsetenv("QUORSYNC_ERROR_DUMP");
    qunsetenv("QUORSYNC_CRASH");
    qunsetenv("QUORSYNC_EMPTY");
    qunsetenv("QUOROS_EMPTY");
    qunsetenv("QUOROS_STATE");
    m_harness.reset();
    m_quoros.reset();
    f.reset();
  }

  void droppedFolderIsReadMatchedAndIdentified()
  {
    const QString video = m_harness->makeVideo("road/Film.mkv");
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    const QJsonObject known{{"hash", QuorosHarness::movieHash(video)}, {"imdb", "0133093"}, {"durationMs", 5000}};
    m_harness->writeCatalogue(
      {{"anonymousQuota", 50}, {"titles", QJsonArray{matrix}}, {"videos", QJsonArray{known}}});
    qputenv("QUOROS_CATALOGUE", m_harness->cataloguePath().toUtf8());
    const QString matched = m_harness->path("road/Film.en.srt");
    const QString plain = m_harness->path("road/Plain.srt");
    const QString broken = m_harness->path("road/Broken.srt");
    m_harness->writeFile(matched, QuorsyncHarness::srtOf({4000, 1000, 9000}));
    m_harness->writeFile(plain, "1\n00:00:01,000 --> 00:00:03,000\nWhere are you going tonight, my friend?\n\n"
                                "2\n00:00:04,000 --> 00:00:06,000\nI think that we should have stayed at home.\n");
    m_harness->writeFile(broken, "this is not a subtitle\n");
    QVERIFY(QuorosFixture::SignOn());

    auto page = std::make_unique<cntSync>();
    page->tmrProcessGetInfo()->setInterval(10);
    page->lbxFileDrop_DropObject({m_harness->path("road")});
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Count(), 3, kWaitMs);
    const int matchedRow = RowOf(*page, "Film.en.srt");
    const int plainRow = RowOf(*page, "Plain.srt");
    const int brokenRow = RowOf(*page, "Broken.srt");
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(matchedRow).iStatus, qint64(50), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(plainRow).iStatus, qint64(40), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(brokenRow).iStatus, qint64(30), kWaitMs);

    const std::shared_ptr<structSyncSubs> film = page->RecordOf(matchedRow);
    QCOMPARE(film->fiVidFile, video);
    QCOMPARE(film->sLang639_1, QStringLiteral("en"));
    QCOMPARE(film->iSubFileStartTimeMs, qint64(1000));
    QCOMPARE(film->iSubFileStopTimeMs, qint64(11000));
    QTRY_COMPARE_WITH_TIMEOUT(film->sIdImdb, QStringLiteral("0133093"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbMetaData.contains("0133093"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(page->RecordOf(plainRow)->bHasLanguage, kWaitMs);
    QVERIFY(!page->RecordOf(plainRow)->sLangName.isEmpty());
    // The row's tip has three dots, the notification one.
    QCOMPARE(page->QueueRows()->Row(brokenRow).sStatusText, QStringLiteral("Subtitle Format Not Support..."));
    QTRY_VERIFY_WITH_TIMEOUT(f->NotificationSubtitles().contains("Subtitle Format Not Support."), kWaitMs);

    // Every request as the page builds it; no detection for a name that
    // gives its language.
    const QString token = Globals::sGlbVcToken;
    const QString D = QuorosHarness::D;
    QTRY_COMPARE_WITH_TIMEOUT(QuorosFixture::RequestsOf("meta", m_quoros->Requests()).size(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QuorosFixture::RequestsOf("ldetect", m_quoros->Requests()).size(), 2, kWaitMs);
    const QList<QStringList> service = m_quoros->Requests();
    QCOMPARE(QuorosFixture::RequestsOf("info", service),
             (QList<QStringList>{{"info", video, "-g", matched, "-d", D, "-t", token, QuorosHarness::check(video), "-s"}}));
    QCOMPARE(QuorosFixture::RequestsOf("ldetect", service).size(), 2);
    QVERIFY(QuorosFixture::RequestsOf("ldetect", service).contains(
      QStringList{"ldetect", plain, "-g", plain, "-d", D, "-t", token, QuorosHarness::check(plain), "-s"}));
    QCOMPARE(QuorosFixture::RequestsOf("meta", service).first(),
             (QStringList{"meta", "-i", "0133093", "-g", "0133093", "-d", D, "-t", token,
                          QuorosHarness::check("0133093"), "-s"}));
    const QList<QStringList> dumps = QuorosFixture::RequestsOf("dump", SyncRequests());
    QCOMPARE(dumps.size(), 3);
    QVERIFY(dumps.contains(QuorsyncHarness::dumpRequest(matched)));
  }

  // The selected row's poster arrives well after its title's record: the
  // details take the poster's blurred background and colours 50 ms after
  // it is stored, with no other event. A record stored later refreshes
  // them again, once a blurred poster shows.
  void slowPosterColoursTheSelectedRow()
  {
    LocalHttpsServer::TrustTestCertificate();
    LocalHttpsServer posters;
    QVERIFY(posters.listen());
    posters.route("/matrix.png", CoverArtTestKit::imageAnswer(CoverArtTestKit::paintedPoster(QColor(20, 90, 40)), 1500));
    // The service names it over http; the poster is fetched over https.
    const QString poster = posters.httpsUrl("/matrix.png").toString();
    const QString video = m_harness->makeVideo("posters/Film.mkv");
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"},
                             {"poster", "http://" + posters.hostAndPort() + "/matrix.png"}};
    const QJsonObject known{{"hash", QuorosHarness::movieHash(video)}, {"imdb", "0133093"}, {"durationMs", 5000}};
    m_harness->writeCatalogue(
      {{"anonymousQuota", 50}, {"titles", QJsonArray{matrix}}, {"videos", QJsonArray{known}}});
    qputenv("QUOROS_CATALOGUE", m_harness->cataloguePath().toUtf8());
    m_harness->writeFile(m_harness->path("posters/Film.en.srt"), QuorsyncHarness::srtOf({4000, 1000, 9000}));
    QVERIFY(QuorosFixture::SignOn());
    Globals::bGlbShowFancyColors = true;
    Globals::dicGlbCoverArt.clear();

    clsMyGetHttpArt::Install();  // as the application does
    auto page = std::make_unique<cntSync>();
    page->tmrProcessGetInfo()->setInterval(10);
    page->lbxFileDrop_DropObject({m_harness->path("posters")});
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Count(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, qint64(50), kWaitMs);
    page->lbxFileDrop()->SetListIndex(0);
    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbMetaData.contains("0133093"), kWaitMs);
    QVERIFY(!Globals::dicGlbCoverArt.contains(poster));
    QVERIFY(page->oCurrentPosterImageBlur.isNull());

    QTRY_VERIFY_WITH_TIMEOUT(Globals::dicGlbCoverArt.contains(poster), kWaitMs);
    const std::shared_ptr<structCoverArt> art = Globals::dicGlbCoverArt.value(poster);
    QTRY_COMPARE_WITH_TIMEOUT(page->oCurrentPosterImageBlur.cacheKey(), art->oPosterImageBlur.cacheKey(), kWaitMs);
    QCOMPARE(page->cArtTextColor1, art->cColor1);

    TitleCaches::instance()->AnnounceMetaData(QStringLiteral("0133093"));
    QCOMPARE(SingleActionTimer::PendingCalls(page.get(), &cntSync::UpdSyncDetails), 1);
    Globals::bGlbShowFancyColors = false;
  }

  // Stop while reads wait: the rows are cancelled, the helpers end, and the
  // page goes on working afterwards without their answers.
  void stopDuringSlowReads()
  {
    qputenv("QUORSYNC_HOLD_DUMP", m_harness->path("release").toUtf8());
    QVERIFY(QuorosFixture::SignOn());
    auto page = std::make_unique<cntSync>();
    page->tmrProcessGetInfo()->setInterval(10);
    QStringList files;
    for (const char *name : {"a.en.srt", "b.en.srt", "c.en.srt"}) {
      files << m_harness->path(name);
      m_harness->writeFile(files.last(), QuorsyncHarness::srtOf({1000}));
      page->FillFileDrop(files.last());
    }
    page->ProcFileDrop();
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(2).iStatus, qint64(10), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(QuorosFixture::RequestsOf("dump", SyncRequests()).size(), 3, kWaitMs);
    page->StopAll();
    for (int row = 0; row < 3; ++row)
      QCOMPARE(page->QueueRows()->Row(row).iStatus, qint64(80));
    QCOMPARE(page->RunningHelpers(), 0);
    m_harness->writeFile(m_harness->path("release"), "go");
    page->ReloadItem(0);
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, qint64(40), kWaitMs);
    QCOMPARE(page->QueueRows()->Row(1).iStatus, qint64(80));
    QCOMPARE(page->QueueRows()->Row(2).iStatus, qint64(80));
  }

  // An identification that ends without an answer while the subtitle is
  // still read says nothing and leaves the row to its read: the cues arrive
  // and the file is loaded with its video, previewed and can be saved.
  void failedIdentificationLeavesTheReadToEnd()
  {
    const QString video = m_harness->makeVideo("ident/Film.mkv");
    const QString subtitle = m_harness->path("ident/Film.en.srt");
    m_harness->writeFile(subtitle, QuorsyncHarness::srtOf({1000, 4000}));
    qputenv("QUOROS_EMPTY", "info=1");
    qputenv("QUORSYNC_HOLD_DUMP", m_harness->path("release").toUtf8());
    QVERIFY(QuorosFixture::SignOn());
    auto page = std::make_unique<cntSync>();
    page->tmrProcessGetInfo()->setInterval(10);
    page->FillFileDrop(subtitle);
    page->ProcFileDrop();
    // Both start at once; the identification has ended when only the held
    // read still runs.
    QCOMPARE(page->RunningHelpers(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(page->RunningHelpers(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(f->NotificationsSettled(), kWaitMs);
    QCOMPARE(f->NotificationSubtitles(), QStringList());
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(20));
    m_harness->writeFile(m_harness->path("release"), "go");
    QTRY_VERIFY_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus == 50 && page->bIsFullyLoaded, kWaitMs);
    QCOMPARE(page->RecordOf(0)->fiVidFile, video);
    QCOMPARE(page->PreviewRows()->Count(), 2);
    QVERIFY(page->btnSaveSubtitle()->isEnabled());
    QVERIFY(page->cvsRightContainer()->isVisibleTo(page.get()));
  }

  // Removing the selected file, by the Delete key or the menu's Remove
  // Item: the row taking its place is shown whole (its cues, the heading's
  // count, its details), and selecting another row afterwards shows that
  // one, not the file shown before.
  void removingTheSelectedFileShowsTheNext_data()
  {
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("removed");
    QTest::addColumn<bool>("byMenu");
    QTest::newRow("Delete on the first of three") << 3 << 0 << false;
    QTest::newRow("Remove Item on the middle of three") << 3 << 1 << true;
    QTest::newRow("Remove Item on the last of two") << 2 << 1 << true;
  }

  void removingTheSelectedFileShowsTheNext()
  {
    QFETCH(int, files);
    QFETCH(int, removed);
    QFETCH(bool, byMenu);
    QVERIFY(QuorosFixture::SignOn());
    QStringList names;
    auto page = PageOfFiles(files, &names);
    QVERIFY(page);
    ListBox *list = page->lbxFileDrop();
    ClickRow(list, removed, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(*page), Showing(removed, names.at(removed), removed + 1), kWaitMs);
    if (byMenu) {
      page->fnChooseMenuItem = [](const QStringList &) { return QStringLiteral("removeitem"); };
      ClickRow(list, removed, Qt::RightButton);
    } else {
      list->setFocus();
      QTest::keyClick(list, Qt::Key_Delete);
    }
    const int next = qMin(removed, files - 2);
    const int file = next < removed ? next : next + 1;
    QCOMPARE(page->QueueRows()->Count(), files - 1);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(*page), Showing(next, names.at(file), file + 1), kWaitMs);
    if (files - 1 < 2)
      return;
    const int other = next == 0 ? 1 : 0;
    const int otherFile = other < removed ? other : other + 1;
    ClickRow(list, other, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(*page), Showing(other, names.at(otherFile), otherFile + 1), kWaitMs);
  }

  // Deleting a file's last cue with the Delete key takes the file out of
  // the list, as nothing is left to shift or save; the file on disk stays
  // as it was and the next file is shown.
  void deletingTheLastCueRemovesTheFile()
  {
    QVERIFY(QuorosFixture::SignOn());
    QStringList names;
    auto page = PageOfFiles(2, &names);
    QVERIFY(page);
    ClickRow(page->lbxFileDrop(), 0, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(*page), Showing(0, names.at(0), 1), kWaitMs);
    ListBox *preview = page->lbxSubsPreview();
    ClickRow(preview, 0, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(preview->hasFocus() && preview->ListIndex() == 0, kWaitMs);
    QTest::keyClick(preview, Qt::Key_Delete);
    QCOMPARE(page->QueueRows()->Count(), 1);
    QCOMPARE(page->QueueRows()->Row(0).sName, names.at(1));
    QTRY_COMPARE_WITH_TIMEOUT(Shown(*page), Showing(0, names.at(1), 2), kWaitMs);
    QCOMPARE(ReadWritten(m_harness->path(names.at(0))), QuorsyncHarness::srtOf({1000}));
  }

  // A subtitle whose name holds the delimiter or a line end: its language
  // detection, answered in another helper's form of that path, still
  // reaches its row.
  void detectionInAnotherForm_data()
  {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::newRow("spaced delimiter") << "spaced" << "Odd{|}Talk.srt";
    QTest::newRow("dropped delimiter") << "dropped" << "Odd{|}Talk.srt";
    QTest::newRow("spaced line feed") << "spaced" << "Odd\nTalk.srt";
  }

  void detectionInAnotherForm()
  {
    QFETCH(QString, form);
    QFETCH(QString, name);
    qputenv("QUOROS_FIELD_FORM", form.toUtf8());
    auto ours = qScopeGuard([] { qunsetenv("QUOROS_FIELD_FORM"); });
    const QString path = m_harness->path(name);
    m_harness->writeFile(path, "1\n00:00:01,000 --> 00:00:03,000\nWhere are you going tonight, my friend?\n\n"
                               "2\n00:00:04,000 --> 00:00:06,000\nI think that we should have stayed at home.\n");
    QVERIFY(QuorosFixture::SignOn());
    auto page = std::make_unique<cntSync>();
    page->tmrProcessGetInfo()->setInterval(10);
    page->lbxFileDrop_DropObject({path});
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(page->RecordOf(0)->bHasLanguage, kWaitMs);
    QCOMPARE(page->RecordOf(0)->sLang639_1, QStringLiteral("en"));
    QCOMPARE(QuorosFixture::RequestsOf("ldetect", m_quoros->Requests()).size(), 1);
  }

  // A language code in capitals in the name calls for its language's usual
  // encodings as the lower-case one does, and shows as the name writes it.
  void capitalLanguageCodeReadsItsEncoding()
  {
    const QString path = m_harness->path("Film.CS.srt");
    m_harness->writeFile(path,
                         "1\r\n00:01:00,000 --> 00:01:02,000\r\nP\xf8\xedli\x9a \x9elu\x9dou\xe8k\xfd k\xf9\xf2\r\n");
    QVERIFY(QuorosFixture::SignOn());
    auto page = std::make_unique<cntSync>();
    RecordingPageHost host;
    page->AttachHost(&host);
    page->tmrProcessGetInfo()->setInterval(10);
    page->FillFileDrop(path);
    page->ProcFileDrop();
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(*page), kWaitMs);
    QCOMPARE(page->RecordOf(0)->sLang639_1, QStringLiteral("CS"));
    QCOMPARE(page->RecordOf(0)->sEncodingCurrent, QStringLiteral("WindowsLatin2"));
    QCOMPARE(page->PreviewRows()->Row(0).sText, QStringLiteral("Příliš žluťoučký kůň"));
  }

  // A Windows-1250 subtitle with Windows line ends shows its letters, is
  // converted from 23.976 to 25 frames per second, loses its second cue and
  // is saved under a new name in its own encoding, the original untouched.
  // Saved again in UTF-8 over itself on a full disk, it keeps its bytes and
  // the page says that the save failed. With room, it gets line feeds and no
  // byte-order mark, its old bytes are kept and it is read again; Undo puts
  // them back.
  void convertedCutSavedAndTakenBack()
  {
    const QByteArray windows = "1\r\n00:01:00,000 --> 00:01:02,000\r\nP\xf8\xedli\x9a\r\n\r\n"
                               "2\r\n00:02:00,000 --> 00:02:03,000\r\n\x9elu\x9dou\xe8k\xfd\r\n\r\n"
                               "3\r\n00:10:00,000 --> 00:10:01,000\r\nk\xf9\xf2\r\n";
    const QString original = m_harness->path("Film.cs.srt");
    const QString renamed = m_harness->path("New.cs.srt");
    m_harness->writeFile(original, windows);
    QVERIFY(QuorosFixture::SignOn());
    auto page = std::make_unique<cntSync>();
    RecordingPageHost host;
    page->AttachHost(&host);
    page->tmrProcessGetInfo()->setInterval(10);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    page->FillFileDrop(original);
    page->ProcFileDrop();
    QTRY_VERIFY_WITH_TIMEOUT(Loaded(*page), kWaitMs);
    const QString first = QString::fromUtf8("P\xc5\x99\xc3\xadli\xc5\xa1");
    QCOMPARE(page->PreviewRows()->Row(0).sText, first);
    QCOMPARE(page->RecordOf(0)->sEncodingCurrent, QStringLiteral("WindowsLatin2"));

    page->popFromFPS()->setCurrentIndex(0);
    page->popToFPS()->setCurrentIndex(3);
    page->btnConvertFPS_Action();
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded && page->PreviewRows()->Row(0).sEnd == "00:01:04,648", kWaitMs);
    page->lbxSubsPreview()->SetListIndex(1);
    QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QVERIFY(page->lbxSubsPreview_KeyDown(&deleteKey));
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded && page->PreviewRows()->Count() == 2, kWaitMs);

    page->fnChooseSaveTarget = [&](const QString &, const QString &) { return renamed; };
    page->popSaveType()->setCurrentIndex(2);
    page->btnSaveSubtitle_Action();
    const QByteArray converted = ConvertedSrt("P\xf8\xedli\x9a", "k\xf9\xf2");
    QTRY_COMPARE_WITH_TIMEOUT(ReadWritten(renamed), converted, kWaitMs);
    QCOMPARE(ReadWritten(original), windows);
    QTRY_VERIFY_WITH_TIMEOUT(DumpsOf(renamed) == 1 && Loaded(*page), kWaitMs);
    QCOMPARE(page->QueueRows()->Row(0).sPath, renamed);
    QCOMPARE(page->PreviewRows()->Row(0).sText, first);

    // The disk has room for the copy of the file as it is, not for its
    // longer UTF-8 form.
    const QByteArray utf8 = ConvertedSrt("P\xc5\x99\xc3\xadli\xc5\xa1", "k\xc5\xaf\xc5\x88");
    QVERIFY(utf8.size() > converted.size());
    host.statusTexts.clear();
    page->popSaveType()->setCurrentIndex(1);
    {
      const FileSizeLimit fullDisk(converted.size());
      QVERIFY(fullDisk.isSet());
      QTest::mouseClick(page->btnSaveSubtitle(), Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(!host.statusTexts.isEmpty(), kWaitMs);
    }
    QCOMPARE(host.statusTexts, QStringList{"There was an Error saving file: New.cs.srt"});
    QCOMPARE(ReadWritten(renamed), converted);
    QCOMPARE(DumpsOf(renamed), 1);

    host.statusTexts.clear();
    page->btnSaveSubtitle_Action();
    QTRY_COMPARE_WITH_TIMEOUT(ReadWritten(renamed), utf8, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(host.statusTexts, QStringList{"Saved: New.cs.srt - Encoding: UTF-8 (UTF-8)"}, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(DumpsOf(renamed) == 2 && Loaded(*page), kWaitMs);
    const std::shared_ptr<structSyncSubs> record = page->RecordOf(0);
    QCOMPARE(record->sEncodingCurrent, QStringLiteral("UTF8"));
    QCOMPARE(ReadWritten(record->fiSubFileBackup), converted);
    QCOMPARE(page->PreviewRows()->Row(0).sText, first);
    QTRY_VERIFY_WITH_TIMEOUT(page->btnUndoSave()->isEnabled(), kWaitMs);

    const QString backup = record->fiSubFileBackup;
    page->btnUndoSave_Action();
    QTRY_COMPARE_WITH_TIMEOUT(ReadWritten(renamed), converted, kWaitMs);
    QVERIFY(!QFile::exists(backup));
    QTRY_VERIFY_WITH_TIMEOUT(DumpsOf(renamed) == 3 && Loaded(*page), kWaitMs);
    QCOMPARE(page->PreviewRows()->Row(1).sText, QString::fromUtf8("k\xc5\xaf\xc5\x88"));
    QVERIFY(!page->btnUndoSave()->isEnabled());
    QCOMPARE(ReadWritten(original), windows);
    page->AttachHost(nullptr);
  }
  // A saved file is read again. Until its cues come the preview has no
  // rows but keeps its heading, its encodings and Save; an encoding picked
  // meanwhile is refused, and selecting another file and coming back keeps
  // the row. A read that fails, or that Stop ends, leaves the row in the
  // list, failed or cancelled.
  void savedFileStaysWhileReadAgain_data()
  {
    QTest::addColumn<QString>("end");
    QTest::addColumn<qint64>("status");
    QTest::newRow("the cues come") << "answer" << qint64(40);
    QTest::newRow("the read fails") << "error" << qint64(30);
    QTest::newRow("Stop ends the read") << "stop" << qint64(80);
  }

  void savedFileStaysWhileReadAgain()
  {
    QFETCH(QString, end);
    QFETCH(qint64, status);
    QVERIFY(QuorosFixture::SignOn());
    QStringList names;
    auto page = SecondFileShown(&names);
    QVERIFY(page);
    const QString file = m_harness->path(names.at(1));
    const QStringList encodings = PopupTexts(page->popEncodings());
    const QString encoding = page->popEncodings()->currentText();
    QVERIFY(encodings.size() > 1);
    qputenv("QUORSYNC_HOLD_DUMP", m_harness->path("release").toUtf8());
    if (end == "error")
      qputenv("QUORSYNC_ERROR_DUMP", "something odd");
    page->popSaveType()->setCurrentIndex(1);
    QTest::mouseClick(page->btnSaveSubtitle(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DumpsOf(file), 2, kWaitMs);
    QCOMPARE(page->PreviewRows()->Count(), 0);
    QCOMPARE(page->PreviewRows()->Heading(1), QStringLiteral("Subtitles (2)"));
    QCOMPARE(PopupTexts(page->popEncodings()), encodings);
    QVERIFY(page->btnSaveSubtitle()->isEnabled());

    page->popEncodings()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(page->popEncodings()->hasFocus(), kWaitMs);
    QTest::keyClick(page->popEncodings(), page->popEncodings()->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(page->popEncodings()->currentText(), encoding);
    QCOMPARE(f->Sounds(), QStringList{"Pop"});

    ClickRow(page->lbxFileDrop(), 0, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(Shown(*page), Showing(0, names.at(0), 1), kWaitMs);
    ClickRow(page->lbxFileDrop(), 1, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page->lbxFileDrop()->ListIndex(), 1, kWaitMs);
    QCOMPARE(page->QueueRows()->Count(), 2);
    if (end == "stop")
      page->StopAll();
    m_harness->writeFile(m_harness->path("release"), "go");
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(1).iStatus, status, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->RunningHelpers(), 0, kWaitMs);
    QCOMPARE(page->QueueRows()->Count(), 2);
    QCOMPARE(page->QueueRows()->Row(1).sPath, file);
    if (end == "answer") {
      QTRY_COMPARE_WITH_TIMEOUT(Shown(*page), Showing(1, names.at(1), 2), kWaitMs);
      QTRY_VERIFY_WITH_TIMEOUT(page->btnUndoSave()->isEnabled(), kWaitMs);
    } else {
      QCOMPARE(page->PreviewRows()->Count(), 0);
    }
  }

  // While a saved file is read again, Control+S and Control+A on its row
  // are refused with a sound, as Analyze is: there are no cues yet to shift
  // or to analyse. Once the cues are back, Control+A analyses them.
  void controlKeysRefusedWhileASavedFileIsReadAgain()
  {
    const QString video = m_harness->makeVideo("Film.mkv");
    const QString subtitle = m_harness->path("Film.en.srt");
    m_harness->writeFile(subtitle, QuorsyncHarness::srtOf({1000, 4000}));
    QVERIFY(QuorosFixture::SignOn());
    auto page = std::make_unique<cntSync>();
    page->tmrProcessGetInfo()->setInterval(10);
    page->FillFileDrop(subtitle);
    page->ProcFileDrop();
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    ClickRow(page->lbxFileDrop(), 0, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus == SyncQueueModel::kLoadedWithVideo
                               && page->bIsFullyLoaded && page->PreviewRows()->Count() == 2,
                             kWaitMs);
    QCOMPARE(page->RecordOf(0)->fiVidFile, video);

    qputenv("QUORSYNC_HOLD_DUMP", m_harness->path("release").toUtf8());
    page->popSaveType()->setCurrentIndex(1);
    QTest::mouseClick(page->btnSaveSubtitle(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(DumpsOf(subtitle), 2, kWaitMs);
    QCOMPARE(page->PreviewRows()->Count(), 0);
    const QStringList sounds = f->Sounds();
    page->lbxFileDrop()->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(page->lbxFileDrop()->hasFocus(), kWaitMs);
    QTest::keyClick(page->lbxFileDrop(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(f->Sounds(), sounds + QStringList{"Pop"});
    QTest::keyClick(page->lbxFileDrop(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f->Sounds(), sounds + QStringList({"Pop", "Pop"}));
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(SyncQueueModel::kLoadedWithVideo));
    QCOMPARE(QuorosFixture::RequestsOf("suggest", SyncRequests()).size(), 0);

    m_harness->writeFile(m_harness->path("release"), "go");
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded && page->PreviewRows()->Count() == 2, kWaitMs);
    QTest::keyClick(page->lbxFileDrop(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(page->QueueRows()->Row(0).iStatus, qint64(SyncQueueModel::kAnalysing));
    QCOMPARE(f->Sounds(), sounds + QStringList({"Pop", "Pop"}));
    page->StopAll();
  }

  // A Save As whose copy of the file cannot be made still writes, and
  // leaves nothing to take back: Undo stays offered for the copy's name but
  // never puts an older save's copy over the file just written.
  void saveWithoutItsCopyLeavesNothingToUndo()
  {
    QVERIFY(QuorosFixture::SignOn());
    QStringList names;
    auto page = SecondFileShown(&names);
    QVERIFY(page);
    const QString first = m_harness->path("First.en.srt");
    const QString second = m_harness->path("Second.en.srt");
    page->popSaveType()->setCurrentIndex(0);
    page->fnChooseSaveTarget = [&](const QString &, const QString &) { return first; };
    QTest::mouseClick(page->btnSaveSubtitle(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(DumpsOf(first) == 1 && page->bIsFullyLoaded && page->btnUndoSave()->isEnabled(),
                             kWaitMs);
    const QByteArray firstSaved = ReadWritten(first);

    // A file stands where the temporary folder was: no copy can go there.
    const QString temporary = Globals::fiGlbTempFolder;
    QVERIFY(QDir(temporary).removeRecursively());
    m_harness->writeFile(temporary, "in the way");
    const auto restore = qScopeGuard([temporary] {
      QFile::remove(temporary);
      MethodsTools::TempFolderCreate();
    });
    ListBox *preview = page->lbxSubsPreview();
    ClickRow(preview, 0, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(preview->hasFocus() && preview->ListIndex() == 0, kWaitMs);
    QTest::keyClick(preview, Qt::Key_Delete);
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded && page->PreviewRows()->Count() == 1, kWaitMs);
    page->fnChooseSaveTarget = [&](const QString &, const QString &) { return second; };
    QTest::mouseClick(page->btnSaveSubtitle(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(DumpsOf(second) == 1 && page->bIsFullyLoaded, kWaitMs);
    const QByteArray secondSaved = ReadWritten(second);
    QVERIFY2(secondSaved.startsWith("1\n00:00:04,000 --> "), secondSaved.constData());
    QCOMPARE(page->QueueRows()->Row(1).sPath, second);
    // The copy's name stays, with no file under it: Undo is offered and
    // puts nothing back, neither the older save's copy nor a partial one.
    const QString backup = page->RecordOf(1)->fiSubFileBackup;
    QVERIFY(backup.endsWith(".bck"));
    QVERIFY(!QFileInfo(backup).exists());
    QTRY_VERIFY_WITH_TIMEOUT(page->btnUndoSave()->isEnabled(), kWaitMs);
    const QStringList sounds = f->Sounds();
    QTest::mouseClick(page->btnUndoSave(), Qt::LeftButton);
    QCOMPARE(ReadWritten(second), secondSaved);
    QCOMPARE(ReadWritten(first), firstSaved);
    QCOMPARE(page->RecordOf(1)->fiSubFileBackup, backup);
    QCOMPARE(page->QueueRows()->Row(1).iStatus, qint64(40));
    QCOMPARE(f->Sounds(), sounds);
  }

  // A read that ends badly: a helper that dies after writing its cues
  // loads them; one that wrote nothing, or died without a word, fails its
  // row; none of them is told as an error. A helper that cannot start is.
  // An error the page does not know, written before or after the cues,
  // leaves the read to load its row, and is told without a subtitle.
  void readThatEndsBadly_data()
  {
    QTest::addColumn<QByteArray>("crash");
    QTest::addColumn<QByteArray>("empty");
    QTest::addColumn<QByteArray>("helper");  // the quorsync of a folder of its own; none: the stand-in
    QTest::addColumn<qint64>("status");
    QTest::addColumn<QStringList>("notified");
    const QByteArray odd = "'error{|}something odd'";
    const QByteArray cues = "'subtitle{|}1{|}00:00:01,000{|}00:00:03,000{|}Line 1' "
                            "'subtitle{|}2{|}00:00:04,000{|}00:00:06,000{|}Line 2'";
    QTest::newRow("crashed after its cues") << QByteArray("dump=1") << QByteArray() << QByteArray() << qint64(40)
                                            << QStringList{};
    QTest::newRow("crashed without a word") << QByteArray("dump=1") << QByteArray("dump=1") << QByteArray()
                                            << qint64(30) << QStringList{};
    QTest::newRow("ended without a word") << QByteArray() << QByteArray("dump=1") << QByteArray() << qint64(30)
                                          << QStringList{};
    QTest::newRow("cannot start") << QByteArray() << QByteArray() << QByteArray("not a program") << qint64(30)
                                  << QStringList{"External Application Not Found."};
    QTest::newRow("an unknown error before its cues")
      << QByteArray() << QByteArray() << "#!/bin/sh\nprintf '%s\\n' " + odd + " " + cues + "\n" << qint64(40)
      << QStringList{""};
    QTest::newRow("an unknown error after its cues")
      << QByteArray() << QByteArray() << "#!/bin/sh\nprintf '%s\\n' " + cues + " " + odd + "\n" << qint64(40)
      << QStringList{""};
  }

  void readThatEndsBadly()
  {
    QFETCH(QByteArray, crash);
    QFETCH(QByteArray, empty);
    QFETCH(QByteArray, helper);
    QFETCH(qint64, status);
    QFETCH(QStringList, notified);
    QVERIFY(QuorosFixture::SignOn());
    const QString name = QStringLiteral("Film.en.srt");
    m_harness->writeFile(m_harness->path(name), QuorsyncHarness::srtOf({1000, 4000}));
    qputenv("QUORSYNC_CRASH", crash);
    qputenv("QUORSYNC_EMPTY", empty);
    // A helper folder whose quorsync is no program, or a script.
    QTemporaryDir helpers;
    std::optional<ScopedEnv> folder;
    if (!helper.isEmpty()) {
      m_harness->writeFile(helpers.filePath("quorsync"), helper);
      if (helper.startsWith("#!"))
        QVERIFY(QFile::setPermissions(helpers.filePath("quorsync"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
      folder.emplace("QUORLIGHT_HELPERS", helpers.path().toUtf8());
    }
    auto page = std::make_unique<cntSync>();
    page->tmrProcessGetInfo()->setInterval(10);
    page->show();
    page->FillFileDrop(m_harness->path(name));
    page->ProcFileDrop();
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, status, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->RunningHelpers(), 0, kWaitMs);
    if (status == 40) {
      ClickRow(page->lbxFileDrop(), 0, Qt::LeftButton);
      QTRY_COMPARE_WITH_TIMEOUT(Shown(*page), Showing(0, name, 2), kWaitMs);
      // An error beside the cues leaves no word on the loaded row.
      QCOMPARE(page->QueueRows()->Row(0).sStatusText, SyncQueueModel::StatusText(40));
    } else {
      QCOMPARE(page->QueueRows()->Row(0).sStatusText,
               notified.isEmpty() ? SyncQueueModel::StatusText(30) : notified.first());
    }
    QTRY_VERIFY_WITH_TIMEOUT(f->NotificationsSettled(), kWaitMs);
    QCOMPARE(f->NotificationSubtitles(), notified);
  }

  // The preview's heading counts the cues of the answer, whatever other
  // records the helper wrote beside them: while the first screens show and
  // once the rest is in, after a rest that brought no new rows, and after
  // a rebuild that keeps the list where it was scrolled. Once every cue is
  // in, it counts the rows, which a cue left without text while the spaces
  // are tidied does not get.
  void headingCountsTheCues_data()
  {
    QTest::addColumn<QList<QByteArray>>("answer");
    QTest::addColumn<bool>("tidied");    // the spaces tidied before the file is shown
    QTest::addColumn<bool>("scrolled");  // then rebuilt by a strip toggle, scrolled to the end
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("headings");
    const QByteArray odd = "error{|}something odd";
    const QStringList thirty{QStringLiteral("Subtitles (30)")};
    QTest::newRow("an unknown error before many cues")
      << (QList<QByteArray>{odd} + Cues(1, 30)) << false << false << 30 << thirty;
    QTest::newRow("another record among many cues")
      << (Cues(1, 15) + QList<QByteArray>{"note{|}between"} + Cues(16, 30)) << false << false << 30 << thirty;
    QTest::newRow("an unknown error after many cues, rebuilt scrolled")
      << (Cues(1, 30) + QList<QByteArray>{odd}) << false << true << 30 << thirty;
    QTest::newRow("an unknown error and a cue without text, the spaces tidied")
      << QList<QByteArray>{odd, Cue(1, "One"), Cue(2, "   "), Cue(3, "Three")} << true << false << 2
      << QStringList{QStringLiteral("Subtitles (3)"), QStringLiteral("Subtitles (2)")};
  }

  void headingCountsTheCues()
  {
    QFETCH(QList<QByteArray>, answer);
    QFETCH(bool, tidied);
    QFETCH(bool, scrolled);
    QFETCH(int, rows);
    QFETCH(QStringList, headings);
    QVERIFY(QuorosFixture::SignOn());
    const QString name = QStringLiteral("Film.en.srt");
    m_harness->writeFile(m_harness->path(name), QuorsyncHarness::srtOf({1000, 4000}));
    QTemporaryDir helpers;
    m_harness->writeFile(helpers.filePath("quorsync"), AnswerScript(answer));
    QVERIFY(QFile::setPermissions(helpers.filePath("quorsync"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ScopedEnv folder("QUORLIGHT_HELPERS", helpers.path().toUtf8());
    auto page = std::make_unique<cntSync>();
    page->tmrProcessGetInfo()->setInterval(10);
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    // Every count the heading shows, in turn.
    QStringList shown;
    connect(page->PreviewRows(), &QAbstractItemModel::headerDataChanged, page.get(), [&] {
      const QString heading = page->PreviewRows()->Heading(1);
      if (heading != QLatin1String("Subtitles (0)") && (shown.isEmpty() || shown.last() != heading))
        shown << heading;
    });
    page->FillFileDrop(m_harness->path(name));
    page->ProcFileDrop();
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, qint64(40), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page->RunningHelpers(), 0, kWaitMs);
    ListBox *files = page->lbxFileDrop();
    files->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(files->hasFocus(), kWaitMs);
    if (tidied) {
      QTest::keyClick(files, CanvasButton::kStripSpacesKeys.key(), CanvasButton::kStripSpacesKeys.keyboardModifiers());
      QVERIFY(page->bStripSpaces);
    }
    ClickRow(files, 0, Qt::LeftButton);
    QTRY_VERIFY2_WITH_TIMEOUT(page->bIsFullyLoaded && page->PreviewRows()->Count() == rows, qPrintable(shown.join(", ")),
                              kWaitMs);
    if (scrolled) {
      ListBox *preview = page->lbxSubsPreview();
      preview->setFocus();
      QTRY_VERIFY_WITH_TIMEOUT(preview->hasFocus(), kWaitMs);
      QTest::keyClick(preview, Qt::Key_End);
      QTRY_VERIFY_WITH_TIMEOUT(preview->ScrollPosition() > 0, kWaitMs);
      const int position = preview->ScrollPosition();
      QTest::keyClick(preview, CanvasButton::kStripHtmlKeys.key(), CanvasButton::kStripHtmlKeys.keyboardModifiers());
      QVERIFY(page->bStripHtml);
      QCOMPARE(preview->ScrollPosition(), position);
      QVERIFY(page->bIsFullyLoaded);
      QCOMPARE(page->PreviewRows()->Count(), rows);
    }
    QCOMPARE(shown.join(", "), headings.join(", "));
  }

  // With the debug log on, a read still running when its row is removed or
  // reloaded is logged when its helper ends, as every answer is, though no
  // row takes it any more; a page left with no row at all logs nothing.
  void readOfALeftRowIsLogged_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("another");
    QTest::addColumn<bool>("logged");
    QTest::newRow("Delete removes the row, another is listed") << int(Qt::Key_Delete) << true << true;
    QTest::newRow("Delete removes the only row") << int(Qt::Key_Delete) << false << false;
    QTest::newRow("Return reloads the row") << int(Qt::Key_Return) << false << true;
  }

  void readOfALeftRowIsLogged()
  {
    QFETCH(int, key);
    QFETCH(bool, another);
    QFETCH(bool, logged);
    DebugLog::Clear();
    DebugLog::SetOn(true);
    const auto off = qScopeGuard([] {
      DebugLog::SetOn(false);
      DebugLog::Clear();
    });
    QVERIFY(QuorosFixture::SignOn());
    qputenv("QUORSYNC_HOLD_DUMP", m_harness->path("release").toUtf8());
    const QString subtitle = m_harness->path("Film.en.srt");
    m_harness->writeFile(subtitle, QuorsyncHarness::srtOf({1000, 4000}));
    auto page = std::make_unique<cntSync>();
    page->tmrProcessGetInfo()->setInterval(10);
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    page->FillFileDrop(subtitle);
    page->ProcFileDrop();
    const auto dumpPid = [] {
      return DebugLogEntries::RequestPid(DebugLog::Text(), QStringLiteral("quorsync"), QStringLiteral("dump"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(dumpPid() != 0, kWaitMs);
    const qint64 pid = dumpPid();
    ListBox *list = page->lbxFileDrop();
    ClickRow(list, 0, Qt::LeftButton);
    list->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(list->hasFocus() && list->ListIndex() == 0, kWaitMs);
    QTest::keyClick(list, Qt::Key(key));
    QCOMPARE(page->QueueRows()->Count(), key == Qt::Key_Delete ? 0 : 1);
    if (another) {
      const QString other = m_harness->path("Other.en.srt");
      m_harness->writeFile(other, QuorsyncHarness::srtOf({2000, 5000}));
      page->FillFileDrop(other);
      page->ProcFileDrop();
      QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Count(), 1, kWaitMs);
    }
    m_harness->writeFile(m_harness->path("release"), "go");
    QTRY_COMPARE_WITH_TIMEOUT(page->RunningHelpers(), 0, kWaitMs);
    const std::optional<QString> entry = DebugLogEntries::AnswerOf(DebugLog::Text(), pid);
    if (!logged) {
      QVERIFY2(!entry, qPrintable(DebugLog::Text()));
      return;
    }
    QVERIFY2(entry, qPrintable(DebugLog::Text()));
    QList<QByteArray> starts;
    for (const QList<QByteArray> &record : QuorsyncHarness::rawRecords(entry->toUtf8()))
      starts << record.first() + ' ' + record.value(2);
    QCOMPARE(starts, (QList<QByteArray>{"subtitle 00:00:01,000", "subtitle 00:00:04,000"}));
    // A reloaded row is read again and loaded as before.
    if (key == Qt::Key_Return)
      QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(0).iStatus, qint64(40), kWaitMs);
  }

  // A saved file gone before it is read again fails its row, as a first
  // read does, and the page says so at once: no cues in the preview's
  // heading, no details.
  void savedFileGoneBeforeItsReadFailsTheRow()
  {
    QVERIFY(QuorosFixture::SignOn());
    QStringList names;
    auto page = SecondFileShown(&names);
    QVERIFY(page);
    QVERIFY(page->cvsRightContainer()->isVisible());
    const QString target = m_harness->path("Gone.en.srt");
    page->popSaveType()->setCurrentIndex(0);
    page->fnChooseSaveTarget = [&](const QString &, const QString &) { return target; };
    QTest::mouseClick(page->btnSaveSubtitle(), Qt::LeftButton);
    // The outcome of the save reaches the page through its event loop, held
    // here until the file is written and taken away.
    QDeadlineTimer deadline(kWaitMs);
    while (!QFileInfo::exists(target) && !deadline.hasExpired())
      QThread::yieldCurrentThread();
    QVERIFY(QFile::remove(target));
    QTRY_COMPARE_WITH_TIMEOUT(page->QueueRows()->Row(1).iStatus, qint64(30), kWaitMs);
    QCOMPARE(page->QueueRows()->Row(1).sPath, target);
    QCOMPARE(page->QueueRows()->Row(1).sStatusText, QStringLiteral("Subtitle File could not be Found."));
    QCOMPARE(page->PreviewRows()->Heading(1), QStringLiteral("Subtitles (0)"));
    QVERIFY(!page->cvsRightContainer()->isVisible());
    QCOMPARE(DumpsOf(target), 0);
  }
};

QUOR_TEST_MAIN(TestSyncRoad)
#include "tst_SyncRoad.moc"
