// The Upload details' rules without a window: the layout of each item
// state, the duration and resolution texts, the IMDb id as typed and kept
// with its attention mark, and the address of an existing subtitle's page.
#include "common/TestMain.h"

#include "upload/UploadDetailsRules.h"

#include "services/WebHosts.h"
#include "state/records/structUpload.h"

// Each slot pair follows the QtTest data pattern: the _data slot fills a table of named columns,
// and the matching slot runs once per row, fetching those columns by name. No state is carried
// from one row to the next.
class tst_UploadDetailsRules : public QObject
{
  Q_OBJECT

private slots:
  void layout_data()
  {
    QTest::addColumn<qint64>("status");
    // The flags are 0/1 digits separated by spaces, in the same order that layout() joins the
    // Layout fields. A change to that order has to be made in both places.
    QTest::addColumn<QString>("flags");  // shown, approval, approved, editable, needs video, id editable
    QTest::newRow("needs a video") << qint64(20) << QStringLiteral("1 0 0 1 1 0");
    QTest::newRow("being tried") << qint64(30) << QStringLiteral("0 0 0 1 0 0");
    QTest::newRow("waiting, id found") << qint64(40) << QStringLiteral("1 1 0 1 0 0");
    QTest::newRow("waiting, id wanted") << qint64(50) << QStringLiteral("1 1 0 1 0 1");
    QTest::newRow("approved") << qint64(60) << QStringLiteral("1 1 1 0 0 0");
    QTest::newRow("uploaded") << qint64(70) << QStringLiteral("0 0 0 1 0 0");
    // Codes 98 and 99 expect the same layout as 70: not shown, and only editable.
    QTest::newRow("exists, tried") << qint64(98) << QStringLiteral("0 0 0 1 0 0");
    QTest::newRow("exists") << qint64(99) << QStringLiteral("0 0 0 1 0 0");
  }

  void layout()
  {
    QFETCH(qint64, status);
    QFETCH(QString, flags);
    const UploadDetailsRules::Layout l = UploadDetailsRules::LayoutFor(status);
    // QString::number gives "1" or "0" for a bool, so the joined string can be compared straight
    // with the row's flags column.
    const QString got = QStringList{QString::number(l.bShown), QString::number(l.bApprovalShown),
                                    QString::number(l.bApproved), QString::number(l.bEditable),
                                    QString::number(l.bNeedsVideo), QString::number(l.bImdbEditable)}
                          .join(QLatin1Char(' '));
    QCOMPARE(got, flags);
    // ShowsExisting is checked against a threshold of 70 on every row. Codes 70, 98 and 99 expect
    // true, and all the other codes expect false.
    QCOMPARE(UploadDetailsRules::ShowsExisting(status), status >= 70);
  }

