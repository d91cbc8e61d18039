// The Sync demo that tools/make-samples.sh lays out, run through the built
// quorsync with the application's argument vectors: "dump" of every demo
// subtitle gives its text lines byte for byte (the UTF-16 one in UTF-8), and
// "suggest" gives back the amounts the demo files are off by, against the
// timing references of the demo catalogue.
#include "QuorsyncHarness.h"
#include "common/TestMain.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QStringDecoder>

using namespace QuorsyncHarness;

namespace {

// A subtitle file's bytes without a byte-order mark; UTF-16 text in UTF-8.
QByteArray fileText(const QString &path)
{
  // Only a UTF-16 little-endian mark and a UTF-8 mark are looked for. Any other bytes, such as the
  // Windows-1250 and Windows-1251 demo files, come back unchanged, so they are compared byte for
  // byte with what dump writes.
  const QByteArray bytes = QuorosHarness::readFile(path);
  if (bytes.startsWith("\xFF\xFE")) {
    QStringDecoder utf16(QStringDecoder::Utf16LE);
    // The two mark bytes are cut before decoding, so the UTF-8 result holds no encoded mark and
    // starts with the first cue.
    return QString(utf16(bytes.mid(2))).toUtf8();
  }
  return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

// The text lines of an SRT text: neither cue numbers nor time lines nor
// blank lines.
QList<QByteArray> textLines(QByteArray bytes)
{
  static const QRegularExpression number(QStringLiteral("^\\d+$"));
  QList<QByteArray> lines;
  // CRLF is turned into LF first, then any remaining lone CR, so "A\r\nB\rC" splits into A, B and
  // C. bytes is taken by value, so replacing in place leaves the caller's text untouched.
  for (const QByteArray &line : bytes.replace("\r\n", "\n").replace('\r', '\n').split('\n')) {
    // A line is dropped when it is blank after trimming, holds "-->" anywhere, or is all digits.
    // So "1", "00:00:01,000 --> 00:00:02,500", "Hello" leaves only "Hello", and a text line made
    // only of digits is dropped too. Kept lines are not trimmed.
    if (!line.trimmed().isEmpty() && !line.contains("-->") && !number.match(QString::fromLatin1(line)).hasMatch())
      lines << line;
  }
  return lines;
}

// Every file below the folder with its size and time.
QStringList snapshot(const QString &folder)
{
  QStringList files;
  // Hidden files and every subfolder are walked, so a write anywhere below the folder shows up in
  // the list.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    // Each entry holds the path, the size and the modification time in milliseconds, so a file
    // that is created, removed, resized or rewritten changes the list.
    files << QStringLiteral("%1 %2 %3").arg(info.filePath()).arg(info.size()).arg(
      info.lastModified().toMSecsSinceEpoch());
  }
  // Sorting makes two snapshots comparable whatever order QDirIterator walks in.
  files.sort();
  return files;
}

} // namespace

class TestQuorsyncDemo : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_sync;
  QString m_cache;
  QString m_catalogueFolder;
  QProcessEnvironment m_env;

