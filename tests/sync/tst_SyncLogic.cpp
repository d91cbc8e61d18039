// The Sync page's plain parts: the argument vectors of its requests (with
// and without the endpoint override, file names that a shell would read
// otherwise) and the reading of its helpers' answers.
#include "common/TestMain.h"
#include "tools/QuorsyncHarness.h"

#include "sync/SyncAnswerParser.h"
#include "sync/SyncRequests.h"

#include "helpers/HelperArgs.h"
#include "state/Globals.h"

// Declaring the enum as a metatype lets QList<SyncAnswerRecord::Kind> serve as a QTest data column
// in reads_data.
Q_DECLARE_METATYPE(SyncAnswerRecord::Kind)

class TestSyncLogic : public QObject
{
  Q_OBJECT

  // Names a shell would read otherwise: they reach the helper unchanged.
  inline static const QString kSub = QStringLiteral("/m/-o \"q\" $(rm x).srt");
  inline static const QString kVid = QStringLiteral("/m/-o \"q\" $(rm x).mkv");
  // A plain temporary name, so the suggest rows test only the video name's shell characters.
  inline static const QString kTmp = QStringLiteral("/t/123.srt");

  // Returns the harness's session argument for the given main argument; the expected vectors place
  // it just before "-s".
  static QString Session(const QString &mainArgument)
  {
    return QuorosHarness::check(mainArgument);
  }

private slots:
  // QTest runs init before each data row, so every row starts from the same delimiter, token and
  // override state, whatever an earlier row set.
  void init()
  {
    Globals::sGlbDelimiter = QStringLiteral("{|}");
    Globals::sGlbVcToken = QStringLiteral("tok-1");
    Globals::bGlbHostOverride = false;
    // The address is set even while the override is off, so rows that switch it on expect exactly
    // this value after "-j".
    Globals::sGlbHostOverride = QStringLiteral("https://alt.test/api");
  }

  void requests_data()
  {
    QTest::addColumn<bool>("hostOverride");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QStringList>("expected");
    const QString D = QuorosHarness::D;
    // Detection names the subtitle twice: once as its argument and again after "-g". Info names
    // the video first and the subtitle after "-g".
    const QStringList ldetect{"ldetect", kSub, "-g", kSub, "-d", D, "-t", "tok-1", Session(kSub), "-s"};
    const QStringList info{"info", kVid, "-g", kSub, "-d", D, "-t", "tok-1", Session(kVid), "-s"};
    const QStringList hostOn{"-j", "https://alt.test/api"};
    // Each request is checked with the override both off and on. Only detection and info gain the
    // "-j" pair; dump and suggest expect the same vector either way.
    for (bool on : {false, true}) {
      const QByteArray suffix = on ? " (override on)" : " (override off)";
      QTest::newRow("dump" + suffix) << on << "dump" << QuorsyncHarness::dumpRequest(kSub);
      QTest::newRow("suggest" + suffix) << on << "suggest" << QuorsyncHarness::suggestRequest(kVid, kTmp, "/c");
      QTest::newRow("ldetect" + suffix) << on << "ldetect" << (on ? ldetect + hostOn : ldetect);
      QTest::newRow("info" + suffix) << on << "info" << (on ? info + hostOn : info);
    }
  }

  void requests()
  {
    QFETCH(bool, hostOverride);
    QFETCH(QString, word);
    QFETCH(QStringList, expected);
    Globals::bGlbHostOverride = hostOverride;
    // The suggest call passes the same file names and "/c" that the harness's suggestRequest was
    // given when the expected vector was built.
    const QStringList args = word == "dump"      ? SyncRequests::Dump(kSub)
                             : word == "suggest" ? SyncRequests::Suggest(kVid, kTmp, "/c", 0)
                             : word == "ldetect" ? SyncRequests::DetectLanguage(kSub)
                                                 : SyncRequests::Info(kVid, kSub);
    // The whole list is compared, so the order and the count of the arguments matter as well as
    // their values.
    QCOMPARE(args, expected);
  }

