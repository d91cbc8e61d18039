// The conversions against the stand-in converter and a temporary TV
// library: the road of a movie to the library, the same title again, an
// episode whose sources go to the Trash (quietly where a file cannot be
// moved, with a notice where no Trash exists), forced failures of the
// converter, a silent one included (the sources stay), an adding step read
// late in one chunk with the step before it (the sources go), converters
// that file their copy in the library their own way, Stop and an immediate
// Start, a page stop with three running, and a video deleted while it
// converts.
#include "ConversionTitles.h"
#include "addtotv/AddToTvConversions.h"
#include "common/TestMain.h"
#include "helpers/DebugLog.h"
#include "mock/AppBadgeFake.h"
#include "mock/DesktopNotifierFake.h"
#include "mock/TrashFake.h"
#include "platform/DesktopServices.h"
#include "platform/LinuxTvLibrary.h"
#include "platform/Platform.h"
#include "state/Globals.h"
#include "state/AppInfo.h"
#include "tools/QuorconvHarness.h"
#include "util/KxNotification.h"

#include <QScopeGuard>
#include <QSignalSpy>

using Outcome = ConversionOutcome::Outcome;
using Cause = ConversionOutcome::Cause;
using ConversionTitles::Episode;
using ConversionTitles::Movie;

namespace {

// Records the notifications instead of queueing them.
class RecordingNotification : public KxNotification
{
public:
  RecordingNotification() : KxNotification(std::make_shared<DesktopNotifierFake>()) {}
  void Show(const QString &title, const QString &subtitle, const QString &message, const QString &sound) override
  {
    shown.append(QStringList{title, subtitle, message, sound});
  }
  QList<QStringList> shown;
};

} // namespace

