// quorsync's command lines run as a child process: the argument table of
// each request word, the check value with its own fixed text, and the test
// controls (forced error, empty output, wrong field count, delay, recording).
#include "QuorsyncHarness.h"
#include "common/TestMain.h"

#include <QElapsedTimer>
#include <QSet>

using namespace QuorsyncHarness;

namespace {

// What an answer is, in short: "empty", "error:<text>", or "fields:<n>"
// when every record has n fields.
QString outcome(const Answer &answer)
{
  // The crash mark is appended to whichever outcome applies, so "fields:5, crashed" means a whole
  // answer came out before the crash.
  const QString end = answer.crashed ? QStringLiteral(", crashed") : QString();
  const QList<QStringList> records = answer.records();
  if (records.isEmpty())
    return (answer.out.isEmpty() ? QStringLiteral("empty") : QStringLiteral("blank")) + end;
  // An error record takes precedence over counting fields.
  if (!answer.error().isNull())
    return QStringLiteral("error:") + answer.error() + end;
  // Only distinct field counts are kept, so records of 5, 5 and 5 fields give "fields:5", while 5
  // and 4 give "mixed".
  QSet<qsizetype> counts;
  for (const QStringList &record : records)
    counts.insert(record.size());
  return (counts.size() == 1 ? QStringLiteral("fields:%1").arg(*counts.begin()) : QStringLiteral("mixed")) + end;
}

} // namespace

class TestQuorsyncProtocol : public QObject
{
  Q_OBJECT

  QuorosHarness::Fixture m_fixture;
  // The fixture is a member, so these paths are set once in initTestCase and stay valid for every
  // test function.
  QString m_subtitle;
  QString m_video;
  QString m_cache;

  // The dump request has five arguments: the word, the subtitle path, -l, the delimiter and the
  // check value. The rows that cut or change them rely on this layout.
  QStringList dump() const { return dumpRequest(m_subtitle); }
  // The suggest request has ten arguments with the check value last, and -a with its value at
  // indices 5 and 6.
  QStringList suggest() const { return suggestRequest(m_video, m_subtitle, m_cache); }

private slots:
  void initTestCase()
  {
    // The catalogue is empty, with no titles and no subtitles to time against.
    m_fixture.writeCatalogue({{QStringLiteral("titles"), QJsonArray()}, {QStringLiteral("subtitles"), QJsonArray()}});
    m_subtitle = m_fixture.path(QStringLiteral("one.srt"));
    m_fixture.writeFile(m_subtitle, "1\n00:00:01,000 --> 00:00:02,000\nOne line\n");
    m_video = m_fixture.makeVideo(QStringLiteral("Some.Video.2020.mkv"));
    m_cache = m_fixture.path(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(m_cache));
    // The well-formed requests are answered with data.
    QCOMPARE(outcome(runSync(dump(), m_fixture.env())), QStringLiteral("fields:5"));
    // Against the empty catalogue, suggest answers -1 in its second field.
    QCOMPARE(runSync(suggest(), m_fixture.env()).first().mid(0, 2),
             (QStringList{QStringLiteral("suggestresult"), QStringLiteral("-1")}));
  }

