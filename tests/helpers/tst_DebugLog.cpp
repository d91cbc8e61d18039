// The debug log: the service token and the password digest never reach it,
// whichever runner writes the entry (the converter's system-log lines
// included), and it keeps only its newest 8 MiB, dropping whole entries.
#include "common/TestMain.h"

#include "helpers/DebugLog.h"
#include "state/Globals.h"

#include <QLoggingCategory>

#include <functional>

namespace {

// The two secrets planted in the globals before each test; each check requires that neither string
// appears anywhere in the text that was written.
const QString kToken = QStringLiteral("tok3n5ecret9");
const QString kDigest = QStringLiteral("5F4DCC3B5AA765D61D8327DEB882CF99");

// Messages from the two helper categories that recordSystemLog captured; init empties it, so each
// test sees only its own lines.
QStringList g_systemLog;

// Message handler installed only around a single write; it keeps just the converter and video
// helper categories, so other Qt messages logged meanwhile cannot change the joined text.
void recordSystemLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
  // The message context gives the category as a plain C string, which is wrapped for comparison
  // with the two category names.
  const QLatin1String category(context.category);
  if (category == QLatin1String("quorlight.converter") || category == QLatin1String("quorlight.videohelper"))
    g_systemLog.append(message);
}

// Where an entry ends up: the window's text, or the system log.
enum class Sink { Text, SystemLog };

// Writes one entry the way a runner does.
using EntryWriter = std::function<void()>;

} // namespace

// Registering both types lets QTest::addColumn and QFETCH carry Sink and EntryWriter values
// through the data rows.
Q_DECLARE_METATYPE(Sink)
Q_DECLARE_METATYPE(EntryWriter)

class TestDebugLog : public QObject
{
  Q_OBJECT

private slots:
  // Runs before each test: it plants both secrets, then calls NoteSecrets, Clear and SetOn(true).
  // The log therefore starts empty and on, and earlier entries cannot leak into size checks.
  void init()
  {
    Globals::sGlbVcToken = kToken;
    Globals::sGlbVcPassword = kDigest;
    DebugLog::NoteSecrets();
    DebugLog::Clear();
    DebugLog::SetOn(true);
    g_systemLog.clear();
  }

  // Turns logging back off after each test, so a test that forgets to switch it off leaves nothing
  // enabled for the next one.
  void cleanup() { DebugLog::SetOn(false); }

  void secretsShowAsStars_data()
  {
    QTest::addColumn<EntryWriter>("write");
    QTest::addColumn<Sink>("sink");
    QTest::addColumn<QString>("expected");
    // Login arguments place the digest after -p and the token after -t; the expected entry shows
    // both as *** and leaves the other arguments as they were.
    const QStringList loginArgs{"-d", "|", "-u", "ann", "-p", kDigest, "-t", kToken};
    QTest::newRow("request of the launcher and the relaunch runner")
      << EntryWriter([loginArgs] { DebugLog::RequestEntry(QStringLiteral("quoros"), loginArgs, 41); })
      << Sink::Text << "Request: quoros -d | -u ann -p *** -t ***\nGot PID: 41\n";
    QTest::newRow("answer of the session, meta and download parsers")
      << EntryWriter([] { DebugLog::AnswerEntry(42, "login{|}" + kToken + "{|}" + kDigest); })
      << Sink::Text << "42:\nlogin{|}***{|}***\n";
    QTest::newRow("helper's error output")
      << EntryWriter([] { DebugLog::Append("43: token " + kToken + " refused\n"); })
      << Sink::Text << "43: token *** refused\n";
    QTest::newRow("converter's start record")
      << EntryWriter([] {
           // Here the token sits inside a longer argument, and only that part is expected to be
           // starred: "/tmp/job?t=***".
           DebugLog::RequestEntry(QStringLiteral("quorconv"), {"-j", "/tmp/job?t=" + kToken}, 44);
         })
      << Sink::Text << "Request: quorconv -j /tmp/job?t=***\nGot PID: 44\n";
    // Converter and video helper output goes to the system log rather than the window text, so
    // these rows are checked against the captured lines.
    QTest::newRow("converter's output chunk")
      << EntryWriter([] { DebugLog::ConverterOutput("progress 50 " + kToken + " " + kDigest); })
      << Sink::SystemLog << "progress 50 *** ***";
    QTest::newRow("video helper's answer")
      << EntryWriter([] { DebugLog::VideoHelperOutput("getinfo{|}" + kToken + "\n"); })
      << Sink::SystemLog << "getinfo{|}***";
  }

