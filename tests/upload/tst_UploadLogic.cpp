// The Upload page's rules without a window: the states' badges and texts,
// approval, the statistics, the reading of answers, the requests' argument
// vectors, and the status strip's cutting of its text.
#include "common/TestMain.h"

#include "upload/UploadAnswerParser.h"
#include "upload/UploadApproval.h"
#include "upload/UploadListModel.h"
#include "upload/UploadRequests.h"
#include "upload/UploadStats.h"

#include "controls/KxFonts.h"
#include "controls/StatusStrip.h"
#include "helpers/HelperArgs.h"
#include "i18n/LangCatalogue.h"
#include "state/Globals.h"
#include "state/records/structUpload.h"

class tst_UploadLogic : public QObject
{
  Q_OBJECT

private slots:
  // This runs once before any test slot. The badge colours come from InitColors, and the request
  // argument lists expect the delimiter set here after -d.
  void initTestCase()
  {
    Globals::InitColors();
    Globals::sGlbDelimiter = QStringLiteral("{|}");
  }

  void stateBadgesAndTexts_data()
  {
    QTest::addColumn<qint64>("state");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QColor>("circle");
    QTest::addColumn<QString>("text");
    // Colours are shared across codes. Grey marks queued, cancelled and existing rows, black the
    // codes that are waiting or working, and red both error codes.
    const QColor grey(0xAC, 0xAC, 0xAC), black(0, 0, 0), red(0xFF, 0x5A, 0x5A);
    QTest::newRow("0") << qint64(0) << "Q" << grey << "Queued. Waiting to be Processed...";
    QTest::newRow("5") << qint64(5) << "Vc" << black << "Searching for Matching Video...";
    QTest::newRow("10") << qint64(10) << "Vc" << black << "Waiting for Vellumcatalog...";
    QTest::newRow("20") << qint64(20) << "V" << QColor(0xFF, 0xDC, 0x46) << "New Subtitle. Select Matching Video.";
    QTest::newRow("30") << qint64(30) << "Vc" << black << "Waiting for Vellumcatalog...";
    QTest::newRow("40") << qint64(40) << "w" << QColor(0xB4, 0xFF, 0xB4)
                        << "New Subtitle. Waiting for your Verification and Approval.";
    QTest::newRow("50") << qint64(50) << "w" << QColor(0xB4, 0xFF, 0xB4)
                        << "New Subtitle. Waiting for your Verification and Approval.";
    QTest::newRow("60") << qint64(60) << "A" << QColor(0x3C, 0x96, 0xFA) << "Subtitle Approved. Ready for Upload.";
    QTest::newRow("65") << qint64(65) << "Vc" << black << "Uploading...";
    QTest::newRow("70") << qint64(70) << "D" << QColor(0x32, 0xC8, 0x32) << "Upload Done. Thank you!";
    QTest::newRow("80") << qint64(80) << "C" << grey << "Cancelled Processing";
    // Code 83 has a badge but an empty table text. rowTextFollowsTheState shows that an error row
    // displays the message given to SetError.
    QTest::newRow("83") << qint64(83) << "!" << red << "";
    QTest::newRow("86") << qint64(86) << "!" << red << "No Results";
    QTest::newRow("98") << qint64(98) << "X" << grey << "Subtitle already exists. No Upload needed.";
    QTest::newRow("99") << qint64(99) << "X" << grey << "Subtitle already exists. No Upload needed.";
    // 55 has neither a badge nor a text, so the slot expects an empty optional and a default
    // QColor.
    QTest::newRow("55, outside the table") << qint64(55) << "" << QColor() << "";
  }

  void stateBadgesAndTexts()
  {
    QFETCH(qint64, state);
    QFETCH(QString, letters);
    QFETCH(QColor, circle);
    QFETCH(QString, text);
    const auto badge = UploadListModel::Badge(state);
    // An empty letters column means the row expects no badge at all.
    QCOMPARE(badge.has_value(), !letters.isEmpty());
    if (badge) {
      QCOMPARE(badge->sLetters, letters);
      QCOMPARE(badge->cCircle, circle);
    }
    QCOMPARE(UploadListModel::StatusText(state), text);
    // The strip draws a coloured band exactly for the codes that have a badge.
    QCOMPARE(UploadListModel::StripStyle(state).bBand, badge.has_value());
  }

