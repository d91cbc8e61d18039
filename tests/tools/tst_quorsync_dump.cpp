// quorsync "dump" run as a child process: every form of SRT file it must
// read, compared field by field and byte by byte with the records it must
// write; the files it must refuse; and paths that a shell would mangle.
#include "QuorsyncHarness.h"
#include "common/TestMain.h"

#include <QStringEncoder>

using namespace QuorsyncHarness;

namespace {

// Two cues of the plain form, with the line end given.
QByteArray twoCues(const QByteArray &lineEnd)
{
  // The lines are joined and one more line end is added, so with "\n" the text ends in "lines\n\n"
  // and the last cue is closed by a blank line.
  return QByteArrayList{"1", "00:00:01,000 --> 00:00:02,500", "Hello", "", "2", "00:01:03,040 --> 00:01:05,000",
                        "Two", "lines", ""}
           .join(lineEnd)
         + lineEnd;
}

// The answer expected for twoCues: fields joined by {|}, one LF-ended record per cue, and a
// two-line text giving two trailing fields.
const QByteArray kTwoCues = "subtitle{|}1{|}00:00:01,000{|}00:00:02,500{|}Hello\n"
                            "subtitle{|}2{|}00:01:03,040{|}00:01:05,000{|}Two{|}lines\n";

// This cue has CRLF ends and no closing blank line. Its non-ASCII text must come back as the same
// characters in the record literal, whatever encoding the file used.
const QString kUnicodeCue = QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nGrüße, Ђорђе\r\n");
const QByteArray kUnicodeRecord = "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}Grüße, Ђорђе\n";

// The text in an encoding, led by its byte-order mark.
QByteArray withMark(const QString &text, QStringConverter::Encoding encoding)
{
  // WriteBom puts the mark of the chosen encoding and byte order before the first character, so
  // each row's file starts with its own mark.
  QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
  return encoder(text);
}

} // namespace

class TestQuorsyncDump : public QObject
{
  Q_OBJECT

  QuorosHarness::Fixture *m_fixture = nullptr;

  QString writeSubtitle(const QString &name, const QByteArray &bytes) const
  {
    const QString path = m_fixture->path(name);
    m_fixture->writeFile(path, bytes);
    return path;
  }

private slots:
  // QtTest runs init and cleanup around every row of every test function, so each row gets a fresh
  // fixture.
  void init() { m_fixture = new QuorosHarness::Fixture; }
  void cleanup() { delete m_fixture; }

