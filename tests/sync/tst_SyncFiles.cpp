// The files the Sync page writes: the SRT bytes in each encoding, files
// that are replaced only once their new content is complete, and a save's
// copies: none is lost when a step fails.
#include "common/TestMain.h"

#include "helpers/SrtText.h"
#include "sync/SyncSrtFile.h"
#include "util/EncodedText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    const QString dump = QString::fromUtf8("subtitle{|}7{|}00:00:01,000{|}00:00:02,000{|}\xc5\xa0ta{|}je\n"
                                           "subtitle{|}9{|}00:00:01,000{|}00:00:02,000");
    const std::optional<QByteArray> encoded =
      SyncSrtFile::Encoded(SrtText::Generate(dump, "{|}", false, false), encoding);
    QVERIFY(encoded);
    QCOMPARE(*encoded, bytes);
    QVERIFY(!SyncSrtFile::Encoded("x", "NoSuchEncoding"));
  }

  // A long subtitle is written part by part: the bytes are those of the
  // whole text written at once, blocks numbered on across the parts.
  void partsMatchTheWhole_data()
  {
    QTest::addColumn<QString>("readIn");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("stripSpaces");
    QTest::addColumn<QByteArray>("letter");
    QTest::newRow("UTF-8") << "UTF8" << "UTF8" << false << QByteArray("\xc5\xa0");
    QTest::newRow("Windows Latin 2 to UTF-8, blank cues dropped") << "WindowsLatin2" << "UTF8" << true
                                                                   << QByteArray("\x8a");
    QTest::newRow("Windows Latin 2 kept") << "WindowsLatin2" << "WindowsLatin2" << false << QByteArray("\x8a");
  }

  void partsMatchTheWhole()
  {
    QFETCH(QString, readIn);
    QFETCH(QString, written);
    QFETCH(bool, stripSpaces);
    QFETCH(QByteArray, letter);
    QByteArray content = "  \n";
    for (int i = 1; i <= 4000; ++i)
      content += "subtitle{|}" + QByteArray::number(i) + "{|}00:00:01,000{|}00:00:02,000{|}"
                 + (i % 7 == 0 ? QByteArray("  ") : letter + "ta  " + QByteArray::number(i)) + "\r\nnote{|}x\n";
    const std::optional<QByteArray> bytes =
      SyncSrtFile::Bytes({content, readIn, "{|}", false, stripSpaces, written});
    QVERIFY(bytes);
    const QString whole = SrtText::Generate(EncodedText(content, readIn).toString(), "{|}", false, stripSpaces);
    QCOMPARE(*bytes, *SyncSrtFile::Encoded(whole, written));
    QVERIFY(bytes->size() > 100000);
    QVERIFY(bytes->contains(stripSpaces ? "\n3429\n" : "\n4000\n"));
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

  // A save keeps a copy of the subtitle and of another file at the chosen
  // name; an overwrite without its copy, or text the encoding cannot take,
  // writes nothing.
  void savesKeepCopies_data()
  {
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("otherFileThere");
    QTest::addColumn<bool>("copiesPossible");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("written");
    QTest::newRow("over itself") << true << false << true << "UTF8" << true;
    QTest::newRow("onto another file") << false << true << true << "UTF8" << true;
    QTest::newRow("over itself without a copy") << true << false << false << "UTF8" << false;
    QTest::newRow("onto another file without its copy") << false << true << false << "UTF8" << false;
    QTest::newRow("to a new name without a copy") << false << false << false << "UTF8" << true;
    QTest::newRow("no such encoding") << true << false << true << "NoSuchEncoding" << false;
  }

  void savesKeepCopies()
  {
    QFETCH(bool, overwrite);
    QFETCH(bool, otherFileThere);
    QFETCH(bool, copiesPossible);
    QFETCH(QString, encoding);
    QFETCH(bool, written);
    QTemporaryDir dir;
    const QString subtitle = dir.filePath("x.srt");
    const QString other = dir.filePath("y.srt");
    Write(subtitle, "old");
    if (otherFileThere)
      Write(other, "other");
    const QString temporary = dir.filePath("tmp");
    if (copiesPossible)
      QVERIFY(QDir().mkpath(temporary));
    SyncSrtFile::SaveRequest request;
    request.oSrt = {"subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}new", "UTF8", "{|}", false, false, encoding};
    request.sSubtitle = subtitle;
    request.sTarget = overwrite ? subtitle : other;
    request.sTempFolder = temporary;
    const SyncSrtFile::SaveOutcome outcome = SyncSrtFile::Save(request);
    QCOMPARE(outcome.bWritten, written);
    const QByteArray untouched = overwrite ? QByteArray("old") : QByteArray("other");
    QCOMPARE(Read(request.sTarget), written ? QByteArray("1\n00:00:01,000 --> 00:00:02,000\nnew\n\n") : untouched);
    // A copy that could not be made still has its name, under which no
    // file stands.
    const bool copied = copiesPossible && encoding == "UTF8";
    const bool copyFailed = !copiesPossible && encoding == "UTF8";
    QCOMPARE(outcome.bBackupFailed, copyFailed);
    QCOMPARE(outcome.sBackup.isEmpty(), !copied && !copyFailed);
    if (copied)
      QCOMPARE(Read(outcome.sBackup), QByteArray("old"));
    if (copyFailed)
      QVERIFY2(outcome.sBackup.endsWith(".bck") && !QFileInfo(outcome.sBackup).exists(), qPrintable(outcome.sBackup));
    if (!overwrite)
      QCOMPARE(Read(subtitle), QByteArray("old"));
    QStringList kept;
    for (const QString &name : QDir(temporary).entryList(QDir::Files))
      kept << Read(QDir(temporary).filePath(name));
    kept.sort();
    QStringList expected;
    if (copiesPossible && encoding == "UTF8")
      expected << "old";
    if (copiesPossible && otherFileThere)
      expected << "other";
    expected.sort();
    QCOMPARE(kept, expected);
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
