// The Sync page's choice of encoding and the files it writes: the encoding
// candidates in their order, the SRT bytes in each encoding, and files that
// are replaced only once their new content is complete.
#include "common/TestMain.h"

#include "sync/SyncEncodingChoice.h"
#include "sync/SyncSrtFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray Read(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString &path, const QByteArray &bytes)
{
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

} // namespace

class TestSyncFiles : public QObject
{
  Q_OBJECT

private slots:
  void choosesTheEncoding_data()
  {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("guess");
    QTest::addColumn<QString>("languageDefaults");
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<QStringList>("valid");
    QTest::addColumn<QString>("chosen");
    const QStringList latin = {"ISOLatin2", "WindowsLatin1", "WindowsLatin2", "UTF8"};
    QTest::newRow("the chosen one, valid") << "WindowsLatin2" << "" << "" << "UTF8" << latin << "WindowsLatin2";
    QTest::newRow("the guess, valid") << "" << "UTF8" << "WindowsLatin2" << "WindowsLatin1" << latin << "UTF8";
    QTest::newRow("failed guess: the language's first valid one")
      << "" << "Nothing Found" << "WindowsLatin5, ISOLatin2" << "WindowsLatin1" << latin << "ISOLatin2";
    QTest::newRow("chosen but not valid: the preferred one, no language")
      << "MacRoman" << "" << "ISOLatin2" << "WindowsLatin1" << latin << "WindowsLatin1";
    QTest::newRow("preferred not valid: the fixed list") << "" << "UTF16LE" << "" << "ShiftJIS" << latin
                                                         << "WindowsLatin1";
    QTest::newRow("keys compared ignoring case") << "windowslatin2" << "" << "" << "" << latin << "WindowsLatin2";
    QTest::newRow("none valid: UTF-8") << "" << "Nothing Found" << "" << "WindowsANSI" << QStringList{"ShiftJIS"}
                                       << "UTF8";
  }

  void choosesTheEncoding()
  {
    QFETCH(QString, selected);
    QFETCH(QString, guess);
    QFETCH(QString, languageDefaults);
    QFETCH(QString, preferred);
    QFETCH(QStringList, valid);
    QFETCH(QString, chosen);
    QMap<QString, QString> labels;
    for (const QString &key : valid)
      labels.insert(key, key + " (label)");
    QCOMPARE(SyncEncodingChoice::Choose({selected, guess, languageDefaults, preferred}, labels), chosen);
  }

  // Numbered from 1, line feeds only, an empty line after each block, no
  // byte-order mark, in the encoding asked for.
  void writesSrtBytes_data()
  {
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray times = "00:00:01,000 --> 00:00:02,000\n";
    QTest::newRow("UTF-8") << "UTF8" << "1\n" + times + "\xc5\xa0ta\nje\n\n2\n" + times + "\n\n";
    QTest::newRow("Windows Latin 2") << "WindowsLatin2" << "1\n" + times + "\x8ata\nje\n\n2\n" + times + "\n\n";
  }

  void writesSrtBytes()
  {
    QFETCH(QString, encoding);
    QFETCH(QByteArray, bytes);
    const QList<SyncPreviewRow> rows{
      {"1", QString::fromUtf8("\xc5\xa0ta\nje"), "00:00:01,000", "00:00:02,000", "7", 0},
      {"2", QString(), "00:00:01,000", "00:00:02,000", "9", 2},
    };
    const std::optional<QByteArray> encoded = SyncSrtFile::Encoded(SyncSrtFile::Text(rows), encoding);
    QVERIFY(encoded);
    QCOMPARE(*encoded, bytes);
    QVERIFY(!SyncSrtFile::Encoded("x", "NoSuchEncoding"));
  }

  // A failed write leaves the target as it was; a written one replaces it
  // whole. A restore puts the backup back and only then deletes it.
  void replacesOnlyWhenComplete()
  {
    QTemporaryDir dir;
    const QString target = dir.filePath("x.srt");
    Write(target, "old");
    QString error;
    QVERIFY(!SyncSrtFile::WriteReplacing(dir.filePath("missing/x.srt"), "new", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(SyncSrtFile::WriteReplacing(target, "new"));
    QCOMPARE(Read(target), QByteArray("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"x.srt"});

    const QString backup = SyncSrtFile::NewFileIn(dir.path(), ".bck", "old");
    QVERIFY(backup.endsWith(".bck"));
    QVERIFY(!SyncSrtFile::Restore(backup, dir.filePath("missing/x.srt")));
    QVERIFY(QFile::exists(backup));
    QVERIFY(SyncSrtFile::Restore(backup, target));
    QCOMPARE(Read(target), QByteArray("old"));
    QVERIFY(!QFile::exists(backup));
    QVERIFY(!SyncSrtFile::Restore(backup, target));
    QCOMPARE(Read(target), QByteArray("old"));
  }

  // New files never replace another: two made at once get two names.
  void newFilesNeverReplaceAnother()
  {
    QTemporaryDir dir;
    const QString first = SyncSrtFile::NewFileIn(dir.path(), ".srt", "a");
    const QString second = SyncSrtFile::NewFileIn(dir.path(), ".srt", "b");
    QVERIFY(!first.isEmpty() && !second.isEmpty() && first != second);
    QCOMPARE(Read(first), QByteArray("a"));
    QCOMPARE(Read(second), QByteArray("b"));
    QCOMPARE(SyncSrtFile::CopyInto(first, dir.path(), ".bck").isEmpty(), false);
    QVERIFY(SyncSrtFile::CopyInto(dir.filePath("none.srt"), dir.path(), ".bck").isEmpty());
    QVERIFY(SyncSrtFile::NewFileIn(QString(), ".srt", "a").isEmpty());
  }
};

QUOR_TEST_MAIN(TestSyncFiles)
#include "tst_SyncFiles.moc"
