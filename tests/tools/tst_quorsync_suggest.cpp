// quorsync "suggest" run as a child process against a catalogue of a few
// videos and their timing references: the shift it finds for subtitles in
// sync, late, early or made for another frame rate, the cases where none can
// be found, and bad input. The temporary SRT stays, and nothing is written
// outside the cache folder.
#include "QuorsyncHarness.h"
#include "common/TestMain.h"

#include <QDirIterator>

using namespace QuorsyncHarness;

namespace {

// The catalogue lists this video's movie hash under subtitles 7001 and 7002. kByName gets
// subtitles with no hashes, so only its title can match it. kUnmarked carries two timings under
// its hash, neither marked as the reference. kUnknown matches no title. kSmall is made one byte
// under 10240000.
const QString kInHash = QStringLiteral("Quiet.Harbour.2015.1080p.BluRay.mkv");
const QString kByName = QStringLiteral("Copper.Lane.2012.720p.WEB-DL.mkv");
const QString kUnmarked = QStringLiteral("Two.Clocks.2019.1080p.mkv");
const QString kUnknown = QStringLiteral("Garden.Party.Footage.mp4");
const QString kSmall = QStringLiteral("Quiet.Harbour.2015.Sample.mkv");

// Cue starts at uneven gaps, as speech falls.
QList<qint64> referenceStarts()
{
  // First start 61200 ms, then gaps of 2300 + (i*7919 % 4100), which lie between 2300 and 6399 ms.
  // For example, i=0 adds 2300 (63500), i=1 adds 6119 (69619) and i=2 adds 5838 (75457). Uneven
  // gaps leave only one offset that lines all 24 starts up.
  QList<qint64> starts;
  qint64 at = 61200;
  for (int i = 0; i < 24; ++i) {
    starts << at;
    at += 2300 + (i * 7919) % 4100;
  }
  return starts;
}

// Every start moves by the same ms, so a negative value moves cues earlier: -2300 turns 61200 into
// 58900.
QList<qint64> shifted(const QList<qint64> &starts, qint64 ms)
{
  QList<qint64> moved;
  for (const qint64 start : starts)
    moved << start + ms;
  return moved;
}

// Hand-timed: each start a little off, within the tolerance.
QList<qint64> jittered(const QList<qint64> &starts)
{
  // Offsets (i % 5 - 2) * 30 cycle through -60, -30, 0, 30, 60 ms. No cue is more than 60 ms off,
  // the same amount the "within the tolerance" row shifts by.
  QList<qint64> moved;
  for (int i = 0; i < starts.size(); ++i)
    moved << starts.at(i) + (i % 5 - 2) * 30;
  return moved;
}

// As a subtitle timed for 25 fps runs on a 23.976 fps video.
QList<qint64> otherFrameRate(const QList<qint64> &starts)
{
  QList<qint64> moved;
  // Each start is scaled by 23.976/25 = 0.95904, so 61200 becomes 58693. The gap to the reference
  // grows along the file, and no single shift fits.
  for (const qint64 start : starts)
    moved << qRound64(start * 23.976 / 25.0);
  return moved;
}

QList<qint64> everySecond(const QList<qint64> &starts)
{
  // Keeps indices 0, 2, 4 and so on, which is 12 of the 24 starts.
  QList<qint64> kept;
  for (int i = 0; i < starts.size(); i += 2)
    kept << starts.at(i);
  return kept;
}

QJsonObject title(const QString &imdb, const QString &name, const QString &year)
{
  return {{QStringLiteral("imdb"), imdb}, {QStringLiteral("kind"), QStringLiteral("movie")},
          {QStringLiteral("title"), name}, {QStringLiteral("year"), year}};
}

QJsonObject subtitle(const QString &id, const QString &imdb, const QStringList &hashes, const QByteArray &srt,
                     const QString &syncGroup = QString(), bool reference = false)
{
  // Every subtitle is English. syncGroup is added only when one is given, and timingReference only
  // when true, so plain entries carry neither key.
  QJsonObject s = QuorosHarness::subtitle(id, imdb, QStringLiteral("eng"), hashes, QString::fromUtf8(srt));
  if (!syncGroup.isEmpty())
    s.insert(QStringLiteral("syncGroup"), syncGroup);
  if (reference)
    s.insert(QStringLiteral("timingReference"), true);
  return s;
}

// Every file below the folder with its size and time, but those below skip.
QStringList snapshot(const QString &folder, const QString &skip)
{
  // Records path, size and modification time in ms. Folders are listed too, so a newly created
  // empty folder also changes the list.
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    // A plain prefix test on the path string, which leaves out the cache folder and everything
    // below it.
    if (!info.filePath().startsWith(skip))
      files << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size()).arg(
        info.lastModified().toMSecsSinceEpoch());
  }
  // Sorted so that two snapshots compare equal whatever order the iterator walks in.
  files.sort();
  return files;
}

} // namespace