  void secretsShowAsStars()
  {
    QFETCH(EntryWriter, write);
    QFETCH(Sink, sink);
    QFETCH(QString, expected);
    // Enables info-level output for both categories, so their lines reach the handler whatever
    // logging rules the environment sets.
    QLoggingCategory::setFilterRules(QStringLiteral("quorlight.converter.info=true\nquorlight.videohelper.info=true"));
    // The previous handler is restored straight after the write, before any QVERIFY, so QTest's
    // own output handling is back in place for the checks.
    const QtMessageHandler previous = qInstallMessageHandler(recordSystemLog);
    write();
    qInstallMessageHandler(previous);
    const QString written = sink == Sink::Text ? DebugLog::Text() : g_systemLog.join(QLatin1Char('\n'));
    // On failure the whole written text is printed to show what was logged.
    QVERIFY2(written.contains(expected), qPrintable(written));
    QVERIFY(!written.contains(kToken));
    QVERIFY(!written.contains(kDigest));
  }

  void nothingWhileOff()
  {
    // With logging off, none of the three writers, including one given an empty string, may add
    // window text or system-log lines.
    DebugLog::SetOn(false);
    const QtMessageHandler previous = qInstallMessageHandler(recordSystemLog);
    DebugLog::AnswerEntry(1, QStringLiteral("answer"));
    DebugLog::ConverterOutput(QStringLiteral("chunk"));
    DebugLog::VideoHelperOutput(QString());
    qInstallMessageHandler(previous);
    QVERIFY(DebugLog::Text().isEmpty());
    QVERIFY(g_systemLog.isEmpty());
  }

  // 100 entries of 100 KiB: the oldest go whole, the newest 8 MiB stay.
  void keepsTheNewestEightMiB()
  {
    // Each entry is exactly 102400 characters: "entry NNN\n" padded with 'x' to 102399, then a
    // newline.
    const int kEntryBytes = 100 * 1024;
    for (int i = 0; i < 100; ++i)
      DebugLog::Append(QStringLiteral("entry %1\n").arg(i, 3, 10, QLatin1Char('0')).leftJustified(kEntryBytes - 1, 'x')
                       + QLatin1Char('\n'));
    const QString text = DebugLog::Text();
    const qint64 kept = DebugLog::kMaxBytes / kEntryBytes;  // 81 whole entries fit
    // 100 − 81 = 19 entries (000 to 018) are dropped, so the text must open with DroppedLine(19)
    // followed by "entry 019".
    const QString head = DebugLog::DroppedLine(100 - kept);
    QVERIFY2(text.startsWith(head + QStringLiteral("entry %1\n").arg(100 - kept, 3, 10, QLatin1Char('0'))),
             qPrintable(text.left(80)));
    // The text apart from the dropped line is exactly 81 × 102400 characters, so only whole
    // entries were kept; all-ASCII content makes characters and bytes equal here.
    QCOMPARE(text.size() - head.size(), kept * kEntryBytes);
    QVERIFY(text.endsWith(QStringLiteral("x\n")));
    QVERIFY(text.contains(QStringLiteral("entry 099\n")));
  }

  void anEntryPastTheBoundKeepsItsEnd()
  {
    DebugLog::Append(QStringLiteral("old\n"));
    const QString line = QString(1023, QLatin1Char('y')) + QLatin1Char('\n');
    // One entry of "first\n" plus 9216 lines of 1024 characters is over 9 MiB, larger than the
    // whole bound on its own.
    DebugLog::Append(QStringLiteral("first\n") + line.repeated(9 * 1024));
    const QString text = DebugLog::Text();
    // After the dropped-entries line, the text must begin at a full 'y' line, so the oversized
    // entry loses its front at a line boundary and its "first" line is gone.
    QVERIFY(text.startsWith(DebugLog::DroppedLine(1) + line));
    QVERIFY(text.size() - DebugLog::DroppedLine(1).size() <= DebugLog::kMaxBytes);
    QVERIFY(!text.contains(QStringLiteral("first")));
  }

  void clearEmptiesEverything()
  {
    // An entry of exactly kMaxBytes plus one more pushes the log past its bound before Clear;
    // afterwards a new entry must be the entire text, with no dropped-entries line left over.
    DebugLog::Append(QString(DebugLog::kMaxBytes, QLatin1Char('z')));
    DebugLog::Append(QStringLiteral("next\n"));
    DebugLog::Clear();
    QVERIFY(DebugLog::Text().isEmpty());
    DebugLog::Append(QStringLiteral("again\n"));
    QCOMPARE(DebugLog::Text(), QStringLiteral("again\n"));
  }
};

QUOR_TEST_MAIN(TestDebugLog)
#include "tst_DebugLog.moc"
