// The import of subtitle files: which files are taken, the walk order, the
// count of entries, links to folders and loops, and the walk on the pool
// that reports its files on the main thread (or nothing once cancelled).
#include "common/TestMain.h"

#include "services/SubtitleImport.h"
#include "state/DropTypes.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>
#include <QTemporaryDir>

class tst_SubtitleImport : public QObject
{
  Q_OBJECT

  static void touch(const QString &path)
  {
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }

private slots:
  void initTestCase() { DropTypes::Initialize(); }

  // Subtitles at every depth, hidden folders included; hidden files, other
  // types and links to folders (a loop among them) are passed over.
  void walksAFolderTree()
  {
    QTemporaryDir dir;
    touch(dir.filePath("b.srt"));
    touch(dir.filePath("a.srt"));
    touch(dir.filePath(".hidden.srt"));
    touch(dir.filePath("movie.mkv"));
    touch(dir.filePath("sub/c.SRT"));
    touch(dir.filePath(".deep/d.srt"));
    QVERIFY(QFile::link(dir.path(), dir.filePath("sub/loop")));
    QVERIFY(QFile::link(dir.filePath("sub"), dir.filePath("again")));
    qint64 entries = 0;
    const QStringList files = SubtitleImport::Walk({dir.path()}, entries);
    QCOMPARE(files, (QStringList{dir.filePath(".deep/d.srt"), dir.filePath("a.srt"), dir.filePath("b.srt"),
                                 dir.filePath("sub/c.SRT")}));
    // 7 entries at the top, 1 in .deep, 2 in sub.
    QCOMPARE(entries, 10);
  }

  void takesFilesGivenThemselves()
  {
    QTemporaryDir dir;
    touch(dir.filePath("x.srt"));
    touch(dir.filePath("x.txt"));
    qint64 entries = 0;
    const QStringList files =
      SubtitleImport::Walk({dir.filePath("x.txt"), dir.filePath("x.srt"), dir.filePath("gone.srt")}, entries);
    QCOMPARE(files, QStringList{dir.filePath("x.srt")});
    QCOMPARE(entries, 3);
  }

  // A walk on the pool: its files arrive on the main thread; a cancelled
  // walk reports nothing.
  void walksOnThePool()
  {
    QTemporaryDir dir;
    for (int i = 0; i < 300; ++i)
      touch(dir.filePath(QStringLiteral("part %1/sub.srt").arg(i)));
    SubtitleImport import;
    QStringList files;
    qint64 entries = -1;
    import.Start({dir.path()}, [&](const QStringList &found, qint64 n) {
      files = found;
      entries = n;
    });
    QTRY_COMPARE_WITH_TIMEOUT(entries, 600, 30000);
    QCOMPARE(files.size(), 300);
    QCOMPARE(import.Running(), 0);

    int cancelledCalls = 0;
    import.Start({dir.path()}, [&](const QStringList &, qint64) { ++cancelledCalls; });
    import.Cancel();
    bool laterDone = false;
    import.Start({dir.filePath("part 1")}, [&](const QStringList &, qint64) { laterDone = true; });
    QTRY_VERIFY_WITH_TIMEOUT(laterDone, 30000);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    QCOMPARE(cancelledCalls, 0);
  }
};

QUOR_TEST_MAIN(tst_SubtitleImport)
#include "tst_SubtitleImport.moc"