class TestQuorsyncSuggest : public QObject
{
  Q_OBJECT

  QuorosHarness::Fixture m_fixture;
  // The cache folder handed to every run; snapshot leaves it out, as it is the one place a run may
  // write.
  QString m_cache;
  // Numbers the temporary SRTs; the pre-increment makes the first one tmp/1.srt, and no two share
  // a name.
  int m_files = 0;

  QString root() const { return QDir::cleanPath(m_fixture.path(QStringLiteral("."))); }
  QString video(const QString &name) const { return m_fixture.path(QStringLiteral("videos/") + name); }

  QString temporarySrt(const QByteArray &text)
  {
    // Written inside the fixture tree, so the snapshot taken afterwards includes it and a later
    // comparison shows whether the run touched it.
    const QString path = m_fixture.path(QStringLiteral("tmp/%1.srt").arg(++m_files));
    m_fixture.writeFile(path, text);
    return path;
  }

  Answer suggest(const QString &videoPath, const QString &srt, const QString &cache,
                 const QString &workingDirectory = QString()) const
  {
    // An empty working directory is passed through unchanged to runSync.
    return runSync(suggestRequest(videoPath, srt, cache), m_fixture.env(), workingDirectory);
  }

private slots:
  void initTestCase()
  {
    const QString inHash = m_fixture.makeVideo(QStringLiteral("videos/") + kInHash);
    const QString unmarked = m_fixture.makeVideo(QStringLiteral("videos/") + kUnmarked);
    m_fixture.makeVideo(QStringLiteral("videos/") + kByName);
    m_fixture.makeVideo(QStringLiteral("videos/") + kUnknown);
    // The only video made with an explicit size, for the "video too small to analyze" row.
    m_fixture.makeVideo(QStringLiteral("videos/") + kSmall, 10240000 - 1);
    const QString hash = QuorosHarness::movieHash(inHash);
    const QString unmarkedHash = QuorosHarness::movieHash(unmarked);
    const QByteArray reference = srtOf(referenceStarts());
    // The same cues 900 ms later. Quiet Harbour gets this timing in a sync group (7001) beside the
    // reference 7002. Copper Lane gets it next to its reference 7003. Two Clocks gets it and the
    // unshifted timing, with no reference.
    const QByteArray otherTiming = srtOf(shifted(referenceStarts(), 900));
    m_fixture.writeCatalogue(
      {{QStringLiteral("titles"),
        QJsonArray{title(QStringLiteral("0901001"), QStringLiteral("Quiet Harbour"), QStringLiteral("2015")),
                   title(QStringLiteral("0901002"), QStringLiteral("Copper Lane"), QStringLiteral("2012")),
                   title(QStringLiteral("0901003"), QStringLiteral("Two Clocks"), QStringLiteral("2019"))}},
       {QStringLiteral("subtitles"),
        QJsonArray{subtitle(QStringLiteral("7001"), QStringLiteral("0901001"), {hash}, otherTiming,
                            hash + QStringLiteral(".hi")),
                   subtitle(QStringLiteral("7002"), QStringLiteral("0901001"), {hash}, reference, QString(), true),
                   subtitle(QStringLiteral("7003"), QStringLiteral("0901002"), {}, reference, QString(), true),
                   subtitle(QStringLiteral("7004"), QStringLiteral("0901002"), {}, otherTiming),
                   subtitle(QStringLiteral("7005"), QStringLiteral("0901003"), {unmarkedHash}, reference),
                   subtitle(QStringLiteral("7006"), QStringLiteral("0901003"), {unmarkedHash}, otherTiming,
                            unmarkedHash + QStringLiteral(".hi"))}}});
    m_cache = m_fixture.path(QStringLiteral("cache"));
    // The runs expect the cache folder to exist already.
    QVERIFY(QDir().mkpath(m_cache));
  }