class TestAddToTvConversions : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    QVERIFY2(!QuorconvHarness::videos().isEmpty(), "the fixture videos could not be made");
    AppInfo::oNotification = &m_notification;
  }

  void init()
  {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir().mkpath(Path("temp")));
    qputenv("QUORLIGHT_TV_LIBRARY", Path("library").toUtf8());
    m_library = std::make_unique<LinuxTvLibrary>(Path("library"), nullptr);
    auto trash = std::make_unique<TrashFake>();
    m_trash = trash.get();
    Platform::setTrash(std::move(trash));
    m_notification.shown.clear();
    m_conversions = std::make_unique<AddToTvConversions>(nullptr, m_library.get());
    m_statuses.clear();
    m_outcomes.clear();
    m_leaving.clear();
    connect(m_conversions.get(), &AddToTvConversions::StatusChanged, this,
            [this](const QString &video, quint64, qint64 status, const QString &message) {
              m_statuses[video].append(status);
              m_messages[video] = message;
            });
    connect(m_conversions.get(), &AddToTvConversions::Ended, this,
            [this](const QString &video, quint64, Outcome outcome) { m_outcomes[video].append(outcome); });
    connect(m_conversions.get(), &AddToTvConversions::VideoLeaves, this,
            [this](const QString &video) { m_leaving.append(video); });
  }

  void cleanup()
  {
    m_conversions.reset();
    QThreadPool::globalInstance()->waitForDone(30000);  // no job still asks the library of this test
    qunsetenv("QUORCONV_FAIL_AT");
    qunsetenv("QUORCONV_PACE_MS");
    qunsetenv("QUORCONV_NO_INDEX");
    qunsetenv("QUORCONV_OWN_NAME");
    qunsetenv("QUORCONV_JOIN_ADDING");
  }

  void movieRoadAndDuplicate()
  {
    const QString video = Video("Night Train.mp4", "plain.mp4");
    ConversionSnapshot snapshot = Snapshot(video, Movie());
    snapshot.oSubtitles = {Subtitle(video, Path("Night Train.en.srt"))};
    QSignalSpy progress(m_conversions.get(), &AddToTvConversions::ProgressChanged);
    QVERIFY(m_conversions->Start(snapshot) != 0);
    QVERIFY(!m_conversions->CanStart(video));
    QTRY_VERIFY_WITH_TIMEOUT(!m_outcomes.value(video).isEmpty(), 120000);
    QCOMPARE(m_outcomes.value(video), (QList<Outcome>{Outcome::Finished}));
    // 48, 50, 55, 65; the 55 may be read in one chunk with the tags' report
    // on a busy machine, and that chunk is then of the tags' kind.
    const QList<qint64> statuses = m_statuses.value(video);
    QVERIFY2(statuses == (QList<qint64>{48, 50, 55, 65}) || statuses == (QList<qint64>{48, 50, 65}),
             qPrintable(QStringLiteral("statuses %1 %2 %3 %4").arg(statuses.value(0)).arg(statuses.value(1))
                          .arg(statuses.value(2)).arg(statuses.value(3))));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(m_notification.shown.last(), (QStringList{"Conversion Done", "Night Train", "1999", "Purr"}));
    QVERIFY(m_library->hasMovie(QStringLiteral("Night Train"), QStringLiteral("1999")));
    QVERIFY(QDir(Path("temp")).isEmpty());  // the run's files went with it
    QVERIFY(m_trash->trashed.isEmpty());
    QCOMPARE(m_conversions->SlotsHeld(), 0);

    // The same title once more: found in the library, no converter started.
    m_statuses.clear();
    m_outcomes.clear();
    QSignalSpy running(m_conversions.get(), &AddToTvConversions::RunningChanged);
    QVERIFY(m_conversions->Start(snapshot) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_outcomes.value(video).isEmpty(), 30000);
    QCOMPARE(m_outcomes.value(video), (QList<Outcome>{Outcome::Duplicate}));
    QCOMPARE(m_statuses.value(video), (QList<qint64>{48, 85}));
    QCOMPARE(m_messages.value(video), QStringLiteral("File Already Exists"));
    QCOMPARE(m_notification.shown.last(), (QStringList{"Conversion Error", "File Already Exists",
                                                       "TV already has a Video with the same name.", "Pop"}));
    QCOMPARE(m_conversions->SlotsHeld(), 0);
    QCOMPARE(m_conversions->RunningConverters(), 0);
    QVERIFY(QDir(Path("temp")).isEmpty());
  }

  // Where a converter files its copy in the library is its own affair: one
  // that keeps no index of ours, or files the copy under a name of its own,
  // has finished all the same.
  void finishedWhateverTheLibraryLayout_data()
  {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("copy");
    QTest::newRow("no index") << QByteArray("QUORCONV_NO_INDEX") << QByteArray("1")
                              << "library/Movies/Night Train (1999).m4v";
    QTest::newRow("a name of its own") << QByteArray("QUORCONV_OWN_NAME") << QByteArray("Peer Movie (1995)")
                                       << "library/Peer Movie (1995).m4v";
  }

  void finishedWhateverTheLibraryLayout()
  {
    QFETCH(QByteArray, control);
    QFETCH(QByteArray, value);
    QFETCH(QString, copy);
    qputenv(control.constData(), value);
    const QString video = Video("Night Train.mp4", "plain.mp4");
    QVERIFY(m_conversions->Start(Snapshot(video, Movie())) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_outcomes.value(video).isEmpty(), 120000);
    QCOMPARE(m_outcomes.value(video), (QList<Outcome>{Outcome::Finished}));
    QCOMPARE(m_statuses.value(video).last(), qint64(65));
    QCOMPARE(m_notification.shown.last(), (QStringList{"Conversion Done", "Night Train", "1999", "Purr"}));
    QVERIFY(QFileInfo(Path(copy)).isFile());
    QVERIFY(!QFileInfo::exists(Path("library/index.json")));
  }

  // A converter that told of its progress but not of handing its copy to
  // the TV library has finished, yet its sources stay where they are: the
  // Trash would otherwise hold the only copy of the video.
  void sourcesStayWithoutTheAddingStep()
  {
    qputenv("QUORCONV_FAIL_AT", "unfiled");
    const QString video = Video("Night Train.mp4", "plain.mp4");
    ConversionSnapshot snapshot = Snapshot(video, Movie());
    snapshot.oSubtitles = {Subtitle(video, Path("Night Train.en.srt"))};
    m_conversions->SetMoveToTrash(true);
    QVERIFY(m_conversions->Start(snapshot) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_outcomes.value(video).isEmpty(), 120000);
    QCOMPARE(m_outcomes.value(video), (QList<Outcome>{Outcome::Finished}));
    QCOMPARE(m_statuses.value(video).last(), qint64(65));
    QVERIFY(!m_library->hasMovie(QStringLiteral("Night Train"), QStringLiteral("1999")));
    QVERIFY(m_trash->trashed.isEmpty());
    QVERIFY(m_leaving.isEmpty());
    QVERIFY(QFileInfo::exists(video));
  }

  // The adding step read in one chunk behind the optimising step's last
  // count, as a busy application reads it: the row keeps to what the chunk
  // begins with, but the converter did tell of it, so the sources go.
  void sourcesGoWithTheAddingStepReadLate()
  {
    qputenv("QUORCONV_JOIN_ADDING", "1");
    const QString video = Video("Night Train.mp4", "plain.mp4");
    ConversionSnapshot snapshot = Snapshot(video, Movie());
    m_conversions->SetMoveToTrash(true);
    QVERIFY(m_conversions->Start(snapshot) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_outcomes.value(video).isEmpty(), 120000);
    QCOMPARE(m_outcomes.value(video), (QList<Outcome>{Outcome::Finished}));
    QVERIFY(!m_statuses.value(video).contains(qint64(55)));  // no chunk began with the step
    QCOMPARE(m_statuses.value(video).last(), qint64(65));
    QVERIFY(m_library->hasMovie(QStringLiteral("Night Train"), QStringLiteral("1999")));
    QCOMPARE(m_trash->trashed, QStringList{video});
    QCOMPARE(m_leaving, QStringList{video});
  }

  void episodeToTrash()
  {
    const QString video = Video("Harbor Lights S02E05.mp4", "plain.mp4");
    ConversionSnapshot snapshot = Snapshot(video, Episode());
    snapshot.oConversionInfo = QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0")};
    snapshot.pCover = QImage(500, 750, QImage::Format_RGB32);
    snapshot.pCover.fill(Qt::blue);
    const QString beside = Path("Harbor Lights S02E05.en.srt");
    const QString extracted = Path("temp/@Embedded-Harbor.1.en.srt");
    // A subtitle whose cues hold only blanks, with the spaces tidied,
    // gives the copy no track.
    snapshot.oRecord.bStripSpaces = true;
    const QString empty = Path("Harbor Lights S02E05.fr.srt");
    ConversionSubtitle blank = Subtitle(video, empty);
    blank.oContent = "subtitle{|}1{|}00:00:00,500{|}00:00:01,500{|}   ";
    snapshot.oSubtitles = {Subtitle(video, beside), blank, Subtitle(video, extracted)};
    // The page's subtitles of the video when the run ends: one attached
    // while the job ran is in no copy either; neither goes to the Trash.
    const QString later = Path("Harbor Lights S02E05.de.srt");
    m_conversions->SetFinishFacts([meta = snapshot.oMetaData, beside, empty, extracted, later](const QString &) {
      AddToTvConversions::FinishFacts facts;
      facts.oMetaData = meta;
      facts.bMoveToTrash = true;
      facts.oSubFiles = {beside, empty, later, extracted};
      return facts;
    });
    auto badge = std::make_unique<AppBadgeFake>();
    AppBadgeFake *badgeSeen = badge.get();
    Platform::setBadge(std::move(badge));
    Globals::bGlbShowDockTile = true;  // the application is in the background
    Globals::iGlbDockTileValue = 0;
    QVERIFY(m_conversions->Start(snapshot) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_outcomes.value(video).isEmpty(), 120000);
    Globals::bGlbShowDockTile = false;
    QCOMPARE(m_outcomes.value(video), (QList<Outcome>{Outcome::Finished}));
    QCOMPARE(badgeSeen->labels, QStringList{QStringLiteral("1")});
    QCOMPARE(m_notification.shown.last(),
             (QStringList{"Conversion Done", "Harbor Lights | The Crossing", "Season 2, Episode 5", "Purr"}));
    QCOMPARE(m_leaving, QStringList{video});
    QCOMPARE(m_trash->trashed, (QStringList{video, beside}));  // never the extracted one, nor one left out
    QVERIFY(m_library->hasEpisode(QStringLiteral("Harbor Lights"), QStringLiteral("The Crossing"), QStringLiteral("2"),
                                  QStringLiteral("5")));
    QCOMPARE(QDir(Path("temp")).entryList(QDir::Files), QStringList{QFileInfo(extracted).fileName()});
  }

  // A file that cannot be moved to the Trash stays without a word, and the
  // next is still tried; only where no Trash can be had is the user told.
  // (Files that move are episodeToTrash's.)
  void trashResults_data()
  {
    QTest::addColumn<Trash::Result>("result");
    QTest::addColumn<QString>("notice");
    QTest::newRow("not moved") << Trash::Result::NotMoved << "Conversion Done";
    QTest::newRow("no Trash") << Trash::Result::NoTrash << "Not Moved to the Trash";
  }

  void trashResults()
  {
    QFETCH(Trash::Result, result);
    QFETCH(QString, notice);
    const QString video = Video("Harbor Lights S02E05.mp4", "plain.mp4");
    ConversionSnapshot snapshot = Snapshot(video, Episode());
    const QString beside = Path("Harbor Lights S02E05.en.srt");
    snapshot.oSubtitles = {Subtitle(video, beside)};
    m_trash->result = result;
    m_conversions->SetMoveToTrash(true);
    QVERIFY(m_conversions->Start(snapshot) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_outcomes.value(video).isEmpty(), 120000);
    QCOMPARE(m_trash->trashed, (QStringList{video, beside}));
    QCOMPARE(m_notification.shown.last().first(), notice);
    if (result == Trash::Result::NoTrash)
      QCOMPARE(m_notification.shown.last().mid(1),
               (QStringList{"Harbor Lights S02E05.en.srt", "There is no Trash for this file: it stays where it is.", ""}));
  }

  // A run fails by an error chunk at its end (the first step's, or the
  // last one's, after the adding step), by a crash or non-zero status, or by
  // ending well without a word the progress table knows: none of them moves
  // the sources to the Trash. The debug entry names the cause only where
  // the last chunk does not.
  void forcedFailure_data()
  {
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("cause");
    QTest::newRow("ffmpeg") << QStringLiteral("ffmpeg") << int(Cause::ErrorChunk);
    QTest::newRow("import") << QStringLiteral("import") << int(Cause::ErrorChunk);
    QTest::newRow("crash") << QStringLiteral("crash") << int(Cause::Crashed);
    QTest::newRow("status") << QStringLiteral("status") << int(Cause::ExitStatus);
    QTest::newRow("nothing") << QStringLiteral("nothing") << int(Cause::NoProgress);
    QTest::newRow("chatter") << QStringLiteral("chatter") << int(Cause::NoProgress);
  }

  void forcedFailure()
  {
    const QString video = Video("Night Train.mp4", "plain.mp4");
    ConversionSnapshot snapshot = Snapshot(video, Movie());
    snapshot.oSubtitles = {Subtitle(video, Path("Night Train.en.srt"))};
    snapshot.oConversionInfo = QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")};
    m_conversions->SetMoveToTrash(true);
    QFETCH(QString, step);
    QFETCH(int, cause);
    qputenv("QUORCONV_FAIL_AT", step.toUtf8());
    DebugLog::Clear();
    DebugLog::SetOn(true);
    QVERIFY(m_conversions->Start(snapshot) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_outcomes.value(video).isEmpty(), 120000);
    DebugLog::SetOn(false);
    QCOMPARE(m_outcomes.value(video), (QList<Outcome>{Outcome::Failed}));
    QCOMPARE(m_statuses.value(video).last(), qint64(85));
    QCOMPARE(m_messages.value(video), QStringLiteral("Unable to Convert Video"));
    QCOMPARE(m_notification.shown.last(), (QStringList{"Conversion Error", "Unable to Convert Video", "", "Submarine"}));
    QVERIFY(m_trash->trashed.isEmpty());
    QVERIFY(m_leaving.isEmpty());
    QVERIFY(QDir(Path("temp")).isEmpty());
    QCOMPARE(m_conversions->SlotsHeld(), 0);
    const QString log = DebugLog::Text();
    for (const Cause each : {Cause::Crashed, Cause::ExitStatus, Cause::NoProgress})
      QCOMPARE(log.contains(ConversionOutcome::CauseText(each)), int(each) == cause);
  }

  // A job that cannot write its files ends at 85 with the reason, its slot
  // free; the row's tip tells the reason, the debug log has no line of it.
  void temporaryFolderNotWritable()
  {
    const QString video = Video("Night Train.mp4", "plain.mp4");
    ConversionSnapshot snapshot = Snapshot(video, Movie());
    snapshot.sTempFolder = QStringLiteral("/proc/self");  // no one creates files here, not even root
    DebugLog::Clear();
    DebugLog::SetOn(true);
    auto logOff = qScopeGuard([] { DebugLog::SetOn(false); });
    QVERIFY(m_conversions->Start(snapshot) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_outcomes.value(video).isEmpty(), 30000);
    QCOMPARE(DebugLog::Text(), QString());  // no converter ran, and nothing else is logged
    QCOMPARE(m_outcomes.value(video), (QList<Outcome>{Outcome::Unprepared}));
    QCOMPARE(m_statuses.value(video), (QList<qint64>{48, 85}));
    QVERIFY(m_messages.value(video).startsWith(QStringLiteral("Unable to Convert Video: cannot write ")));
    QCOMPARE(m_conversions->SlotsHeld(), 0);
    QVERIFY(m_conversions->CanStart(video));
  }

  void stopThenStartAtOnce()
  {
    qputenv("QUORCONV_PACE_MS", "100");
    const QString video = Video("Long Road.mp4", "road.mp4");
    const ConversionSnapshot snapshot = Snapshot(video, Movie());
    QSignalSpy progress(m_conversions.get(), &AddToTvConversions::ProgressChanged);
    QVERIFY(m_conversions->Start(snapshot) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), 60000);
    QCOMPARE(m_conversions->RunningConverters(), 1);
    m_conversions->Stop(video);
    // The earlier run is still ending: no second converter for this video.
    QVERIFY(!m_conversions->CanStart(video));
    QCOMPARE(m_conversions->Start(snapshot), quint64(0));
    QTRY_VERIFY_WITH_TIMEOUT(!m_outcomes.value(video).isEmpty(), 30000);
    QCOMPARE(m_outcomes.value(video), (QList<Outcome>{Outcome::Stopped}));
    QCOMPARE(m_statuses.value(video).last(), qint64(40));
    QCOMPARE(m_notification.shown.last(), (QStringList{"Conversion Stopped", "Video was not Converted", "", "Pop"}));
    QCOMPARE(m_conversions->RunningConverters(), 0);
    QVERIFY(m_conversions->CanStart(video));
    QVERIFY(QDir(Path("temp")).isEmpty());
  }

  void stopAllWithThreeRunning()
  {
    qputenv("QUORCONV_PACE_MS", "100");
    m_conversions->SetMaxConcurrent(3);
    QSignalSpy progress(m_conversions.get(), &AddToTvConversions::ProgressChanged);
    QStringList videos;
    for (const char *name : {"One.mp4", "Two.mp4", "Three.mp4"}) {
      videos << Video(name, "road.mp4");
      QVERIFY(m_conversions->Start(Snapshot(videos.last(), {})) != 0);
    }
    QVERIFY(!m_conversions->CanStart(Path("Four.mp4")));
    QTRY_COMPARE_WITH_TIMEOUT(m_conversions->RunningConverters(), 3, 60000);
    m_conversions->StopAll();
    QTRY_COMPARE_WITH_TIMEOUT(m_conversions->SlotsHeld(), 0, 30000);
    for (const QString &video : std::as_const(videos)) {
      QCOMPARE(m_outcomes.value(video), (QList<Outcome>{Outcome::PageStopped}));
      QVERIFY(!m_statuses.value(video).contains(40));  // the page resets its rows itself
    }
    QCOMPARE(m_notification.shown.size(), 1);
    QCOMPARE(m_notification.shown.first().first(), QStringLiteral("Conversion Stopped"));
    QCOMPARE(m_conversions->RunningConverters(), 0);
    QVERIFY(QDir(Path("temp")).isEmpty());
  }

  void videoDeletedWhileConverting()
  {
    qputenv("QUORCONV_PACE_MS", "100");
    const QString video = Video("Gone.mp4", "road.mp4");
    QSignalSpy progress(m_conversions.get(), &AddToTvConversions::ProgressChanged);
    QVERIFY(m_conversions->Start(Snapshot(video, Movie())) != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), 60000);
    QVERIFY(QFile::remove(video));
    QTRY_VERIFY_WITH_TIMEOUT(!m_outcomes.value(video).isEmpty(), 60000);
    QCOMPARE(m_leaving, QStringList{video});
    QCOMPARE(m_outcomes.value(video), (QList<Outcome>{Outcome::Stopped}));
    QCOMPARE(m_conversions->RunningConverters(), 0);
  }