  void badCommandLine_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    const QString badCheck = QStringLiteral("Error Code 5: bad check value");
    // Each row changes one thing in an otherwise accepted request, so the expected text names that
    // one changed argument.
    QStringList dumpWrongCheck = dump();
    // 32 zeros take the place of the check value.
    dumpWrongCheck.last() = QString(32, QLatin1Char('0'));
    QTest::newRow("dump, wrong check value") << dumpWrongCheck << badCheck;
    QStringList dumpServiceCheck = dump();
    // A check value from the service helper's check over the same path is refused.
    dumpServiceCheck.last() = QuorosHarness::check(m_subtitle);
    QTest::newRow("dump, service helper's check value") << dumpServiceCheck << badCheck;
    QStringList suggestOverSubtitle = suggest();
    // A syncCheck value taken over the subtitle path is refused for suggest.
    suggestOverSubtitle.last() = syncCheck(m_subtitle);
    QTest::newRow("suggest, check over the subtitle") << suggestOverSubtitle << badCheck;
    QTest::newRow("no request") << QStringList() << QStringLiteral("Error Code 5: missing request");
    // The layout is the same as dump's, with a valid check value, so only the word is unknown.
    QTest::newRow("unknown word") << QStringList{QStringLiteral("sync"), m_subtitle, QStringLiteral("-l"), D,
                                                 syncCheck(m_subtitle)}
                                  << QStringLiteral("Error Code 5: unknown request");
    // Four arguments lack the check value, and six have one too many.
    QTest::newRow("dump, 4 arguments") << dump().mid(0, 4) << QStringLiteral("Error Code 5: missing check value");
    QTest::newRow("dump, 6 arguments") << dump() + QStringList{QStringLiteral("more")}
                                       << QStringLiteral("Error Code 5: unexpected argument");
    // Three arguments end right after -l.
    QTest::newRow("dump, no delimiter") << dump().mid(0, 3) << QStringLiteral("Error Code 5: missing value of -l");
    QTest::newRow("dump, no subtitle") << QStringList{QStringLiteral("dump")}
                                       << QStringLiteral("Error Code 5: missing argument subtitle path");
    QStringList dumpWithD = dump();
    // -d in place of -l is refused as an unknown option.
    dumpWithD[2] = QStringLiteral("-d");
    QTest::newRow("dump, delimiter after -d") << dumpWithD << QStringLiteral("Error Code 5: unknown option");
    QStringList suggestWithoutA = suggest();
    // remove(5, 2) drops -a and its value.
    suggestWithoutA.remove(5, 2);
    QTest::newRow("suggest, no -a") << suggestWithoutA << QStringLiteral("Error Code 5: missing argument -a");
    QTest::newRow("suggest, 9 arguments") << suggest().mid(0, 9)
                                          << QStringLiteral("Error Code 5: missing check value");
    QTest::newRow("suggest, 1 operand") << QStringList{QStringLiteral("suggest"), m_video}
                                        << QStringLiteral("Error Code 5: missing argument temporary subtitle path");
  }

  void badCommandLine()
  {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    const Answer answer = runSync(args, m_fixture.env());
    QCOMPARE(answer.records(), (QList<QStringList>{{QStringLiteral("error"), error}}));
    // Every message in this table must map to errorRow 15.
    QCOMPARE(QuorosHarness::errorRow(error), 15);
    QVERIFY(answer.exitCode != 0);
  }

  void checkTextFromTheEnvironment()
  {
    QProcessEnvironment env = m_fixture.env();
    // With another check text, the default check value is refused and one computed with the same
    // text is accepted, so the check depends on both the path and this text.
    env.insert(QStringLiteral("QUORSYNC_CHECK_TEXT"), QStringLiteral("another"));
    QCOMPARE(runSync(dump(), env).error(), QStringLiteral("Error Code 5: bad check value"));
    QStringList args = dump();
    args.last() = QuorosHarness::check(m_subtitle, QStringLiteral("another"));
    QCOMPARE(outcome(runSync(args, env)), QStringLiteral("fields:5"));
  }

  void testControls_data()
  {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("dumpOutcome");
    QTest::addColumn<QString>("suggestOutcome");
    // A value of 1 or a bare number applies to every request. word=value applies only to that
    // request, and the other request keeps its normal outcome: fields:5 for dump and fields:4 for
    // suggest.
    QTest::newRow("forced error, dump") << QStringLiteral("QUORSYNC_ERROR_DUMP") << QStringLiteral("seems to be down")
                                        << QStringLiteral("error:seems to be down") << QStringLiteral("fields:4");
    QTest::newRow("forced error, suggest") << QStringLiteral("QUORSYNC_ERROR_SUGGEST") << QStringLiteral("too small")
                                           << QStringLiteral("fields:5") << QStringLiteral("error:too small");
    QTest::newRow("empty, every request") << QStringLiteral("QUORSYNC_EMPTY") << QStringLiteral("1")
                                          << QStringLiteral("empty") << QStringLiteral("empty");
    QTest::newRow("empty, suggest") << QStringLiteral("QUORSYNC_EMPTY") << QStringLiteral("suggest=1")
                                    << QStringLiteral("fields:5") << QStringLiteral("empty");
    // dump=3 makes each dump record three fields long, while suggest keeps four.
    QTest::newRow("wrong field count, dump") << QStringLiteral("QUORSYNC_BAD_FIELDS") << QStringLiteral("dump=3")
                                             << QStringLiteral("fields:3") << QStringLiteral("fields:4");
    QTest::newRow("wrong field count, every request") << QStringLiteral("QUORSYNC_BAD_FIELDS") << QStringLiteral("7")
                                                      << QStringLiteral("fields:7") << QStringLiteral("fields:7");
    // The answer is out whole before the helper dies.
    QTest::newRow("crash after the answer, dump") << QStringLiteral("QUORSYNC_CRASH") << QStringLiteral("dump=1")
                                                  << QStringLiteral("fields:5, crashed") << QStringLiteral("fields:4");
    QTest::newRow("crash after the answer, every request")
      << QStringLiteral("QUORSYNC_CRASH") << QStringLiteral("1") << QStringLiteral("fields:5, crashed")
      << QStringLiteral("fields:4, crashed");
    // A variable named for the service helper leaves quorsync's answers untouched.
    QTest::newRow("service helper's controls") << QStringLiteral("QUOROS_ERROR_DUMP") << QStringLiteral("timeout")
                                               << QStringLiteral("fields:5") << QStringLiteral("fields:4");
  }

  void testControls()
  {
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(QString, dumpOutcome);
    QFETCH(QString, suggestOutcome);
    QProcessEnvironment env = m_fixture.env();
    env.insert(variable, value);
    // Both requests run under the same environment, so each row shows which request the control
    // reaches.
    QCOMPARE(outcome(runSync(dump(), env)), dumpOutcome);
    QCOMPARE(outcome(runSync(suggest(), env)), suggestOutcome);
  }

  void delayAndRecording()
  {
    QProcessEnvironment env = m_fixture.env();
    const QString recordFile = m_fixture.path(QStringLiteral("requests.jsonl"));
    // The delay list names each request: dump waits 800, suggest does not wait.
    env.insert(QStringLiteral("QUORSYNC_DELAY_MS"), QStringLiteral("suggest=0,dump=800"));
    env.insert(QStringLiteral("QUORSYNC_RECORD"), recordFile);
    env.insert(QStringLiteral("KRVBX"), QStringLiteral("Vellum Catalog - Quorlight v3.3.1"));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(outcome(runSync(dump(), env)), QStringLiteral("fields:5"));
    // The clock spans the whole run, process start included, so it only gives a lower bound.
    QVERIFY(clock.elapsed() >= 800);
    QCOMPARE(outcome(runSync(suggest(), env)), QStringLiteral("fields:4"));

    QFile file(recordFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Two runs give two JSON lines, and the final LF makes split return a third, empty part.
    QCOMPARE(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines.at(0)).object();
    QCOMPARE(first.value(QStringLiteral("argv")).toVariant().toStringList(), dump());
    // The recorded line also holds the KRVBX value taken from the environment.
    QCOMPARE(first.value(QStringLiteral("KRVBX")).toString(), QStringLiteral("Vellum Catalog - Quorlight v3.3.1"));
    QCOMPARE(QJsonDocument::fromJson(lines.at(1)).object().value(QStringLiteral("argv")).toVariant().toStringList(),
             suggest());
  }
};

QUOR_TEST_MAIN(TestQuorsyncProtocol)
#include "tst_quorsync_protocol.moc"