private slots:
  void initTestCase()
  {
    const QString source = qEnvironmentVariable("QUOR_SOURCE_DIR");
    const QString samples = m_dir.filePath(QStringLiteral("samples"));
    QProcess script;
    script.start(QStringLiteral("bash"), {source + QStringLiteral("/tools/make-samples.sh"), samples});
    // waitForFinished returns false after two minutes, which fails the whole setup before any test
    // runs.
    QVERIFY(script.waitForFinished(120000));
    QCOMPARE(script.exitCode(), 0);
    // The trailing slash lets file names be appended directly, as in m_sync + name.
    m_sync = samples + QStringLiteral("/sync/");
    m_cache = m_dir.filePath(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(m_cache));
    m_catalogueFolder = source + QStringLiteral("/data/catalogue");
    m_env = QProcessEnvironment::systemEnvironment();
    // Both variables point the helper at the repository's catalogue and at a state file inside the
    // temporary folder.
    m_env.insert(QStringLiteral("QUOROS_CATALOGUE"), m_catalogueFolder + QStringLiteral("/catalogue.json"));
    m_env.insert(QStringLiteral("QUOROS_STATE"), m_dir.filePath(QStringLiteral("state.json")));
  }

  void dumpGivesTheTextLines_data()
  {
    QTest::addColumn<QString>("name");
    const QStringList names = QDir(m_sync).entryList({QStringLiteral("*.srt")}, QDir::Files);
    // A floor of nine files catches a script run that laid out too few subtitles before any rows
    // are made from them.
    QVERIFY(names.size() >= 9);
    for (const QString &name : names) {
      // Broken files are left to brokenFileIsRefused, which expects an error instead of records.
      if (!name.contains(QLatin1String(".broken.")))
        QTest::newRow(qPrintable(name)) << name;
    }
  }

  void dumpGivesTheTextLines()
  {
    QFETCH(QString, name);
    const QString path = m_sync + name;
    const Answer answer = runSync(dumpRequest(path), m_env);
    QCOMPARE(answer.exitCode, 0);
    QList<QByteArray> texts;
    const QList<QList<QByteArray>> records = rawRecords(answer.out);
    for (const QList<QByteArray> &record : records) {
      // Each record starts with the kind, the cue number and the two times. Fields from the fifth
      // on are the cue's text lines, collected across all records in order.
      QCOMPARE(record.value(0), QByteArray("subtitle"));
      texts << record.mid(4);
    }
    const QByteArray text = fileText(path);
    QCOMPARE(texts, textLines(text));
    // There is one record per time line, so a cue with empty text adds nothing to texts but still
    // counts here.
    QCOMPARE(records.size(), int(text.count("-->")));
  }

  void brokenFileIsRefused()
  {
    const QString path = m_sync + QStringLiteral("Harbour.of.Glass.1998.720p.WEB-DL.H264-PIER.broken.srt");
    // The message ends with the path exactly as it was passed.
    QCOMPARE(runSync(dumpRequest(path), m_env).error(),
             QStringLiteral("Invalid Format? Unable to parse Subtitle File: ") + path);
  }

  void suggestGivesTheKnownShift_data()
  {
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("video");
    QTest::addColumn<int>("shift");
    QTest::newRow("in sync") << QStringLiteral("Harbour.of.Glass.1998.720p.WEB-DL.H264-PIER.eng.srt")
                             << QStringLiteral("Harbour.of.Glass.1998.720p.WEB-DL.H264-PIER.mkv") << 0;
    QTest::newRow("late") << QStringLiteral("The.Lantern.Keeper.2011.1080p.BluRay.x264-QLT.late.srt")
                          << QStringLiteral("The.Lantern.Keeper.2011.1080p.BluRay.x264-QLT.mkv") << -2500;
    QTest::newRow("early") << QStringLiteral("Midnight.Cartographers.2019.2160p.WEB.h265-NOVA.early.srt")
                           << QStringLiteral("Midnight.Cartographers.2019.2160p.WEB.h265-NOVA.mkv") << 1800;
    QTest::newRow("another frame rate") << QStringLiteral("Northwind.Station.S01E01.720p.HDTV.x264-TVG.25fps.srt")
                                        << QStringLiteral("Northwind.Station.S01E01.720p.HDTV.x264-TVG.mkv") << -1;
    QTest::newRow("Windows-1250") << QStringLiteral("Copper.Sky.2005.DVDRip.XviD-OLDIE.cze.srt")
                                  << QStringLiteral("Copper.Sky.2005.DVDRip.XviD-OLDIE.avi") << 0;
    QTest::newRow("Windows-1251") << QStringLiteral("Northwind.Station.S01E02.720p.HDTV.x264-TVG.rus.srt")
                                  << QStringLiteral("Northwind.Station.S01E02.720p.HDTV.x264-TVG.mkv") << 0;
    QTest::newRow("UTF-16") << QStringLiteral("The.Lantern.Keeper.2011.720p.WEB-DL.AAC-FLUX.ger.srt")
                            << QStringLiteral("The.Lantern.Keeper.2011.720p.WEB-DL.AAC-FLUX.mp4") << 0;
  }

  // The application sends a temporary copy of the subtitle; it stays, and
  // nothing is written but into the cache folder.
  void suggestGivesTheKnownShift()
  {
    QFETCH(QString, subtitle);
    QFETCH(QString, video);
    QFETCH(int, shift);
    const QString copy = m_dir.filePath(QStringLiteral("tmp/") + subtitle);
    QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("tmp"))));
    // QFile::copy does not overwrite, so a copy left by an earlier run of this row is removed
    // first.
    QFile::remove(copy);
    QVERIFY(QFile::copy(m_sync + subtitle, copy));
    // The snapshot is taken after the copy is made, so only what suggest itself writes or touches
    // can make a difference.
    const QStringList before = snapshot(m_dir.path()) + snapshot(m_catalogueFolder);
    const Answer answer = runSync(suggestRequest(m_sync + video, copy, m_cache), m_env);
    const QStringList record = answer.first();
    // The record has four fields: the kind, the shift, a third field not checked here, and the
    // path of the subtitle as it was sent.
    QCOMPARE(record.size(), 4);
    QCOMPARE(record.at(0), QStringLiteral("suggestresult"));
    QCOMPARE(record.at(3), copy);
    const int found = record.at(1).toInt();
    // 0 and -1 must match exactly. Other shifts may be off by up to 100 either way, so for the
    // late row any value from -2600 to -2400 passes, and the found text is printed on failure.
    if (shift == 0 || shift == -1)
      QCOMPARE(found, shift);
    else
      QVERIFY2(qAbs(found - shift) <= 100, qPrintable(record.at(1)));
    // Any file that is created, removed or changed below the temporary folder or in the catalogue
    // folder makes the two lists differ.
    QCOMPARE(snapshot(m_dir.path()) + snapshot(m_catalogueFolder), before);
  }
};

QUOR_TEST_MAIN(TestQuorsyncDemo)
#include "tst_quorsync_demo.moc"
