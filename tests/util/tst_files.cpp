// Helper location, file-name splitting and the movie hash.
#include "common/TestMain.h"

#include "util/MethodsTools.h"

#include <QtEndian>
#include <sys/stat.h>
#include <unistd.h>

using namespace MethodsTools;

// Tests path helpers, the size-plus-words movie hash on real files, and helper lookup through a
// handler that records messages.
class TestFiles : public QObject
{
  Q_OBJECT

private slots:
  void init();
  void cleanup();
  void stripExtension_data();
  void stripExtension();
  void getExtension_data();
  void getExtension();
  void hashOfSmallFiles_data();
  void hashOfSmallFiles();
  void hashOfLargeSparseFile();
  void hashOfNoFileIsEmpty();
  void helperFoundInNamedFolder();
  void missingHelperShowsMessageOnceAndReturnsPath();

private:
  QString writeFile(const QString &name, const QByteArray &bytes);
  QTemporaryDir m_dir;
  // Messages the missing-helper handler received during the current test; init clears them.
  QStringList m_messages;
};

void TestFiles::init()
{
  m_messages.clear();
  // Installed before every test so a missing helper is recorded here. cleanup removes it so
  // nothing later calls into this object.
  SetMissingHelperHandler([this](const QString &message) { m_messages << message; });
}

void TestFiles::cleanup()
{
  SetMissingHelperHandler({});
}

QString TestFiles::writeFile(const QString &name, const QByteArray &bytes)
{
  const QString path = m_dir.filePath(name);
  QFile f(path);
  // A short or failed write stops the whole run, since each hash expectation depends on the exact
  // bytes.
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

void TestFiles::stripExtension_data()
{
  QTest::addColumn<QString>("in");
  QTest::addColumn<QString>("out");
  QTest::newRow("language code") << "movie.en.srt" << "movie.en";
  QTest::newRow("no dot") << "movie" << "movie";
  // A name that is only an extension strips to empty.
  QTest::newRow("hidden") << ".hidden" << "";
  QTest::newRow("ends in dot") << "movie." << "movie";
  // StripExtension cuts at the last dot even inside a folder name, while GetExtension returns
  // empty for the same path.
  QTest::newRow("dot in folder") << "/Users/a/My.Videos/movie" << "/Users/a/My";
}

void TestFiles::stripExtension()
{
  QFETCH(QString, in);
  QFETCH(QString, out);
  QCOMPARE(StripExtension(in), out);
}

void TestFiles::getExtension_data()
{
  QTest::addColumn<QString>("in");
  QTest::addColumn<QString>("out");
  QTest::newRow("srt") << "movie.en.srt" << "srt";
  QTest::newRow("language code") << "movie.en" << "en";
  QTest::newRow("no dot") << "movie" << "";
  QTest::newRow("ends in dot") << "movie." << "";
  QTest::newRow("dot in folder") << "/Users/a/My.Videos/movie" << "";
  QTest::newRow("dot in windows folder") << "C:\\a.b\\movie" << "";
  QTest::newRow("only extension") << ".srt" << "srt";
}

void TestFiles::getExtension()
{
  QFETCH(QString, in);
  QFETCH(QString, out);
  QCOMPARE(GetExtension(in), out);
}

void TestFiles::hashOfSmallFiles_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("hash");
  QByteArray firstIsOne(65536, '\0');
  firstIsOne[0] = 1;
  // The expected hashes are hexadecimal: 65,536 zero bytes give just the size, 0x10000.
  QTest::newRow("65,536 zeros") << QByteArray(65536, '\0') << "10000";
  QTest::newRow("131,072 zeros") << QByteArray(131072, '\0') << "20000";
  // Each 8-byte word of FF counts as minus one modulo 2^64. A 64 KiB file is read as both head and
  // tail, so 16,384 words take 0x4000 off 0x10000, leaving c000.
  QTest::newRow("65,536 x FF wraps") << QByteArray(65536, '\xFF') << "c000";
  // Likewise the byte 1 is counted twice: 0x10000 + 2 = 0x10002.
  QTest::newRow("first byte 1") << firstIsOne << "10002";
  // One byte short of 64 KiB is too small and gives an empty hash, as does an empty file.
  QTest::newRow("65,535 bytes") << QByteArray(65535, 'a') << "";
  QTest::newRow("empty file") << QByteArray() << "";
}

