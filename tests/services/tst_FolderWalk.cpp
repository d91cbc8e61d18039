// The order of a folder's entries: by name as a file manager shows them,
// numbers by their value, in the user's language and under the C locale.
#include "common/TestMain.h"

#include "services/FolderWalk.h"

#include <QDir>
#include <QLocale>

class TestFolderWalk : public QObject
{
  Q_OBJECT

private slots:
  // Restores the system locale so that the default set by one row does not carry into the next.
  void cleanup() { QLocale::setDefault(QLocale::system()); }

  // Each row gives the default locale, the files and folders to create, and the names in the order
  // Entries must return them.
  void entriesComeInNameOrder_data()
  {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("order");
    const QLocale english(QLocale::English);
    // Compared character by character, "Part 10" would come before "Part 2"; compared by value, 1
    // < 2 < 10.
    QTest::newRow("numbers by value") << english << QStringList{"Part 10.mkv", "Part 2.mkv", "Part 1.mkv"}
                                      << QStringList() << QStringList{"Part 1.mkv", "Part 2.mkv", "Part 10.mkv"};
    // The same order under the C locale, so numeric ordering does not rest on a language's
    // collation.
    QTest::newRow("numbers by value under the C locale")
      << QLocale::c() << QStringList{"Part 10.mkv", "Part 2.mkv", "Part 1.mkv"} << QStringList()
      << QStringList{"Part 1.mkv", "Part 2.mkv", "Part 10.mkv"};
    // Ä sorts with the A's, ahead of F, and 9 comes before 10.
    QTest::newRow("numbers by value in German") << QLocale(QLocale::German)
                                                << QStringList{"Folge 10.mkv", "Folge 9.mkv", "Ärger 1.mkv"}
                                                << QStringList()
                                                << QStringList{"Ärger 1.mkv", "Folge 9.mkv", "Folge 10.mkv"};
    // "02" counts as 2, so it falls between 1 and 10.
    QTest::newRow("leading zeros") << english << QStringList{"Ep 10.mkv", "Ep 02.mkv", "Ep 1.mkv"} << QStringList()
                                   << QStringList{"Ep 1.mkv", "Ep 02.mkv", "Ep 10.mkv"};
    QTest::newRow("case ignored") << english << QStringList{"cherry.mkv", "Banana.mkv", "apple.mkv"}
                                  << QStringList() << QStringList{"apple.mkv", "Banana.mkv", "cherry.mkv"};
    QTest::newRow("names equal but for case: a fixed order")
      << english << QStringList{"a.mkv", "A.mkv"} << QStringList() << QStringList{"A.mkv", "a.mkv"};
    // Folders are not grouped apart: "Season 9" and "Season 10" sort with the file by name and
    // number.
    QTest::newRow("folders among the files by name")
      << english << QStringList{"Season 1.mkv"} << QStringList{"Season 10", "Season 9"}
      << QStringList{"Season 1.mkv", "Season 9", "Season 10"};
  }

  void entriesComeInNameOrder()
  {
    QFETCH(QLocale, locale);
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, order);
    // Set before Entries is called, so the listing is ordered under this row's locale.
    QLocale::setDefault(locale);
    QTemporaryDir dir;
    for (const QString &name : files) {
      QFile file(dir.filePath(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    for (const QString &name : folders)
      QVERIFY(QDir(dir.path()).mkdir(name));
    QStringList names;
    for (const QFileInfo &entry : FolderWalk::Entries(dir.path()))
      names << entry.fileName();
    QCOMPARE(names, order);
  }

  void unreadableFolderHasNoEntries()
  {
    QTemporaryDir dir;
    // A folder that does not exist yields an empty list rather than failing.
    QVERIFY(FolderWalk::Entries(dir.filePath(QStringLiteral("missing"))).isEmpty());
  }
};

QUOR_TEST_MAIN(TestFolderWalk)
#include "tst_FolderWalk.moc"
