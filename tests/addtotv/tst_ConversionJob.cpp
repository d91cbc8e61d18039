// The conversion job on its worker, against a temporary folder and a fake
// TV library: the duplicate check with titles as data, the TV application's
// name, the temporary SRT files (at most 64, none for an empty one), the
// cover, the job file, and a folder that cannot be written.
#include "ConversionTitles.h"
#include "addtotv/ConversionJob.h"
#include "addtotv/clsMyThreadProcConversion.h"
#include "common/TestMain.h"
#include "helpers/DebugLog.h"
#include "platform/LinuxTvLibrary.h"
#include "mock/TvLibraryFake.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

namespace {

const QString kVideo = QStringLiteral("/videos/Night Train.mkv");

// The movie with a quote in its title and enough votes for a star rating.
structMetaData QuotedMovie()
{
  structMetaData meta = ConversionTitles::Movie();
  meta.sTitle = QStringLiteral("Night \"Train\"");
  meta.sImdbRating = QStringLiteral("7.8");
  meta.sImdbVotes = QStringLiteral("1,234");
  return meta;
}

using ConversionTitles::Episode;

ConversionSubtitle Subtitle(const QString &video, const QString &text, const QString &language = QStringLiteral("English"))
{
  ConversionSubtitle subtitle;
  subtitle.sSubFile = QStringLiteral("/videos/%1.srt").arg(text.left(8));
  subtitle.sVidFile = video;
  subtitle.oContent = QStringLiteral("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}%1").arg(text).toUtf8();
  subtitle.sLangName = language;
  return subtitle;
}

QJsonObject ReadJob(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

} // namespace

class TestConversionJob : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    m_dir = std::make_unique<QTemporaryDir>();
    m_library = TvLibraryFake();
  }

  // Drives a movie through the whole job. Two of the three subtitles belong to kVideo, so only
  // those two reach the job file. Its rating of 7.8 with 1,234 votes gives the star rating "78".
  void movieRoad()
  {
    ConversionSnapshot snapshot = Snapshot(QuotedMovie());
    snapshot.oSubtitles = {Subtitle(kVideo, QStringLiteral("Grüße")), Subtitle(QStringLiteral("/other/Night Train.mkv"), QStringLiteral("Other")),
                           Subtitle(kVideo, QStringLiteral("Hola"), QStringLiteral("nowhere"))};
    // Item 2 is the chapter interval in minutes and item 3 is the optimise flag, so "5" gives a
    // chapter every 300 seconds and "0" turns optimising off.
    snapshot.oConversionInfo = QStringList{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("0")};
    snapshot.pCover = Picture(500, 750);
    const ConversionJobResult result = Run(snapshot);
    QCOMPARE(int(result.eEnd), int(ConversionJobResult::End::Ready));
    // The fake library records each question it is asked as "kind|title|year". The quote in the
    // title reaches it as it stands, and exactly one question is asked.
    QCOMPARE(m_library.questions, (QStringList{QStringLiteral("movie|Night \"Train\"|1999")}));

    const QJsonObject job = ReadJob(result.sJobFile);
    QCOMPARE(job.value(QStringLiteral("convtype")).toString(), QStringLiteral("TV"));
    QCOMPARE(job.value(QStringLiteral("chapters")).toInt(), 300);
    QCOMPARE(job.value(QStringLiteral("optimize")).toBool(true), false);
    QCOMPARE(job.value(QStringLiteral("inputfile")).toString(), kVideo);
    QCOMPARE(job.value(QStringLiteral("outputfile")).toString(), result.sOutputFile);
    // The job only writes the job file naming the output; the output video itself is not created
    // here.
    QVERIFY(!QFileInfo::exists(result.sOutputFile));
    const QJsonObject metadata = job.value(QStringLiteral("metadata")).toObject();
    QCOMPARE(metadata.value(QStringLiteral("starrating")).toString(), QStringLiteral("78"));
    QCOMPARE(QImage(metadata.value(QStringLiteral("artworkpath")).toString()).size(), QSize(500, 750));

    const QJsonArray subfiles = job.value(QStringLiteral("subfiles")).toArray();
    QCOMPARE(subfiles.size(), 2);
    // "English" maps to "eng" through the snapshot's language table. "nowhere" has no entry there,
    // so its entry carries no language key at all.
    QCOMPARE(subfiles.at(0).toObject().value(QStringLiteral("language")).toString(), QStringLiteral("eng"));
    QVERIFY(!subfiles.at(1).toObject().contains(QStringLiteral("language")));
    QFile srt(subfiles.at(0).toObject().value(QStringLiteral("sfname")).toString());
    QVERIFY(srt.open(QIODevice::ReadOnly));
    // The dump's cue becomes an SRT block: its number, the two times joined by " --> ", the text,
    // then a blank line.
    QCOMPARE(srt.readAll(), QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nGrüße\n\n").toUtf8());
    // One encoding entry is made per written subtitle. The first takes the snapshot's preferred
    // encoding UTF8, which must also be among its valid encodings.
    QCOMPARE(result.oEncodings.size(), 2);
    QCOMPARE(result.oEncodings.at(0).sEncodingCurrent, QStringLiteral("UTF8"));
    QVERIFY(result.oEncodings.at(0).oValidEncodings.contains(QStringLiteral("UTF8")));
    // Every file the job wrote is listed, to be removed when its run ends.
    const QStringList written = QDir(m_dir->path()).entryList(QDir::Files);
    QCOMPARE(written.size(), 4);  // two SRT files, the cover, the job file
    for (const QString &name : written)
      QVERIFY(result.oTempFiles.contains(m_dir->filePath(name)));
  }

  // Each row builds a single library entry from the title itself, at season 2 episode 5, then sets
  // the title's season. An episode with an empty season is not matched even though the entry holds
  // one.
  void duplicates_data()
  {
    QTest::addColumn<bool>("episode");
    QTest::addColumn<QString>("season");
    QTest::addColumn<bool>("found");
    QTest::newRow("movie, a quote in its title") << false << QString() << true;
    QTest::newRow("episode") << true << QStringLiteral("2") << true;
    QTest::newRow("episode with an empty season") << true << QString() << false;
  }

  void duplicates()
  {
    QFETCH(bool, episode);
    // The episode case comes from ConversionTitles and the movie case from QuotedMovie, so the
    // movie row also exercises a quote inside the matched title.
    structMetaData meta = episode ? Episode() : QuotedMovie();
    TvLibraryEntry entry;
    entry.kind = episode ? QStringLiteral("episode") : QStringLiteral("movie");
    entry.title = meta.sTitle;
    entry.year = meta.sYear;
    entry.show = meta.sTitle;
    entry.episodeTitle = meta.sEpisodeTitle;
    entry.season = 2;
    entry.episode = 5;
    m_library.entries = {entry};
    QFETCH(QString, season);
    meta.sSeason = season;
    const ConversionJobResult result = Run(Snapshot(meta));
    QFETCH(bool, found);
    QCOMPARE(int(result.eEnd), int(found ? ConversionJobResult::End::Duplicate : ConversionJobResult::End::Ready));
    // A duplicate ends the job before any file is written. A title that is not found writes at
    // least its job file, so the folder is no longer empty.
    QCOMPARE(QDir(m_dir->path()).isEmpty(), found);  // a duplicate writes nothing
  }

  // A library whose index cannot be read answers "not there", and says why
  // in the debug log; the video is converted.
  void unreadableLibrary()
  {
    QTemporaryDir folder;
    QFile index(folder.filePath(QStringLiteral("index.json")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write("{ not json");
    index.close();
    // This uses the real Linux library over a folder whose index.json is malformed. Its report
    // callback appends each reason to the debug log.
    const LinuxTvLibrary library(folder.path(), [](const QString &why) { DebugLog::Append(why); });
    // Logging is switched on only around the run, so the expected reason is recorded and other
    // tests are left with logging off.
    DebugLog::SetOn(true);
    const std::atomic<bool> cancel{false};
    const ConversionJobResult result = ConversionJob::Run(Snapshot(QuotedMovie()), library, cancel);
    DebugLog::SetOn(false);
    QCOMPARE(int(result.eEnd), int(ConversionJobResult::End::Ready));
    QVERIFY(DebugLog::Text().contains(QStringLiteral("TV library: the index is no JSON object")));
  }

  void withoutMetadata()
  {
    ConversionSnapshot snapshot = Snapshot(QuotedMovie());
    // With no metadata the library is never asked, the job's metadata is null and convtype is
    // empty. Since Snapshot sets no conversion info, there is no chapters key either.
    snapshot.oMetaData.reset();
    snapshot.pCover = Picture(10, 10);
    const ConversionJobResult result = Run(snapshot);
    QCOMPARE(int(result.eEnd), int(ConversionJobResult::End::Ready));
    QVERIFY(m_library.questions.isEmpty());
    const QJsonObject job = ReadJob(result.sJobFile);
    QVERIFY(job.value(QStringLiteral("metadata")).isNull());
    QCOMPARE(job.value(QStringLiteral("convtype")).toString(), QString());
    QVERIFY(!job.contains(QStringLiteral("chapters")));
    QVERIFY(job.value(QStringLiteral("subfiles")).toArray().isEmpty());
    // The cover given above is not written when there is no metadata, so the job file is the only
    // file in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), 1);  // the job file alone
  }

  void subtitleLimits()
  {
    ConversionSnapshot snapshot = Snapshot(QuotedMovie());
    snapshot.oRecord.bStripHtml = true;
    snapshot.oRecord.bStripSpaces = true;
    // This first cue is only markup and a space, so with both strip options on it becomes empty
    // and gets no SRT file.
    snapshot.oSubtitles.append(Subtitle(kVideo, QStringLiteral("<i> </i>")));  // empty once cleaned
    for (int i = 0; i < 70; ++i)
      snapshot.oSubtitles.append(Subtitle(kVideo, QStringLiteral("Line %1").arg(i)));
    const ConversionJobResult result = Run(snapshot);
    const QJsonArray subfiles = ReadJob(result.sJobFile).value(QStringLiteral("subfiles")).toArray();
    QCOMPARE(subfiles.size(), ConversionJob::kMaxSubtitles);
    QFile last(subfiles.last().toObject().value(QStringLiteral("sfname")).toString());
    QVERIFY(last.open(QIODevice::ReadOnly));
    QVERIFY(last.readAll().contains("Line 63"));
  }

  // Episode covers come out 500 x 500 whether the poster is taller, one pixel short of square or
  // already square. The type "Episode" shows the type is matched regardless of case, and a movie
  // keeps its poster size.
  void episodeCover_data()
  {
    QTest::addColumn<QSize>("poster");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSize>("written");
    QTest::newRow("episode, tall poster") << QSize(500, 750) << "episode" << QSize(500, 500);
    QTest::newRow("episode, one pixel short") << QSize(500, 499) << "Episode" << QSize(500, 500);
    QTest::newRow("episode, square already") << QSize(500, 500) << "episode" << QSize(500, 500);
    QTest::newRow("movie") << QSize(500, 750) << "movie" << QSize(500, 750);
  }

  void episodeCover()
  {
    structMetaData meta = Episode();
    QFETCH(QString, type);
    meta.sType = type;
    QFETCH(QSize, poster);
    const QImage picture = Picture(poster.width(), poster.height());
    // CoverPicture works on the image alone and writes no file, so it can be tested without
    // running a job.
    const QImage cover = ConversionJob::CoverPicture(meta, picture);
    QFETCH(QSize, written);
    QCOMPARE(cover.size(), written);
    if (poster != cover.size()) {
      // The poster scaled to 333 x 500 sits in the middle, over its blur.
      QCOMPARE(QColor(cover.pixel(250, 250)), QColor(Qt::red));
    }
  }

  // The run fails at its first write, and the reason starts with "cannot write ". No temporary
  // files are listed, so nothing is left for the caller to remove.
  void unwritableFolder()
  {
    ConversionSnapshot snapshot = Snapshot(QuotedMovie());
    snapshot.oSubtitles = {Subtitle(kVideo, QStringLiteral("Hello"))};
    // A folder no one can create files in, not even root.
    snapshot.sTempFolder = QStringLiteral("/proc/self");
    const ConversionJobResult result = Run(snapshot);
    QCOMPARE(int(result.eEnd), int(ConversionJobResult::End::WriteFailed));
    QVERIFY(result.sReason.startsWith(QStringLiteral("cannot write ")));
    QVERIFY(result.oTempFiles.isEmpty());
  }

  void missingFolder()
  {
    ConversionSnapshot snapshot = Snapshot(QuotedMovie());
    // The folder is a name inside the test's temporary folder that was never created, which gives
    // a different reason from the unwritable case.
    snapshot.sTempFolder = m_dir->filePath(QStringLiteral("gone"));
    const ConversionJobResult result = Run(snapshot);
    QCOMPARE(int(result.eEnd), int(ConversionJobResult::End::WriteFailed));
    QCOMPARE(result.sReason, QStringLiteral("no temporary folder"));
  }

  // The threaded wrapper runs the job off the test thread and emits Done once, with the
  // ConversionJobResult as its first argument. The spy waits up to 30 seconds for it.
  void onThePool()
  {
    clsMyThreadProcConversion job;
    QSignalSpy done(&job, &clsMyThreadProcConversion::Done);
    job.Start(Snapshot(QuotedMovie()), m_library);
    QVERIFY(done.wait(30000));
    QCOMPARE(done.size(), 1);
    QCOMPARE(int(done.first().first().value<ConversionJobResult>().eEnd), int(ConversionJobResult::End::Ready));
  }

  void cancelled()
  {
    // The flag is set before the run begins, so the job ends as Cancelled and writes nothing into
    // the folder.
    std::atomic<bool> cancel{true};
    const ConversionJobResult result = ConversionJob::Run(Snapshot(QuotedMovie()), m_library, cancel);
    QCOMPARE(int(result.eEnd), int(ConversionJobResult::End::Cancelled));
    QVERIFY(QDir(m_dir->path()).isEmpty());
  }

private:
  // Builds the snapshot shared by the tests: kVideo as input, the given metadata, and the fresh
  // temporary folder from init as its folder.
  ConversionSnapshot Snapshot(const structMetaData &meta) const
  {
    ConversionSnapshot snapshot;
    snapshot.oRecord.fiInputFile = kVideo;
    snapshot.oRecord.sImdbID = QStringLiteral("0000001");
    snapshot.oMetaData = meta;
    // Each pair maps a language name to its code. A subtitle with an empty language name maps to
    // "und".
    snapshot.oLanguages = {{QStringLiteral("English"), QStringLiteral("eng")}, {QString(), QStringLiteral("und")}};
    snapshot.sPrefEncoding = QStringLiteral("UTF8");
    snapshot.sTempFolder = m_dir->path();
    return snapshot;
  }

  // Solid red images, so the centre pixel of a composed cover can be compared with red.
  static QImage Picture(int width, int height)
  {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::red);
    return picture;
  }

  // Runs the job on the calling thread with a flag that is never set, using the fake library.
  ConversionJobResult Run(const ConversionSnapshot &snapshot) const
  {
    const std::atomic<bool> cancel{false};
    return ConversionJob::Run(snapshot, m_library, cancel);
  }

  // init replaces the folder before each test, so each test function starts with an empty folder
  // and a fake library that has no questions.
  std::unique_ptr<QTemporaryDir> m_dir;
  TvLibraryFake m_library;
};

QUOR_TEST_MAIN(TestConversionJob)
#include "tst_ConversionJob.moc"