  void findsTheShift_data()
  {
    QTest::addColumn<QString>("videoName");
    QTest::addColumn<QByteArray>("srt");
    QTest::addColumn<QStringList>("expected");
    const QList<qint64> starts = referenceStarts();
    const QString result = QStringLiteral("suggestresult");
    // The expected value is the shift to apply, opposite in sign to the subtitle's offset: cues
    // 1500 ms late give "-1500", and cues 2300 ms early give "2300". A jitter of up to 60 ms still
    // gives "0".
    QTest::newRow("in sync") << kInHash << srtOf(jittered(starts)) << QStringList{result, QStringLiteral("0")};
    QTest::newRow("within the tolerance") << kInHash << srtOf(shifted(starts, 60))
                                          << QStringList{result, QStringLiteral("0")};
    QTest::newRow("late") << kInHash << srtOf(shifted(starts, 1500)) << QStringList{result, QStringLiteral("-1500")};
    QTest::newRow("early") << kInHash << srtOf(shifted(starts, -2300)) << QStringList{result, QStringLiteral("2300")};
    QTest::newRow("late, half the cues deleted")
      << kInHash << srtOf(shifted(everySecond(starts), 700)) << QStringList{result, QStringLiteral("-700")};
    // Scaled timing has no constant offset, so the result is "-1", the same answer given when no
    // shift is found.
    QTest::newRow("another frame rate") << kInHash << srtOf(otherFrameRate(starts))
                                        << QStringList{result, QStringLiteral("-1")};
    QTest::newRow("video known by its name, late")
      << kByName << srtOf(shifted(starts, 1200)) << QStringList{result, QStringLiteral("-1200")};
    QTest::newRow("several timings, no reference")
      << kUnmarked << srtOf(starts) << QStringList{result, QStringLiteral("-1")};
    QTest::newRow("unknown video") << kUnknown << srtOf(starts) << QStringList{result, QStringLiteral("-1")};
    QTest::newRow("empty file") << kInHash << QByteArray() << QStringList{result, QStringLiteral("-1")};
    // A 4-byte pattern repeated 4096 times, 16384 bytes that are not subtitle text.
    QTest::newRow("binary file") << kInHash << QByteArray("\x00\xFF\x13\x37", 4).repeated(4096)
                                 << QStringList{result, QStringLiteral("-1")};
    QTest::newRow("small video") << kSmall << srtOf(starts)
                                 << QStringList{QStringLiteral("error"), QStringLiteral("video too small to analyze")};
  }

  void findsTheShift()
  {
    QFETCH(QString, videoName);
    QFETCH(QByteArray, srt);
    QFETCH(QStringList, expected);
    // The SRT is written before the first snapshot, so the final comparison shows it was left
    // unchanged.
    const QString srtPath = temporarySrt(srt);
    const QStringList before = snapshot(root(), m_cache);
    const Answer answer = suggest(video(videoName), srtPath, m_cache);
    // Exactly one record per run. A result record has four fields, the last being the SRT path as
    // given. An error record only needs a non-zero exit code.
    QCOMPARE(answer.records().size(), 1);
    const QStringList record = answer.first();
    QCOMPARE(record.mid(0, 2), expected);
    if (expected.first() == QLatin1String("suggestresult")) {
      QCOMPARE(record.size(), 4);
      QCOMPARE(record.at(3), srtPath);
      QCOMPARE(answer.exitCode, 0);
    } else {
      QVERIFY(answer.exitCode != 0);
    }
    QCOMPARE(snapshot(root(), m_cache), before);
  }

