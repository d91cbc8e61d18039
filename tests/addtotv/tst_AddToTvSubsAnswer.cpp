// The answers of subtitle reads and language detections: every answer ends
// in a result or a message, and only the "not supported" error rejects the
// file.
#include "addtotv/AddToTvSubsAnswer.h"
#include "common/TestMain.h"
#include "helpers/ErrorParser.h"
#include "i18n/Loc.h"

using Asked = AddToTvSubsAnswerParser::Asked;
using SubsOutcome = AddToTvSubsAnswer::Outcome;
// Registers the outcome enum with Qt's meta-type system, so the data table can hold it in a column
// and QFETCH can read it back.
Q_DECLARE_METATYPE(AddToTvSubsAnswer::Outcome)

class tst_AddToTvSubsAnswer : public QObject
{
  Q_OBJECT

private slots:
  // Each row pairs raw helper output with the outcome Parse must give for it: a true "dump" parses
  // it as a subtitle read, a false one as a language detection.
  void parse_data()
  {
    QTest::addColumn<bool>("dump");
    QTest::addColumn<QString>("output");
    QTest::addColumn<SubsOutcome>("outcome");
    QTest::addColumn<QString>("value");  // the content, the language or the message
    const QString cues = "subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}Hi\nsubtitle{|}2{|}00:00:03,000{|}00:00:04,000";
    // Only the leading newline and the trailing blank line are trimmed; the newline between the
    // two cues stays in the content.
    QTest::newRow("read: cues, trimmed") << true << "\n" + cues + "\n \n" << SubsOutcome::Content << cues;
    // A read's bytes come one for a character: 0x85 and 0xA0 ending its
    // text are no white space.
    const QString utf8 = QString::fromLatin1("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}\xd1\x85{|}voil\xc3\xa0");
    QTest::newRow("read: UTF-8 ending in A0") << true << utf8 + "\r\n\t " << SubsOutcome::Content << utf8;
    const QString ellipsis = QString::fromLatin1("subtitle{|}1{|}00:00:01,000{|}00:00:02,000{|}Alors\x85");
    QTest::newRow("read: Windows-1252 ellipsis, 85, kept")
      << true << ellipsis + "\n" << SubsOutcome::Content << ellipsis;
    // Lines that are neither cues nor errors stay in the content unchanged.
    QTest::newRow("read: other lines first") << true << "note{|}x\n" + cues << SubsOutcome::Content << "note{|}x\n" + cues;
    // A cue line with too few fields fails the whole read with the generic message instead of
    // giving partial content.
    QTest::newRow("read: cue cut short") << true << "subtitle{|}1{|}00:00:01,000" << SubsOutcome::Failed
                                         << "Error: The subtitle could not be read.";
    QTest::newRow("read: empty") << true << " \n " << SubsOutcome::Failed << "Error: The subtitle could not be read.";
    // An error line before valid cues still fails the read, and its expected text is built through
    // the same ErrorParser::RowMessage call.
    QTest::newRow("read: error before the cues")
      << true << "error{|}Unable to locate subtitle file\n" + cues << SubsOutcome::Failed
      << ErrorParser::RowMessage("Unable to locate subtitle file");
    QTest::newRow("read: unknown error") << true << "error{|}boom" << SubsOutcome::Failed << "Error: boom";
    // The read's bytes come one for a character; its error text is UTF-8.
    QTest::newRow("read: unknown error in UTF-8")
      << true << QString::fromLatin1("error{|}Impossible de lire \xc2\xab x \xc2\xbb") << SubsOutcome::Failed
      << QStringLiteral("Error: Impossible de lire \u00ab x \u00bb");
    QTest::newRow("detection: unknown error in UTF-8") << false << QStringLiteral("error{|}Impossible \u00ab x \u00bb")
                                                       << SubsOutcome::Failed
                                                       << QStringLiteral("Error: Impossible \u00ab x \u00bb");
    // An error line with no delimiter carries no text, so the generic read message is expected.
    QTest::newRow("read: error with one field")
      << true << "error" << SubsOutcome::Failed << "Error: The subtitle could not be read.";
    // This row is the only one that expects Rejected, with the localised "format not supported"
    // text.
    QTest::newRow("read: not supported") << true << "error{|}Invalid Format? Unable to parse Subtitle File: /v/a.srt"
                                         << SubsOutcome::Rejected << Loc::kErrorSubtitleFormatNotSupported();
    // The leading junk line is skipped; the third field gives the language and the fourth the path
    // checked in parse.
    QTest::newRow("detection") << false << "junk\nldetect{|}x{|}ger{|}/v/a.srt" << SubsOutcome::Language << "ger";
    // Without the fourth field (the path), the detection counts as failed.
    QTest::newRow("detection cut short") << false << "ldetect{|}x{|}ger" << SubsOutcome::Failed
                                         << "Error: The language of the subtitle could not be detected.";
    // Empty output fails with the detection message, not the read one.
    QTest::newRow("detection: crash") << false << "" << SubsOutcome::Failed << "Error: The language of the subtitle could not be detected.";
  }
  void parse()
  {
    QFETCH(bool, dump);
    QFETCH(QString, output);
    QFETCH(SubsOutcome, outcome);
    QFETCH(QString, value);
    const AddToTvSubsAnswer answer =
      AddToTvSubsAnswerParser::Parse(dump ? Asked::Dump : Asked::LDetect, output, QStringLiteral("{|}"));
    QCOMPARE(answer.eOutcome, outcome);
    switch (outcome) {
    case SubsOutcome::Content:
      QCOMPARE(answer.sContent, value);
      break;
    case SubsOutcome::Language:
      QCOMPARE(answer.sLang639_2, value);
      // Every Language row names /v/a.srt as its path, so one constant serves them all.
      QCOMPARE(answer.sPath, QStringLiteral("/v/a.srt"));
      break;
    case SubsOutcome::Failed:
    case SubsOutcome::Rejected:
      // Only the start of the message is compared, so text that Parse appends after the expected
      // message does not fail the row.
      QVERIFY2(answer.sMessage.startsWith(value), qPrintable(answer.sMessage));
      break;
    }
  }
};

QUOR_TEST_MAIN(tst_AddToTvSubsAnswer)
#include "tst_AddToTvSubsAnswer.moc"