  void texts_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<QString>("text");
    QTest::newRow("no duration") << "duration" << qint64(0) << qint64(0) << "N/A";
    // Durations are in milliseconds. 59999 ms truncates to 59 whole seconds, giving 0:59 min.
    QTest::newRow("under a minute") << "duration" << qint64(59999) << qint64(0) << "0:59 min";
    QTest::newRow("a minute") << "duration" << qint64(60000) << qint64(0) << "1:0 min";
    // 3605000 ms is 3605 s, which is 60 minutes and 5 seconds. Minutes never roll over into hours,
    // and the seconds are not padded, so the text is 60:5 min.
    QTest::newRow("seconds not padded") << "duration" << qint64(3605000) << qint64(0) << "60:5 min";
    QTest::newRow("long") << "duration" << qint64(5423000) << qint64(0) << "90:23 min";
    QTest::newRow("full HD") << "resolution" << qint64(1920) << qint64(1080) << "1920x1080 (HD)";
    // One side reaching 720 is enough for the HD mark. 720x576 qualifies through its width and
    // 540x720 through its height, while 719x719 does not.
    QTest::newRow("720 wide") << "resolution" << qint64(720) << qint64(576) << "720x576 (HD)";
    QTest::newRow("just under") << "resolution" << qint64(719) << qint64(719) << "719x719";
    QTest::newRow("720 high") << "resolution" << qint64(540) << qint64(720) << "540x720 (HD)";
    // A zero on either side gives N/A, whatever the other side holds.
    QTest::newRow("no height") << "resolution" << qint64(640) << qint64(0) << "N/A";
    QTest::newRow("no width") << "resolution" << qint64(0) << qint64(480) << "N/A";
  }

  void texts()
  {
    QFETCH(QString, kind);
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(QString, text);
    // The kind column picks the function under test. Duration rows leave the b column at zero and
    // never read it.
    QCOMPARE(kind == QLatin1String("duration") ? UploadDetailsRules::DurationText(a)
                                               : UploadDetailsRules::ResolutionText(a, b),
             text);
  }

  void imdbId_data()
  {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("marked");
    QTest::newRow("empty") << "" << "" << true;
    QTest::newRow("six digits") << "133093" << "133093" << true;
    // Seven zeros are stored as typed but still marked, so the mark does not depend on length
    // alone.
    QTest::newRow("seven zeros") << "0000000" << "0000000" << true;
    QTest::newRow("seven digits") << "0133093" << "0133093" << false;
    QTest::newRow("eight digits") << "12345678" << "12345678" << false;
    // An eight-digit id with a leading zero loses that zero (01234567 becomes 1234567). Without
    // one, as in 12345678, all eight digits are kept.
    QTest::newRow("eight with a leading zero") << "01234567" << "1234567" << false;
    // Eight zeros lose one zero, becoming 0000000, and stay marked just as seven zeros do.
    QTest::newRow("eight zeros") << "00000000" << "0000000" << true;
    // A tt form is stored unchanged, and it still asks for attention.
    QTest::newRow("a tt form") << "tt0133093" << "tt0133093" << true;
  }

  void imdbId()
  {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(bool, marked);
    QCOMPARE(UploadDetailsRules::StoredImdb(typed), stored);
    QCOMPARE(UploadDetailsRules::ImdbNeedsMark(true, typed), marked);
    // A field that is not editable never asks for attention.
    QVERIFY(!UploadDetailsRules::ImdbNeedsMark(false, typed));
  }

  void existingPage_data()
  {
    QTest::addColumn<QString>("resultUrl");
    QTest::addColumn<qint64>("fileId");
    QTest::addColumn<QString>("address");
    // The site root is read from WebHosts at run time, so the expected addresses are built from it
    // rather than written out.
    const QString site = WebHosts::ServiceSiteUrl().toString();
    QTest::newRow("the upload's address first") << "https://subs.test/en/subtitles/9" << qint64(42)
                                                << "https://subs.test/en/subtitles/9";
    // With no result URL, the address is the site root followed by /en/subtitles/file- and the
    // file id.
    QTest::newRow("the file id's page") << "" << qint64(1) << site + "/en/subtitles/file-1";
    // 1234567 is written as plain digits, with no locale grouping.
    QTest::newRow("no digit grouping") << "" << qint64(1234567) << site + "/en/subtitles/file-1234567";
    QTest::newRow("no id") << "" << qint64(0) << "";
    // An id of zero or below gives an empty address.
    QTest::newRow("a negative id") << "" << qint64(-3) << "";
  }

  void existingPage()
  {
    QFETCH(QString, resultUrl);
    QFETCH(qint64, fileId);
    QFETCH(QString, address);
    // Only the two fields the address depends on are set; every other field of the record keeps
    // its default.
    structUpload item;
    item.sResultUrl = resultUrl;
    item.iSubFileID = fileId;
    QCOMPARE(UploadDetailsRules::ExistingPageAddress(item), address);
  }
};

QUOR_TEST_MAIN(tst_UploadDetailsRules)
#include "tst_UploadDetailsRules.moc"