  // Each bad input ends in "-1", with the temporary SRT echoed unchanged.
  void badInput_data()
  {
    QTest::addColumn<QString>("videoPath");
    QTest::addColumn<QString>("srtPath");
    QTest::addColumn<QString>("cache");
    // Written once in the data function and shared by every row. It also advances m_files.
    const QString srt = temporarySrt(srtOf(referenceStarts()));
    const QString file = m_fixture.path(QStringLiteral("plain-file"));
    m_fixture.writeFile(file, "not a folder");
    QTest::newRow("vanished SRT") << video(kInHash) << m_fixture.path(QStringLiteral("tmp/gone.srt")) << m_cache;
    // m_cache is passed as the SRT path here, so the SRT points at a folder.
    QTest::newRow("SRT is a folder") << video(kInHash) << m_cache << m_cache;
    QTest::newRow("vanished video") << m_fixture.path(QStringLiteral("videos/gone.mkv")) << srt << m_cache;
    QTest::newRow("video is a folder") << m_fixture.path(QStringLiteral("videos")) << srt << m_cache;
    QTest::newRow("no cache folder") << video(kInHash) << srt << m_fixture.path(QStringLiteral("no-cache"));
    QTest::newRow("cache is a file") << video(kInHash) << srt << file;
    const QString locked = m_fixture.path(QStringLiteral("locked-cache"));
    QDir().mkpath(locked);
    // Owner may read and enter but not write. Someone who can write regardless is caught by the
    // skip in badInput.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    QTest::newRow("cache not writable") << video(kInHash) << srt << locked;
  }

  void badInput()
  {
    QFETCH(QString, videoPath);
    QFETCH(QString, srtPath);
    QFETCH(QString, cache);
    // Matched by the data tag's text, so renaming that row turns the skip off.
    if (QString(QTest::currentDataTag()) == QLatin1String("cache not writable") && QFileInfo(cache).isWritable())
      QSKIP("this user may write into any folder");
    const QStringList before = snapshot(root(), m_cache);
    const Answer answer = suggest(videoPath, srtPath, cache);
    // Whatever fails, the record echoes both paths exactly as passed, with -1 as the shift. The
    // exit code is not checked here.
    QCOMPARE(answer.records(), (QList<QStringList>{{QStringLiteral("suggestresult"), QStringLiteral("-1"),
                                                    videoPath, srtPath}}));
    QCOMPARE(snapshot(root(), m_cache), before);
  }

  // Paths that a shell would mangle arrive and come back byte for byte; a
  // leading "-" is given relative to the working folder.
  void pathsStayAsGiven_data()
  {
    QTest::addColumn<QString>("folder");
    QTest::newRow("blanks and quotes") << QStringLiteral("it's a \"folder\"");
    QTest::newRow("command") << QStringLiteral("$(touch pwned) `id`");
    QTest::newRow("leading dash") << QStringLiteral("-c");
  }

  void pathsStayAsGiven()
  {
    QFETCH(QString, folder);
    // Used as the working directory, so the relative video and SRT paths resolve inside it.
    const QString odd = m_fixture.path(QStringLiteral("odd"));
    QVERIFY(QDir().mkpath(odd + QLatin1Char('/') + folder));
    m_fixture.makeVideo(QStringLiteral("odd/") + folder + QLatin1Char('/') + kInHash);
    const QString videoPath = folder + QLatin1Char('/') + kInHash;
    // The SRT's name starts with "-l" and contains quotes, beneath a folder that may begin with
    // "-c".
    const QString srtPath = folder + QStringLiteral("/-l 'x'.srt");
    m_fixture.writeFile(odd + QLatin1Char('/') + srtPath, srtOf(shifted(referenceStarts(), 1500)));
    const Answer answer = suggest(videoPath, srtPath, m_cache, odd);
    // Both paths come back exactly as given, still relative.
    QCOMPARE(answer.records(),
             (QList<QStringList>{{QStringLiteral("suggestresult"), QStringLiteral("-1500"), videoPath, srtPath}}));
    QVERIFY(QFileInfo::exists(odd + QLatin1Char('/') + srtPath));
    // The "command" row's folder name contains a command substitution; a shell running it would
    // create this file in the working folder.
    QVERIFY(!QFileInfo::exists(odd + QStringLiteral("/pwned")));
  }
};

QUOR_TEST_MAIN(TestQuorsyncSuggest)
#include "tst_quorsync_suggest.moc"