void TestFiles::hashOfSmallFiles()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QString, hash);
  QCOMPARE(GetVcHash(writeFile("small.bin", bytes)), hash);
}

void TestFiles::hashOfLargeSparseFile()
{
  // 4 GiB with one word at the start and one at the very end: the hash is
  // the size plus those two words, so the tail must be read at its place.
  const qint64 size = qint64(4) << 30;
  const quint64 head = 0x0102030405060708ULL, tail = 0xF0E0D0C0B0A09080ULL;
  const QString path = m_dir.filePath("sparse.bin");
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  // If the file system cannot grow the file to 4 GiB, the test is skipped rather than failed.
  if (!f.resize(size))
    QSKIP("the file system cannot hold a 4 GiB sparse file");
  uchar word[8];
  // Words are written little-endian, so the hash reads them back as the same values.
  qToLittleEndian(head, word);
  QVERIFY(f.seek(0) && f.write(reinterpret_cast<char *>(word), 8) == 8);
  qToLittleEndian(tail, word);
  QVERIFY(f.seek(size - 8) && f.write(reinterpret_cast<char *>(word), 8) == 8);
  f.close();
  QCOMPARE(QFileInfo(path).size(), size);

  const quint64 expected = quint64(size) + head + tail; // wraps, like the hash
  QCOMPARE(GetVcHash(path), QString::number(expected, 16));
}

void TestFiles::hashOfNoFileIsEmpty()
{
  QCOMPARE(GetVcHash(QString()), QString());
  QCOMPARE(GetVcHash(m_dir.filePath("missing.mkv")), QString());
  QCOMPARE(GetVcHash(m_dir.path()), QString()); // a folder
  // A named pipe with no writer in a video's place: answered at once, not
  // after something writes to it.
  const QString pipe = m_dir.filePath("pipe.mkv");
  QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  QCOMPARE(GetVcHash(pipe), QString());
  // Root ignores file permissions, so the unreadable-file check runs only for other users.
  if (::geteuid() != 0) {
    const QString locked = writeFile("locked.bin", QByteArray(70000, 'x'));
    // An empty permission set makes the 70,000-byte file, large enough to hash, unreadable.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    QCOMPARE(GetVcHash(locked), QString());
  }
}

void TestFiles::helperFoundInNamedFolder()
{
  const QString helper = writeFile("quoros", "#!/bin/sh\n");
  // The variable names the folder searched for helpers; it stays set after this test.
  qputenv("QUORLIGHT_HELPERS", m_dir.path().toLocal8Bit());
  QCOMPARE(GetHelperApp("quoros"), helper);
  QVERIFY(m_messages.isEmpty());
}

void TestFiles::missingHelperShowsMessageOnceAndReturnsPath()
{
  qputenv("QUORLIGHT_HELPERS", m_dir.path().toLocal8Bit());
  // A missing helper still yields the path where it was looked for, and the message goes through
  // the handler.
  QCOMPARE(GetHelperApp("quorconv"), m_dir.filePath("quorconv"));
  QCOMPARE(m_messages,
           QStringList{"Error: Cannot find Helper\nApplication Bundle seems corrupted.\nPlease Reinstall."});

  // Without the variable the folder beside the executable is searched.
  qunsetenv("QUORLIGHT_HELPERS");
  QCOMPARE(GetHelperApp("ffprobe"), QCoreApplication::applicationDirPath() + "/Helpers/ffprobe");
  // The second failed lookup adds one more message, so each missing helper reports once per call.
  QCOMPARE(m_messages.size(), 2);
}

QUOR_TEST_MAIN(TestFiles)
#include "tst_files.moc"