  void reads_data()
  {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QList<SyncAnswerRecord::Kind>>("kinds");
    QTest::addColumn<QString>("text");  // of the first record
    using K = SyncAnswerRecord;
    QTest::newRow("cues") << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}Hi\n")
                          << QList<K::Kind>{K::Cues} << "";
    // The second cue stops after its start time, and the whole output then yields one Malformed
    // record instead of Cues.
    QTest::newRow("a short cue line fails the whole dump")
      << QByteArray("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}Hi\nsubtitle{|}2{|}00:00:03,000\n")
      << QList<K::Kind>{K::Malformed} << "";
    QTest::newRow("error") << QByteArray("error{|}Invalid Format? Unable to parse Subtitle File: /x.srt")
                           << QList<K::Kind>{K::Error} << "Invalid Format? Unable to parse Subtitle File: /x.srt";
    QTest::newRow("error of one field") << QByteArray("error") << QList<K::Kind>{K::Malformed} << "";
    // The numeric id is zero-padded to seven digits: 133093 becomes "0133093".
    QTest::newRow("movieinfo") << QByteArray("movieinfo{|}/v.mkv{|}abc{|}133093{|}T{|}1999{|}movie{|}{|}{|}1{|}2")
                               << QList<K::Kind>{K::MovieInfo} << "0133093";
    QTest::newRow("movieinfo id not a number") << QByteArray("movieinfo{|}/v{|}h{|}tt-x") << QList<K::Kind>{K::MovieInfo}
                                               << "0000000";
    // Nothing after the detection line is read, so the movieinfo line that follows adds no record.
    QTest::newRow("ldetect ends the reading")
      << QByteArray("ldetect{|}/s.srt{|}ger{|}/s.srt\nmovieinfo{|}a{|}b{|}1") << QList<K::Kind>{K::LanguageDetected}
      << "ger";
    QTest::newRow("suggestresult") << QByteArray("suggestresult{|}-1500{|}x{|}/t/1.srt")
                                   << QList<K::Kind>{K::SuggestResult} << "-1500";
    // A suggestion with fewer than four fields is Malformed.
    QTest::newRow("short suggestresult") << QByteArray("suggestresult{|}-1500") << QList<K::Kind>{K::Malformed} << "";
    // A suggestion no 64-bit amount holds is a malformed field.
    QTest::newRow("suggestion of the lowest 64-bit value")
      << QByteArray("suggestresult{|}-9223372036854775808{|}x{|}/t/1.srt") << QList<K::Kind>{K::Malformed} << "";
    QTest::newRow("suggestion beyond 64 bits")
      << QByteArray("suggestresult{|}100000000000000000000{|}x{|}/t/1.srt") << QList<K::Kind>{K::Malformed} << "";
    // A suggestion that is not a number is kept as text; only numbers outside the 64-bit range
    // make it Malformed.
    QTest::newRow("suggestion without a number") << QByteArray("suggestresult{|}none{|}x{|}/t/1.srt")
                                                 << QList<K::Kind>{K::SuggestResult} << "none";
    QTest::newRow("unknown kind and an empty line are skipped")
      << QByteArray("tag{|}x\n\nmovieinfo{|}a{|}b{|}42") << QList<K::Kind>{K::MovieInfo} << "0000042";
    // This row expects no records, so reads skips the text comparison.
    QTest::newRow("white space only") << QByteArray(" \n\t\n") << QList<K::Kind>{} << "";
  }

  void reads()
  {
    QFETCH(QByteArray, output);
    QFETCH(QList<SyncAnswerRecord::Kind>, kinds);
    QFETCH(QString, text);
    // The tag is a Dump for every row, yet error, movieinfo and other kinds come back, so each
    // line's kind comes from its first field.
    const SyncAnswer answer = SyncAnswerParser::Parse(SyncJobTag{SyncJobTag::Dump, "/s.srt", {}, "{|}"}, 7, output);
    QList<SyncAnswerRecord::Kind> got;
    for (const SyncAnswerRecord &record : answer.oRecords)
      got << record.eKind;
    QCOMPARE(got, kinds);
    if (!kinds.isEmpty())
      QCOMPARE(answer.oRecords.first().sText, text);
  }

  // The cues keep their bytes; the times are the earliest start and the
  // latest end of all cues, in whatever order they come.
  void cuesKeepBytesAndExtremes()
  {
    // The leading spaces, the bytes that are not valid UTF-8, the cue without text and the
    // out-of-order cues all go into a single Cues record. The start is 1250 from the second line
    // and the stop is 9000 from the first.
    const QByteArray output = "  subtitle{|}2{|}00:00:05,000{|}00:00:09,000{|}\xe8\x9a\n"
                              "subtitle{|}1{|}00:00:01,250{|}00:00:02,000{|}a\n"
                              "subtitle{|}3{|}00:00:03,000{|}00:00:04,000\n";
    const SyncAnswer answer = SyncAnswerParser::Parse(SyncJobTag{SyncJobTag::Dump, "/s.srt", {}, "{|}"}, 7, output);
    QCOMPARE(answer.oRecords.size(), 1);
    const SyncAnswerRecord &cues = answer.oRecords.first();
    QCOMPARE(cues.oContent, output.trimmed());
    QCOMPARE(cues.iStartMs, qint64(1250));
    QCOMPARE(cues.iStopMs, qint64(9000));
    // UTF8 is not offered for these bytes, but at least one other encoding is.
    QVERIFY(!cues.dicValidEncodings.contains(QStringLiteral("UTF8")));
    QVERIFY(!cues.dicValidEncodings.isEmpty());
  }

  // Cue times no 64-bit sum holds read as malformed times do: 0.
  void cueTimesBeyondAnyRange()
  {
    // Start times 0 and 3000 give an earliest start of 0. Stop times 2000 and 0 give a latest stop
    // of 2000.
    const QByteArray output = "subtitle{|}1{|}7777777777777::,{|}00:00:02,000{|}a\n"
                              "subtitle{|}2{|}00:00:03,000{|}0:0:0,-9223372036854775808{|}b\n";
    const SyncAnswer answer = SyncAnswerParser::Parse(SyncJobTag{SyncJobTag::Dump, "/s.srt", {}, "{|}"}, 7, output);
    QCOMPARE(answer.oRecords.size(), 1);
    QCOMPARE(answer.oRecords.first().iStartMs, qint64(0));
    QCOMPARE(answer.oRecords.first().iStopMs, qint64(2000));
  }
};

QUOR_TEST_MAIN(TestSyncLogic)
#include "tst_SyncLogic.moc"
