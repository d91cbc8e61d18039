// The matching video of a subtitle, over a table of folders: the second
// name rule, names two videos share, pictures and hidden files that never
// count, letter case, and a folder listed only once.
#include "common/TestMain.h"

#include "services/MatchingVideo.h"
#include "state/DropTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class tst_MatchingVideo : public QObject
{
  Q_OBJECT

  static void touch(const QString &path)
  {
    // Creates the parent folders first, so that names with a folder part, such as "m.v/Movie.srt",
    // can be made.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }

private slots:
  void initTestCase() { DropTypes::Initialize(); }

  void findsTheVideo_data()
  {
    // A trailing "/" marks a folder; it is removed with chopped(1) before mkdir.
    QTest::addColumn<QStringList>("files");   // the folder's files; a name ending in "/" is a folder
    QTest::addColumn<QString>("subtitle");
    // An empty value means Find must return a null QString.
    QTest::addColumn<QString>("video");       // empty: none
    QTest::newRow("same name") << QStringList{"Movie.srt", "Movie.mkv"} << "Movie.srt" << "Movie.mkv";
    // "Movie.en.srt" has no video named "Movie.en", so the second rule drops one more suffix and
    // finds "Movie.mkv".
    QTest::newRow("second name") << QStringList{"Movie.en.srt", "Movie.mkv"} << "Movie.en.srt" << "Movie.mkv";
    // When a video matches the first name, it is chosen even though one also matches the second
    // name.
    QTest::newRow("first name wins") << QStringList{"Movie.en.srt", "Movie.en.mkv", "Movie.mkv"} << "Movie.en.srt"
                                     << "Movie.en.mkv";
    // Two videos with the same name make the match ambiguous, so none is returned.
    QTest::newRow("two videos share the name") << QStringList{"Movie.srt", "Movie.mkv", "Movie.mp4"} << "Movie.srt"
                                               << "";
    QTest::newRow("a picture is no video") << QStringList{"Movie.srt", "Movie.png"} << "Movie.srt" << "";
    QTest::newRow("a picture hides no video") << QStringList{"Movie.srt", "Movie.mkv", "Movie.jpg"} << "Movie.srt"
                                              << "Movie.mkv";
    // The name must match in letter case, but the extension need not: ".MKV" still counts as a
    // video.
    QTest::newRow("letter case of the name") << QStringList{"movie.srt", "Movie.mkv"} << "movie.srt" << "";
    QTest::newRow("letter case of the extension") << QStringList{"Movie.srt", "Movie.MKV"} << "Movie.srt"
                                                  << "Movie.MKV";
    // A folder named like a video is skipped, leaving "Movie.mp4" as the only candidate.
    QTest::newRow("a folder is no video") << QStringList{"Movie.srt", "Movie.mkv/", "Movie.mp4"} << "Movie.srt"
                                          << "Movie.mp4";
    QTest::newRow("a hidden video is none") << QStringList{".Movie.srt", ".Movie.mkv"} << ".Movie.srt" << "";
    QTest::newRow("no video") << QStringList{"Movie.srt", "Other.mkv"} << "Movie.srt" << "";
    QTest::newRow("any extension length") << QStringList{"Movie.part1.srt", "Movie.avi"} << "Movie.part1.srt"
                                          << "Movie.avi";
    // Two videos share the first name; the search stops there and does not fall back to
    // "Movie.mkv".
    QTest::newRow("an ambiguous first name ends the search")
      << QStringList{"Movie.en.srt", "Movie.en.mkv", "Movie.en.mp4", "Movie.mkv"} << "Movie.en.srt" << "";
    QTest::newRow("unknown extension") << QStringList{"Movie.srt", "Movie.txt"} << "Movie.srt" << "";
    QTest::newRow("dot in the folder name") << QStringList{"m.v/Movie.srt", "m.v/Movie.mkv"} << "m.v/Movie.srt"
                                            << "m.v/Movie.mkv";
    // The second rule works only on the file name: "m.v/Movie" is never cut back to "m".
    QTest::newRow("no second try past the folder") << QStringList{"m.v/Movie.srt", "m.mkv"} << "m.v/Movie.srt" << "";
    QTest::newRow("videos of another folder") << QStringList{"a/Movie.srt", "b/Movie.mkv"} << "a/Movie.srt" << "";
    QTest::newRow("quotes and blanks") << QStringList{"A \"b\" $(c).srt", "A \"b\" $(c).avi"} << "A \"b\" $(c).srt"
                                       << "A \"b\" $(c).avi";
  }

  void findsTheVideo()
  {
    QFETCH(QStringList, files);
    QFETCH(QString, subtitle);
    QFETCH(QString, video);
    QTemporaryDir dir;
    for (const QString &name : files) {
      if (name.endsWith(QLatin1Char('/')))
        QVERIFY(QDir(dir.path()).mkdir(name.chopped(1)));
      else
        touch(dir.filePath(name));
    }
    MatchingVideo videos;
    // The expected path is built in the same temporary folder as the subtitle.
    QCOMPARE(videos.Find(dir.filePath(subtitle)), video.isEmpty() ? QString() : dir.filePath(video));
  }

  // A folder is listed once: a video added later is not seen until Clear.
  void listsAFolderOnce()
  {
    QTemporaryDir dir;
    touch(dir.filePath("One.srt"));
    touch(dir.filePath("Two.srt"));
    MatchingVideo videos;
    // Finding nothing for One.srt still lists the folder.
    QCOMPARE(videos.Find(dir.filePath("One.srt")), QString());
    QVERIFY(videos.IsListed(dir.path()));
    touch(dir.filePath("Two.mkv"));
    // Two.mkv was made after the folder was listed, so the stale listing misses it.
    QCOMPARE(videos.Find(dir.filePath("Two.srt")), QString());
    videos.Clear();
    // Clear forgets the listing, so the next Find lists the folder again and sees Two.mkv.
    QCOMPARE(videos.Find(dir.filePath("Two.srt")), dir.filePath("Two.mkv"));
  }
};

QUOR_TEST_MAIN(tst_MatchingVideo)
#include "tst_MatchingVideo.moc"