private:
  QString Path(const char *name) const { return m_dir->filePath(QString::fromUtf8(name)); }
  QString Path(const QString &name) const { return m_dir->filePath(name); }

  QString Video(const char *name, const char *fixture) const
  {
    const QString path = Path(name);
    QFile::copy(QuorconvHarness::video(fixture), path);
    return path;
  }

  // A subtitle file beside the video (or wherever path says), with its dump.
  static ConversionSubtitle Subtitle(const QString &video, const QString &path)
  {
    QuorconvHarness::writeFile(path, QuorconvHarness::srtText(QStringLiteral("Hello")));
    ConversionSubtitle subtitle;
    subtitle.sSubFile = path;
    subtitle.sVidFile = video;
    subtitle.oContent = "subtitle{|}1{|}00:00:00,500{|}00:00:01,500{|}Hello\nsubtitle{|}2{|}00:00:02,000{|}00:00:02,800{|}Again";
    subtitle.sLangName = QStringLiteral("English");
    return subtitle;
  }

  ConversionSnapshot Snapshot(const QString &video, const std::optional<structMetaData> &meta) const
  {
    ConversionSnapshot snapshot;
    snapshot.oRecord.fiInputFile = video;
    snapshot.oMetaData = meta;
    snapshot.oLanguages = {{QStringLiteral("English"), QStringLiteral("eng")}};
    snapshot.sPrefEncoding = QStringLiteral("UTF8");
    snapshot.sTempFolder = Path("temp");
    return snapshot;
  }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<LinuxTvLibrary> m_library;
  std::unique_ptr<AddToTvConversions> m_conversions;
  TrashFake *m_trash = nullptr;
  RecordingNotification m_notification;
  QHash<QString, QList<qint64>> m_statuses;
  QHash<QString, QString> m_messages;
  QHash<QString, QList<Outcome>> m_outcomes;
  QStringList m_leaving;
};

QUOR_TEST_MAIN(TestAddToTvConversions)
#include "tst_AddToTvConversions.moc"
