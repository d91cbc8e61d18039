// The video a subtitle is paired with: its own name first, then one
// extension less; names that two videos share match nothing; only videos
// count; paths compare exactly; a folder is listed once.
#include "common/TestMain.h"

#include "services/MatchingVideoSearch.h"
#include "state/DropTypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class TestMatchingVideoSearch : public QObject
{
  Q_OBJECT

  static void Touch(const QString &path)
  {
    // Calls mkpath first so rows can name files inside folders such as "m/" or "m.v/". Opening the
    // file write-only is enough to leave an empty file behind.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }

private slots:
  // The rows rely on the registered types to tell a video such as .mkv from .png, .jpg or .txt, so
  // the types are set up once before any row runs.
  void initTestCase() { DropTypes::Initialize(); }

  void pairsByName_data()
  {
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QStringList>("files");
    // An empty value expects a null QString back, as the comparison at the end of pairsByName
    // builds it.
    QTest::addColumn<QString>("video");  // empty: none
    QTest::newRow("same name") << "m/Film.srt" << QStringList{"m/Film.mkv"} << "m/Film.mkv";
    QTest::newRow("one extension less") << "m/Film.en.srt" << QStringList{"m/Film.mkv"} << "m/Film.mkv";
    QTest::newRow("any extension length") << "m/Film.part1.srt" << QStringList{"m/Film.avi"} << "m/Film.avi";
    QTest::newRow("own name first") << "m/Film.en.srt" << QStringList{"m/Film.en.mkv", "m/Film.mkv"}
                                    << "m/Film.en.mkv";
    QTest::newRow("two videos of one name") << "m/Film.srt" << QStringList{"m/Film.mkv", "m/Film.avi"} << "";
    // "Film.en.srt" first tries "Film.en", which two videos share, so the result is none even
    // though "Film.mkv" alone would match the shorter name "Film".
    QTest::newRow("ambiguous first try ends the search")
      << "m/Film.en.srt" << QStringList{"m/Film.en.mkv", "m/Film.en.mp4", "m/Film.mkv"} << "";
    QTest::newRow("a picture is no video") << "m/Film.srt" << QStringList{"m/Film.png"} << "";
    QTest::newRow("a picture does not make a name ambiguous")
      << "m/Film.srt" << QStringList{"m/Film.mkv", "m/Film.jpg"} << "m/Film.mkv";
    QTest::newRow("hidden video") << "m/.Film.srt" << QStringList{"m/.Film.mkv"} << "";
    QTest::newRow("unknown extension") << "m/Film.srt" << QStringList{"m/Film.txt"} << "";
    QTest::newRow("letter case counts") << "m/film.srt" << QStringList{"m/Film.mkv"} << "";
    QTest::newRow("dot in the folder name") << "m.v/Film.srt" << QStringList{"m.v/Film.mkv"} << "m.v/Film.mkv";
    // Only the file's own extensions are dropped: "Film" has none left to lose, so "m.mkv" beside
    // the folder is never tried.
    QTest::newRow("no second try past the folder") << "m.v/Film.srt" << QStringList{"m.mkv"} << "";
    QTest::newRow("videos of another folder") << "a/Film.srt" << QStringList{"b/Film.mkv"} << "";
  }

  void pairsByName()
  {
    QFETCH(QString, subtitle);
    QFETCH(QStringList, files);
    QFETCH(QString, video);
    // Each row gets a fresh folder and a fresh search, so no listing kept from an earlier row can
    // decide this one.
    QTemporaryDir dir;
    Touch(dir.filePath(subtitle));
    for (const QString &file : files)
      Touch(dir.filePath(file));
    MatchingVideoSearch search;
    QCOMPARE(search.FindMatchingVideo(dir.filePath(subtitle)), video.isEmpty() ? QString() : dir.filePath(video));
  }

  // The listing of a folder is kept: a video copied in later is not seen
  // until Clear.
  void listsAFolderOnce()
  {
    QTemporaryDir dir;
    Touch(dir.filePath("A.srt"));
    Touch(dir.filePath("B.srt"));
    Touch(dir.filePath("A.mkv"));
    MatchingVideoSearch search;
    QCOMPARE(search.FindMatchingVideo(dir.filePath("A.srt")), dir.filePath("A.mkv"));
    Touch(dir.filePath("B.mkv"));
    // B.srt lies in the folder already listed for A.srt, so that listing, made before B.mkv
    // existed, is used.
    QCOMPARE(search.FindMatchingVideo(dir.filePath("B.srt")), QString());
    // Both lookups share the one listing of dir.
    QCOMPARE(search.ScannedFolders().size(), 1);
    search.Clear();
    QCOMPARE(search.FindMatchingVideo(dir.filePath("B.srt")), dir.filePath("B.mkv"));
  }
};

QUOR_TEST_MAIN(TestMatchingVideoSearch)
#include "tst_MatchingVideoSearch.moc"
