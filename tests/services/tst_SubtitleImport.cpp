// The import of subtitle files: which files are taken, the walk order, the
// count of entries, links to folders and loops, the walk on the pool that
// reports its files on the main thread (or nothing once cancelled), what is
// given coming back in the order given, and progress reports only when the
// heading's clock is due.
#include "common/TestMain.h"

#include "services/SubtitleImport.h"
#include "state/DropTypes.h"
#include "util/ImportClock.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThreadPool>
#include <QTemporaryDir>

#include <atomic>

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

  // A file or a step given while a walk is under way waits for it; what a
  // turn gives while it runs comes right after it, before what was given
  // later; with nothing on its way, a file is taken and a step run at once.
  void keepsTheOrderGiven()
  {
    QTemporaryDir dir;
    for (int i = 0; i < 200; ++i)
      touch(dir.filePath(QStringLiteral("walk/%1.srt").arg(i, 3, 10, QLatin1Char('0'))));
    touch(dir.filePath("later.srt"));
    touch(dir.filePath("inner/x.srt"));
    SubtitleImport import;
    QStringList seen;
    const auto note = [&seen](const QString &what) {
      return [&seen, what](const QStringList &files, qint64) { seen << what + ':' + QString::number(files.size()); };
    };
    import.Add({dir.filePath("walk")}, note("walk"));
    import.Add({dir.filePath("later.srt")}, note("later"));
    import.InTurn([&] {
      seen << "step";
      import.Add({dir.filePath("inner")}, note("inner"));
      import.InTurn([&] { seen << "inner step"; });
    });
    import.InTurn([&] { seen << "last"; });
    QVERIFY(seen.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(import.Running(), 0, 30000);
    QCOMPARE(seen, (QStringList{"walk:200", "later:1", "step", "inner:1", "inner step", "last"}));
    seen.clear();
    import.Add({dir.filePath("later.srt")}, note("now"));
    import.InTurn([&] { seen << "now step"; });
    QCOMPARE(seen, (QStringList{"now:1", "now step"}));
  }

  // A walk reports its count only at the entries the heading's clock finds
  // due: none within the second after the clock is armed, then the first
  // entry past it, and no other within the interval.
  void reportsWhenTheClockIsDue()
  {
    QTemporaryDir dir;
    for (int i = 0; i < 20; ++i)
      touch(dir.filePath(QStringLiteral("%1.srt").arg(i)));
    static std::atomic<double> now{3e9};
    auto clock = std::make_shared<ImportClock>();
    clock->SetNow([] { return now.load(); });
    SubtitleImport import;
    import.SetClock(clock);
    QSignalSpy counted(&import, &SubtitleImport::Counted);
    const auto walk = [&] {
      import.Start({dir.path()}, [](const QStringList &, qint64) {});
      QTRY_COMPARE_WITH_TIMEOUT(import.Running(), 0, 30000);
    };
    walk();
    QCOMPARE(counted.count(), 0);
    QCOMPARE(clock->Mark(), 3e9 + 500000);
    now = 3e9 + 1000000;
    walk();
    QCOMPARE(counted.count(), 0);
    now = 3e9 + 1000001;
    walk();
    QCOMPARE(counted.count(), 1);
    QCOMPARE(counted.first().first().toLongLong(), 1);
    QCOMPARE(clock->Mark(), 3e9 + 1000001);
    clock->Reset();
    QCOMPARE(clock->Mark(), 0.0);
  }
};

QUOR_TEST_MAIN(tst_SubtitleImport)
#include "tst_SubtitleImport.moc"
