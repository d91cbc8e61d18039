// Whole-file writes: the new bytes replace the file only once they have all
// reached it. A write that fails on the way (a full disk, here a file-size
// limit) leaves the old file whole, or none where there was none, no
// temporary file beside it, and says why.
#include "common/FileSizeLimit.h"
#include "common/TestMain.h"

#include "shared/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

class TestSafeWrite : public QObject
{
  Q_OBJECT

  static QByteArray ReadAll(const QString &path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
  }

  // The target's path in the folder, holding the old bytes, if any; empty
  // when they could not be written.
  static QString TargetIn(const QTemporaryDir &dir, const QByteArray &old)
  {
    const QString target = dir.filePath("target.txt");
    QFile file(target);
    if (!old.isEmpty() && (!file.open(QIODevice::WriteOnly) || file.write(old) != old.size()))
      return QString();
    return target;
  }

  static QStringList FilesIn(const QString &folder)
  {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }

private slots:
  void writesTheWholeFile_data()
  {
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<bool>("ownerOnly");
    QTest::newRow("over a file") << QByteArray("old bytes") << false;
    QTest::newRow("a new file, owner-only") << QByteArray() << true;
  }

  void writesTheWholeFile()
  {
    QFETCH(QByteArray, old);
    QFETCH(bool, ownerOnly);
    QTemporaryDir dir;
    const QString target = TargetIn(dir, old);
    QVERIFY(!target.isEmpty());
    const QByteArray bytes(5000, 'n');
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QVERIFY(ownerOnly ? SafeWrite::Replace(target, bytes, nullptr, owner) : SafeWrite::Replace(target, bytes));
    QCOMPARE(ReadAll(target), bytes);
    QCOMPARE(FilesIn(dir.path()), QStringList{"target.txt"});
    if (ownerOnly)
      QCOMPARE(QFileInfo(target).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), owner);
  }

  void fullDiskKeepsTheOldFile_data()
  {
    QTest::addColumn<QByteArray>("old");
    QTest::newRow("over a file") << QByteArray("old bytes, kept");
    QTest::newRow("a new file") << QByteArray();
  }

  void fullDiskKeepsTheOldFile()
  {
    QFETCH(QByteArray, old);
    QTemporaryDir dir;
    const QString target = TargetIn(dir, old);
    QVERIFY(!target.isEmpty());
    // A few hundred bytes: less than Qt's write buffer holds.
    const QByteArray bytes(600, 'n');
    QString why;
    bool written = true;
    {
      const FileSizeLimit limit(100);
      QVERIFY(limit.isSet());
      written = SafeWrite::Replace(target, bytes, &why);
    }
    QVERIFY(!written);
    QCOMPARE(why, qt_error_string(EFBIG));
    QCOMPARE(QFileInfo::exists(target), !old.isEmpty());
    if (!old.isEmpty())
      QCOMPARE(ReadAll(target), old);
    QCOMPARE(FilesIn(dir.path()), old.isEmpty() ? QStringList() : QStringList{"target.txt"});
  }
};

QUOR_TEST_MAIN(TestSafeWrite)
#include "tst_SafeWrite.moc"
