// The answers of an extraction of embedded subtitles: saved files inside the
// temporary folder with the prefix are taken, any other path is refused, an
// error gives its message, and whatever the answer, it ends the extraction.
#include "addtotv/AddToTvExtractAnswer.h"
#include "common/TestMain.h"
#include "helpers/ErrorParser.h"

// Feeds each row's helper output to AddToTvExtractAnswerParser::Parse with one fixed tag and
// compares the saved paths, refused paths and message the parser returns.
class tst_AddToTvExtractAnswer : public QObject
{
  Q_OBJECT

private slots:
  void parse_data()
  {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QString>("message");
    // Both paths sit directly in the tag's folder and begin with its prefix, which is the only
    // shape the parser accepts.
    const QString first = "/tmp/q/@Embedded-Name.1.en.srt";
    const QString second = "/tmp/q/@Embedded-Name.2.srt";
    // The probe's getinfo line is passed over, and saved paths are kept in the order the lines
    // arrive.
    QTest::newRow("two saved after the probe's line")
      << "getinfo{|}2{|}1{|}5\nextractsubs{|}saved{|}" + first + "\nextractsubs{|}saved{|}" + second + "\n"
      << QStringList{first, second} << QStringList() << QString();
    QTest::newRow("no text track") << "extractsubs{|}none{|}/v/Name.mkv" << QStringList() << QStringList() << QString();
    // The state word is matched without regard to case.
    QTest::newRow("state in capitals") << "extractsubs{|}SAVED{|}" + first << QStringList{first} << QStringList()
                                       << QString();
    // The message is the error text run through ErrorParser::RowMessage; an error line without a
    // text field gives an empty message instead.
    QTest::newRow("error") << "error{|}Unable to get info from file: /v/Name.mkv" << QStringList() << QStringList()
                           << ErrorParser::RowMessage("Unable to get info from file: /v/Name.mkv");
    QTest::newRow("unknown error") << "error{|}boom" << QStringList() << QStringList()
                                   << ErrorParser::RowMessage("boom");
    QTest::newRow("error without text") << "error" << QStringList() << QStringList() << QString();
    QTest::newRow("crash or silence") << "" << QStringList() << QStringList() << QString();
    // A saved line missing its path stops the reading, so the well-formed line after it is not
    // taken either.
    QTest::newRow("cut short ends the reading")
      << "extractsubs{|}saved\nextractsubs{|}saved{|}" + first << QStringList() << QStringList() << QString();
    QTest::newRow("outside the temporary folder")
      << "extractsubs{|}saved{|}/home/me/@Embedded-Name.1.srt" << QStringList() << QStringList{"/home/me/@Embedded-Name.1.srt"}
      << QString();
    // Only files directly in the folder count; a subfolder is refused.
    QTest::newRow("below it, not in it") << "extractsubs{|}saved{|}/tmp/q/sub/@Embedded-Name.1.srt" << QStringList()
                                         << QStringList{"/tmp/q/sub/@Embedded-Name.1.srt"} << QString();
    // The path is judged as written, so a ".." that leaves the folder is refused and not resolved.
    QTest::newRow("climbing out") << "extractsubs{|}saved{|}/tmp/q/../@Embedded-Name.1.srt" << QStringList()
                                  << QStringList{"/tmp/q/../@Embedded-Name.1.srt"} << QString();
    QTest::newRow("without the prefix") << "extractsubs{|}saved{|}/tmp/q/Name.1.srt" << QStringList()
                                        << QStringList{"/tmp/q/Name.1.srt"} << QString();
    QTest::newRow("relative") << "extractsubs{|}saved{|}@Embedded-Name.1.srt" << QStringList()
                              << QStringList{"@Embedded-Name.1.srt"} << QString();
  }
  void parse()
  {
    QFETCH(QString, output);
    QFETCH(QStringList, saved);
    QFETCH(QStringList, refused);
    QFETCH(QString, message);
    // The rows above are written against this tag's delimiter, folder (with its trailing slash)
    // and prefix.
    const AddToTvExtractTag tag{7, QStringLiteral("{|}"), QStringLiteral("/tmp/q/"), QStringLiteral("@Embedded-")};
    const AddToTvExtractAnswer answer = AddToTvExtractAnswerParser::Parse(output, tag);
    // Whole lists are compared, so both the order and the count of paths matter.
    QCOMPARE(answer.oSaved, saved);
    QCOMPARE(answer.oRefused, refused);
    QCOMPARE(answer.sMessage, message);
  }
};

QUOR_TEST_MAIN(tst_AddToTvExtractAnswer)
#include "tst_AddToTvExtractAnswer.moc"