  // The text follows the state; an error keeps its message, and a code
  // outside the table keeps the text the row had.
  void rowTextFollowsTheState()
  {
    UploadListModel rows;
    // Append returns the new row's index, and a new row starts with the queued text.
    const int row = rows.Append(QStringLiteral("/tmp/a.srt"));
    QCOMPARE(rows.Row(row).sStatusText, QStringLiteral("Queued. Waiting to be Processed..."));
    rows.SetError(row, QStringLiteral("Connection Error."));
    // SetError moves the row to 83 and keeps the message as its text.
    QCOMPARE(rows.Row(row).iStatus, qint64(83));
    QCOMPARE(rows.Row(row).sStatusText, QStringLiteral("Connection Error."));
    // 55 has no text in the table, so the previous error message stays.
    rows.SetStatus(row, 55);
    QCOMPARE(rows.Row(row).sStatusText, QStringLiteral("Connection Error."));
    rows.SetStatus(row, 70);
    QCOMPARE(rows.Row(row).sStatusText, QStringLiteral("Upload Done. Thank you!"));
  }

  void approval_data()
  {
    QTest::addColumn<qint64>("state");
    QTest::addColumn<bool>("approved");
    QTest::addColumn<bool>("imdbRequired");
    QTest::addColumn<QString>("imdb");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<qint64>("after");
    using O = UploadApproval::Outcome;
    QTest::newRow("50 approved") << qint64(50) << false << false << "0133093" << "eng" << int(O::Approved) << qint64(60);
    QTest::newRow("40 approved") << qint64(40) << false << true << "0133093" << "ger" << int(O::Approved) << qint64(60);
    // Eight digits with no leading zero are approved. Six or nine digits, letters and a tt prefix
    // are refused.
    QTest::newRow("8 digits") << qint64(50) << false << false << "10133093" << "eng" << int(O::Approved) << qint64(60);
    // All zeros are refused even at seven digits. A refused item keeps the state it had.
    QTest::newRow("id 0") << qint64(40) << false << true << "0000000" << "eng" << int(O::Refused) << qint64(40);
    QTest::newRow("6 digits") << qint64(50) << false << false << "133093" << "eng" << int(O::Refused) << qint64(50);
    QTest::newRow("9 digits") << qint64(50) << false << false << "000133093" << "eng" << int(O::Refused) << qint64(50);
    QTest::newRow("letters") << qint64(50) << false << false << "12ab567" << "eng" << int(O::Refused) << qint64(50);
    QTest::newRow("tt prefix") << qint64(50) << false << false << "tt01330" << "eng" << int(O::Refused) << qint64(50);
    QTest::newRow("no language") << qint64(50) << false << false << "0133093" << "" << int(O::Refused) << qint64(50);
    QTest::newRow("unknown language") << qint64(50) << false << false << "0133093" << "xyz" << int(O::Refused)
                                      << qint64(50);
    // Language codes are matched regardless of case: GER is approved where xyz is refused.
    QTest::newRow("language in capitals") << qint64(50) << false << false << "0133093" << "GER" << int(O::Approved)
                                          << qint64(60);
    // Withdrawing from 60 returns the item to 40 or 50 according to bImdbRequired. It checks
    // neither the id nor the language.
    QTest::newRow("withdraw to 40") << qint64(60) << true << true << "0133093" << "eng" << int(O::Withdrawn)
                                    << qint64(40);
    QTest::newRow("withdraw to 50") << qint64(60) << true << false << "0133093" << "eng" << int(O::Withdrawn)
                                    << qint64(50);
    QTest::newRow("withdraw is never refused") << qint64(60) << true << false << "" << "" << int(O::Withdrawn)
                                               << qint64(50);
    // For 20 and 65 the toggle reports Ignored, and both the state and bApproved stay as they
    // were.
    QTest::newRow("20 ignored") << qint64(20) << false << false << "0133093" << "eng" << int(O::Ignored)
                                << qint64(20);
    QTest::newRow("65 ignored") << qint64(65) << true << false << "0133093" << "eng" << int(O::Ignored)
                                << qint64(65);
  }

  void approval()
  {
    QFETCH(qint64, state);
    QFETCH(bool, approved);
    QFETCH(bool, imdbRequired);
    QFETCH(QString, imdb);
    QFETCH(QString, language);
    QFETCH(int, outcome);
    QFETCH(qint64, after);
    // The language check reads the catalogue, so the languages are loaded before Toggle runs.
    LangCatalogue::InitLanguages();
    structUpload item;
    item.iStatus = state;
    item.bApproved = approved;
    item.bImdbRequired = imdbRequired;
    item.sImdb = imdb;
    item.sSubLang = language;
    QCOMPARE(int(UploadApproval::Toggle(item)), outcome);
    QCOMPARE(item.iStatus, after);
    // bApproved ends true only when the state ends at 60. An Ignored toggle keeps the flag it
    // started with, and every other outcome leaves it false.
    QCOMPARE(item.bApproved, after == 60 ? true : (outcome == int(UploadApproval::Outcome::Ignored) && approved));
  }