  void readsEveryForm_data()
  {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("LF") << twoCues("\n") << kTwoCues;
    QTest::newRow("CRLF") << twoCues("\r\n") << kTwoCues;
    // A lone CR as the only line end must still split lines.
    QTest::newRow("lone CR") << twoCues("\r") << kTwoCues;
    QTest::newRow("UTF-8 mark") << "\xEF\xBB\xBF" + twoCues("\r\n") << kTwoCues;
    QTest::newRow("UTF-8 without mark") << kUnicodeCue.toUtf8() << kUnicodeRecord;
    QTest::newRow("UTF-16 LE") << withMark(kUnicodeCue, QStringConverter::Utf16LE) << kUnicodeRecord;
    QTest::newRow("UTF-16 BE") << withMark(kUnicodeCue, QStringConverter::Utf16BE) << kUnicodeRecord;
    QTest::newRow("UTF-32 LE") << withMark(kUnicodeCue, QStringConverter::Utf32LE) << kUnicodeRecord;
    QTest::newRow("UTF-32 BE") << withMark(kUnicodeCue, QStringConverter::Utf32BE) << kUnicodeRecord;
    // With no mark and bytes that are not UTF-8, the text must come back unchanged, with no
    // code-page conversion.
    QTest::newRow("Windows-1250 bytes")
      << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\n\x8elu\x9dou\xe8k\xfd k\xf9\xf2\r\n")
      << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}\x8elu\x9dou\xe8k\xfd k\xf9\xf2\n");
    // The last text line has no line end after it, yet its record still ends in LF.
    QTest::newRow("no last line end") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nEnd")
                                      << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}End\n");
    // Runs of blank lines are skipped, and the stray line that belongs to no cue gives no record.
    QTest::newRow("extra blank lines, stray text")
      << QByteArray("\n\n1\n00:00:01,000 --> 00:00:02,000\nA\n\n\n\nstray note\n\n2\n00:00:03,000 --> "
                    "00:00:04,000\nB\n\n\n")
      << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}A\nsubtitle{|}2{|}00:00:03,000{|}00:00:04,000{|}B\n");
    // A number line followed directly by a time line starts a new cue even without a blank line
    // before it, so "2" is not taken as text of cue 1.
    QTest::newRow("no blank line between cues")
      << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB\n")
      << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}A\nsubtitle{|}2{|}00:00:03,000{|}00:00:04,000{|}B\n");
    // One-digit hours are padded to two, a one-digit fraction counts as tenths (.5 becomes ,500),
    // the dot becomes a comma, and the coordinates after the end time are dropped.
    QTest::newRow("dot, one-digit hours, coordinates")
      << QByteArray("1\n0:00:01.5 --> 1:02:03.250  X1:100 X2:200 Y1:10 Y2:20\nA\n")
      << QByteArray("subtitle{|}1{|}00:00:01,500{|}01:02:03,250{|}A\n");
    // A cue with no text gives a record of only four fields.
    QTest::newRow("cue without text")
      << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n")
      << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000\nsubtitle{|}2{|}00:00:03,000{|}00:00:04,000{|}B\n");
    // Each delimiter inside a text is written as "{ | }", including the one at the end of the
    // line, so it can't be read as a field boundary.
    QTest::newRow("delimiter in a text") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA {|} B{|}\n")
                                         << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}A { | } B{ | }\n");
    // Cues without a number are given their position, 1 and 2, and a written number keeps its
    // leading zeros.
    QTest::newRow("missing numbers")
      << QByteArray("00:00:01,000 --> 00:00:02,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB\n\n007\n00:00:05,000 --> "
                    "00:00:06,000\nC\n")
      << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}A\nsubtitle{|}2{|}00:00:03,000{|}00:00:04,000{|}B\n"
                    "subtitle{|}007{|}00:00:05,000{|}00:00:06,000{|}C\n");
    // Leading and trailing blanks, tabs, tags and braces are kept, and each text line becomes its
    // own field.
    QTest::newRow("text bytes as they are")
      << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n  <i>Tabs\tand  blanks</i> \n- {\\an8}Top\n")
      << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}  <i>Tabs\tand  blanks</i> {|}- {\\an8}Top\n");
  }

  void readsEveryForm()
  {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, expected);
    const Answer answer = runSync(dumpRequest(writeSubtitle(QStringLiteral("cues.srt"), file)), m_fixture->env());
    // Both sides go through rawRecords, so the comparison is field by field. The next line checks
    // the line ends as well: the output ends in LF and holds no CR, even for CRLF input.
    QCOMPARE(rawRecords(answer.out), rawRecords(expected));
    QVERIFY(answer.out.endsWith('\n') && !answer.out.contains('\r'));
    QCOMPARE(answer.exitCode, 0);
  }

  void refusesWhatIsNoSubtitle_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    const QString unparsable = QStringLiteral("Invalid Format? Unable to parse Subtitle File: ");
    // "->" is not a time-line arrow, so the file holds no cue.
    QTest::newRow("broken") << QStringLiteral("broken.srt")
                            << QByteArray("1\n00:00:01 -> 00:00:02\nNo time line here\n") << unparsable;
    QTest::newRow("empty") << QStringLiteral("empty.srt") << QByteArray() << unparsable;
    // Six bytes repeated 500 times give 3000 bytes that include NUL bytes.
    QTest::newRow("binary") << QStringLiteral("binary.srt") << QByteArray("\x00\x01\xFF\xFE\x7F\x80", 6).repeated(500)
                            << unparsable;
    // No file is written for this row, and the error has its own text.
    QTest::newRow("missing") << QStringLiteral("missing.srt") << QByteArray()
                             << QStringLiteral("Unable to locate subtitle file: ");
    QTest::newRow("folder") << QStringLiteral("folder.srt") << QByteArray() << unparsable;
    // The row holds two valid cues, and the test then grows the file to 200 MiB, so only the size
    // can cause the refusal.
    QTest::newRow("very large") << QStringLiteral("large.srt") << twoCues("\n") << unparsable;
  }

  void refusesWhatIsNoSubtitle()
  {
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    const QString path = m_fixture->path(name);
    // The rows are laid out in three ways: a folder made under the .srt name, nothing at all for
    // the missing file, and the given bytes written for every other row.
    if (name == QLatin1String("folder.srt")) {
      QVERIFY(QDir().mkpath(path));
    } else if (name != QLatin1String("missing.srt")) {
      writeSubtitle(name, file);
      if (name == QLatin1String("large.srt"))
        QVERIFY(QFile(path).resize(200LL * 1024 * 1024));
    }
    const Answer answer = runSync(dumpRequest(path), m_fixture->env());
    // Exactly one record of two fields is expected: the word error, then the message with the path
    // appended.
    QCOMPARE(answer.records(), (QList<QStringList>{{QStringLiteral("error"), error + path}}));
    QVERIFY(answer.exitCode != 0);
  }

  // Paths reach the helper as one argument each and come back unchanged.
  void pathsStayAsGiven_data()
  {
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks") << QStringLiteral("a b  c.srt");
    QTest::newRow("quotes") << QStringLiteral("it's \"quoted\".srt");
    QTest::newRow("command") << QStringLiteral("$(touch pwned) `id`.srt");
    QTest::newRow("leading dash") << QStringLiteral("-l.srt");
    QTest::newRow("non-ASCII") << QStringLiteral("Über Ђ.srt");
  }

  void pathsStayAsGiven()
  {
    QFETCH(QString, name);
    const QString folder = m_fixture->path(QStringLiteral("paths"));
    QVERIFY(QDir().mkpath(folder));
    // Every row writes the same two cues, so the found answer must equal kTwoCues.
    m_fixture->writeFile(folder + QLatin1Char('/') + name, twoCues("\n"));
    // Relative to the working folder, so that the argument itself may begin with "-".
    const Answer found = runSync(dumpRequest(name), m_fixture->env(), folder);
    QCOMPARE(rawRecords(found.out), rawRecords(kTwoCues));
    // The missing name carries each row's special characters, and the error must echo it
    // unchanged.
    const QString missing = QStringLiteral("gone ") + name;
    const Answer notFound = runSync(dumpRequest(missing), m_fixture->env(), folder);
    QCOMPARE(notFound.error(), QStringLiteral("Unable to locate subtitle file: ") + missing);
    // The folder must still hold only the written file, so neither run created anything there,
    // such as a file named by the command row's substitution.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});
  }
};

QUOR_TEST_MAIN(TestQuorsyncDump)
#include "tst_quorsync_dump.moc"