  void statistics()
  {
    // The list holds 17 codes, but the expected counts sum to 16 (5+1+2+2+2+1+2+1). One code
    // therefore falls in no category. The second 60 is what makes iApproved 2.
    const UploadStats s = UploadStats::Count({0, 5, 10, 20, 30, 40, 50, 60, 60, 65, 70, 80, 83, 86, 98, 99, 55});
    QCOMPARE(s.iNew, 5);
    QCOMPARE(s.iMissingVideo, 1);
    QCOMPARE(s.iWaiting, 2);
    QCOMPARE(s.iApproved, 2);
    QCOMPARE(s.iExists, 2);
    QCOMPARE(s.iCancelled, 1);
    QCOMPARE(s.iErrors, 2);
    QCOMPARE(s.iUploaded, 1);
  }

  void readsAnswers_data()
  {
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("records");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("parseError");
    QTest::addColumn<bool>("recognised");
    // try17 is a tryupload record of 17 fields. The "try of 16 fields" row keeps only fields 0 to
    // 15 through section(0, 15) to provoke Parse Error 3.
    const QString try17 = QStringLiteral("tryupload{|}x{|}1{|}0133093{|}v{|}h{|}1{|}25{|}9{|}9{|}1{|}1{|}1{|}/s.srt{|}"
                                         "sh{|}eng{|}0");
    QTest::newRow("check") << "chksubhash{|}x{|}0{|}eng{|}/s.srt" << 1 << QStringList() << "" << true;
    QTest::newRow("try") << try17 << 1 << QStringList() << "" << true;
    QTest::newRow("upload") << "upload{|}x{|}/s.srt{|}https://s.test/1" << 1 << QStringList() << "" << true;
    // A chksubhash record with four fields gives Parse Error 1, yields no record and is not
    // recognised.
    QTest::newRow("check of 4 fields") << "chksubhash{|}x{|}0{|}/s.srt" << 0 << QStringList() << "Parse Error 1"
                                       << false;
    // An upload record with five fields, where four are read, gives Parse Error 2.
    QTest::newRow("upload of 5 fields") << "upload{|}x{|}/s.srt{|}u{|}more" << 0 << QStringList() << "Parse Error 2"
                                        << false;
    // This output yields only one record even though its first line is a valid check. The answer
    // still counts as recognised, while sParseError carries the error of the try line.
    QTest::newRow("try of 16 fields, after a good check")
      << "chksubhash{|}x{|}0{|}eng{|}/s.srt\n" + try17.section(QStringLiteral("{|}"), 0, 15) + "\nupload{|}x{|}/s{|}u"
      << 1 << QStringList() << "Parse Error 3" << true;
    QTest::newRow("error") << "error{|}Connection is shut down" << 0 << QStringList{"Connection is shut down"} << ""
                           << false;
    // The tag is matched regardless of case, so UPLOAD gives a record. The error text is kept
    // beside that record.
    QTest::newRow("error then upload") << "error{|}timeout\nUPLOAD{|}x{|}/s.srt{|}u" << 1 << QStringList{"timeout"}
                                       << "" << true;
    QTest::newRow("only a tag") << "tag{|}anything" << 0 << QStringList() << "" << false;
    // Output made only of whitespace yields nothing and is not recognised.
    QTest::newRow("blank") << "  \n " << 0 << QStringList() << "" << false;
  }

  void readsAnswers()
  {
    QFETCH(QString, output);
    QFETCH(int, records);
    QFETCH(QStringList, errors);
    QFETCH(QString, parseError);
    QFETCH(bool, recognised);
    // Parse receives request number 7, the subtitle path and 42. iRequest must come back unchanged
    // as 7.
    const UploadAnswer answer = UploadAnswerParser::Parse(7, QStringLiteral("/s.srt"), 42, output, QStringLiteral("{|}"));
    QCOMPARE(answer.oRecords.size(), records);
    QCOMPARE(answer.oErrorTexts, errors);
    QCOMPARE(answer.sParseError, parseError);
    QCOMPARE(answer.bRecognised, recognised);
    QCOMPARE(answer.iRequest, quint64(7));
  }

  // The arguments of the three requests; every value is one argument, as given.
  void requests()
  {
    // The argument builders read the token, the host override and the credentials from Globals, so
    // these are set before each call.
    Globals::sGlbVcToken = QStringLiteral("tok");
    Globals::bGlbHostOverride = false;
    Globals::sGlbVcUsername.clear();
    Globals::sGlbVcPassword.clear();
    // The path holds a space, quotes, a dash and $(x), and each builder must pass it as one
    // element, exactly as given.
    const QString sub = QStringLiteral("/a b/-\"q\" $(x).srt");
    const QString check = HelperArgs::CheckValue(QStringLiteral("quoros"), sub);
    // The CheckValue result follows the token as a bare argument, and -s closes the list when no
    // host override is on.
    QCOMPARE(UploadRequests::CheckSubHash(sub), (QStringList{"chksubhash", sub, "-d", "{|}", "-t", "tok", check, "-s"}));
    Globals::bGlbHostOverride = true;
    Globals::sGlbHostOverride = QStringLiteral("https://alt.test");
    Globals::sGlbVcUsername = QStringLiteral("up");
    Globals::sGlbVcPassword = QStringLiteral("ABC");
    // With the override on, -j and the host, then -u and -p with the credentials, are appended
    // after -s.
    QCOMPARE(UploadRequests::TryUpload(QStringLiteral("/v.mkv"), sub),
             (QStringList{"tryupload", "/v.mkv", sub, "-d", "{|}", "-t", "tok", check, "-s", "-j", "https://alt.test",
                          "-u", "up", "-p", "ABC"}));
    structUpload item;
    item.fiMovieFilename = QStringLiteral("/v.mkv");
    item.fiSubFilename = sub;
    // Upload drops the leading zero of an eight-digit id, passing 1234567. It carries no -t token,
    // passes the comment as the single argument after -c, and adds --hearingimp for bHI.
    item.sImdb = QStringLiteral("01234567");
    item.sSubLang = QStringLiteral("ger");
    item.sUserComment = QStringLiteral("-c --hearingimp \"x\"");
    item.bHI = true;
    QCOMPARE(UploadRequests::Upload(item),
             (QStringList{"upload", "/v.mkv", sub, "-i", "1234567", "-l", "ger", "-d", "{|}", check, "-c",
                          "-c --hearingimp \"x\"", "--hearingimp", "-s", "-j", "https://alt.test", "-u", "up", "-p",
                          "ABC"}));
    item.sImdb = QStringLiteral("12345678");
    item.sUserComment.clear();
    item.bHI = false;
    // With the override off and the password cleared, no -j, -u or -p appears, although the
    // username is still set.
    Globals::bGlbHostOverride = false;
    Globals::sGlbVcPassword.clear();
    // Without a comment and without bHI, neither -c nor --hearingimp appears, and 12345678 is
    // passed unchanged.
    QCOMPARE(UploadRequests::Upload(item),
             (QStringList{"upload", "/v.mkv", sub, "-i", "12345678", "-l", "ger", "-d", "{|}", check, "-s"}));
  }

  // The strip's text is cut to fit and ends in "..."; however narrow the
  // strip (before the first layout), cutting ends.
  void stripTextFits_data()
  {
    QTest::addColumn<int>("width");
    QTest::newRow("wide") << 600;
    QTest::newRow("narrow") << 120;
    // Zero and negative widths check that cutting still ends when no text can fit.
    QTest::newRow("none") << 0;
    QTest::newRow("negative") << -50;
  }

  void stripTextFits()
  {
    QFETCH(int, width);
    const QString text = QStringLiteral("New Subtitle. Waiting for your Verification and Approval.");
    // The test measures with the same small system font that Fit is given, so its choice of branch
    // matches Fit's.
    const QFontMetricsF metrics(KxFonts::SmallSystem());
    const StatusStrip::FittedText fitted = StatusStrip::Fit(text, metrics, width);
    // The usable width is taken as width minus 36. The whole text followed by "..." must fit in
    // that space for the text to be left uncut.
    if (metrics.horizontalAdvance(text + QStringLiteral("...")) <= width - 36) {
      QCOMPARE(fitted.sDraw, text);
      QVERIFY(fitted.sHelpTag.isEmpty());
    } else {
      // When the text is cut, the drawn text ends in "..." and the full text goes to the help tag.
      // When it fits, the help tag stays empty.
      QVERIFY(fitted.sDraw.endsWith(QLatin1String("...")));
      QCOMPARE(fitted.sHelpTag, text);
    }
  }
};

QUOR_TEST_MAIN(tst_UploadLogic)
#include "tst_UploadLogic.moc"
