// The Upload details end to end: the real page and launcher against the
// stand-in service helper (its argument vectors recorded), the site
// stand-in's title suggestions and a local poster server. A subtitle
// dropped without a video asks for one; the video chosen in the dialog is
// one the service does not know, so "tryupload" leaves the id to the user;
// a typed title suggests the id, whose metadata and poster then show; the
// language, the hearing-impaired flag and a comment go with the approved
// upload; the uploaded subtitle's page is copied and opened.
//
// With QUOR_SHOT_DIR set, the page is saved there as a picture of each
// state (run under xvfb-run with QT_QPA_PLATFORM=xcb to look at it).
#include "common/TestMain.h"
#include "common/UploadServiceKit.h"

#include "upload/UploadListModel.h"
#include "upload/cntUpload.h"
#include "upload/cntUploadDetails.h"
#include "upload/cntUploadExists.h"

#include "mock/DefaultApplicationFake.h"
#include "platform/DesktopServices.h"
#include "services/DesktopOpen.h"

#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "title/SuggestionListModel.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

using TestSupport::kWaitMs;

} // namespace

class tst_UploadDetailsRoad : public QObject
{
  Q_OBJECT

  UploadServiceKit m_kit;
  QProcess m_site;
  QString m_video;

  static void Shot(QWidget &page, const QString &name)
  {
    UploadServiceKit::Shot(page, QStringLiteral("upload-details-") + name);
  }

  // The page shown and active, with a subtitle dropped beside the video the
  // service knows (so it waits for approval at once); the subtitle's path.
  QString DropBesideTheVideo(cntUpload &page, const QString &line)
  {
    const QString subtitle = QFileInfo(m_video).absolutePath() + QStringLiteral("/Unknown.Clip.srt");
    m_kit.harness.writeFile(subtitle, QuorosHarness::srt({line}).toUtf8());
    page.resize(1100, 640);
    page.show();
    page.activateWindow();
    if (!QTest::qWaitForWindowActive(&page))
      return QString();
    page.lbxFileDrop_DropObject({subtitle});
    return subtitle;
  }

private slots:
  void initTestCase()
  {
    QVERIFY(m_kit.Start());
    // A video the service has seen (its duration and size are known) but
    // not matched to any title.
    m_video = m_kit.harness.makeVideo(QStringLiteral("videos/Unknown.Clip.mkv"));
    const QJsonObject video{{"hash", QuorosHarness::movieHash(m_video)}, {"fps", "25"}, {"durationMs", 5423000},
                            {"width", 1280}, {"height", 720}};
    m_kit.UseCatalogue(QJsonObject{{"site", "https://subs.test"},
                                   {"accounts", QJsonArray{UploadServiceKit::Account()}},
                                   {"titles", QJsonArray{m_kit.MatrixWithPoster(QColor(40, 60, 120))}},
                                   {"videos", QJsonArray{video}}});

    // The site stand-in answers the title suggestions from the same catalogue.
    m_site.start(qEnvironmentVariable("QUORLIGHT_HELPERS") + QStringLiteral("/quorsite"), {QStringLiteral("0")});
    QVERIFY(m_site.waitForStarted(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(m_site.canReadLine(), kWaitMs);
    const int port = m_site.readLine().trimmed().toInt();
    QVERIFY(port > 0);
    qputenv("QUORLIGHT_SUGGEST_SITE", QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
  }

  void cleanupTestCase()
  {
    m_site.kill();
    m_site.waitForFinished(kWaitMs);
    qunsetenv("QUORLIGHT_SUGGEST_SITE");
    m_kit.quoros.reset();
  }

  // A control of the details pane holding the focus keeps it, and a text
  // field its caret and undo history, while the answers of other rows, the
  // work timer's passes and their refreshes arrive.
  void focusStaysWhileAnswersArrive()
  {
    QVERIFY(UploadServiceKit::SignOn());
    cntUpload page;
    QVERIFY(!DropBesideTheVideo(page, QStringLiteral("Typed while answers came.")).isEmpty());
    UploadListModel *rows = page.Rows();
    const auto waiting = [rows] {
      const qint64 status = rows->Row(0).iStatus;
      return status == UploadListModel::kWaiting || status == UploadListModel::kWaitingImdb;
    };
    QTRY_VERIFY_WITH_TIMEOUT(waiting(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page.tmrProcessGetInfo()->isActive(), kWaitMs);
    cntUploadDetails *details = page.cntDetails();
    QLineEdit *comment = details->txtComment();
    QVERIFY(comment->isVisibleTo(&page));
    comment->setFocus();
    QTest::keyClicks(comment, QStringLiteral("Good"));
    QTest::keyClick(comment, Qt::Key_Left);
    QTest::keyClick(comment, Qt::Key_Left);

    // Other subtitles of a folder come in and are answered meanwhile.
    int listed = 1;
    const auto answersArrive = [&](const QString &folder, int files) {
      for (int i = 0; i < files; ++i) {
        const QString path = m_kit.harness.path(QStringLiteral("%1/Later %2.srt").arg(folder).arg(i));
        const QString text = QStringLiteral("Later subtitle %1 of %2.").arg(i).arg(folder);
        m_kit.harness.writeFile(path, QuorosHarness::srt({text}).toUtf8());
      }
      page.lbxFileDrop_DropObject({m_kit.harness.path(folder)});
      listed += files;
      QTRY_COMPARE_WITH_TIMEOUT(rows->Count(), listed, kWaitMs);
      for (int row = listed - files; row < listed; ++row)
        QTRY_COMPARE_WITH_TIMEOUT(rows->Row(row).iStatus, qint64(UploadListModel::kNeedsVideo), kWaitMs);
      QTRY_VERIFY_WITH_TIMEOUT(!page.tmrProcessGetInfo()->isActive(), kWaitMs);
    };
    answersArrive(QStringLiteral("later"), 3);
    QCOMPARE(page.lbxFileDrop()->ListIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), comment);
    QCOMPARE(comment->cursorPosition(), 2);
    QVERIFY(comment->isUndoAvailable());
    QTest::keyClicks(comment, QStringLiteral("X"));
    QCOMPARE(rows->Row(0).oItem->sUserComment, QStringLiteral("GoXod"));

    // The language popup and the hearing-impaired box keep it too.
    details->popLang()->setFocus();
    answersArrive(QStringLiteral("later2"), 2);
    QCOMPARE(QApplication::focusWidget(), details->popLang());
    details->cbHI()->setFocus();
    answersArrive(QStringLiteral("later3"), 2);
    QCOMPARE(QApplication::focusWidget(), details->cbHI());
    QCOMPARE(rows->Count(), 8);
  }

  // An answer of the title suggestions sends every waiting metadata id at
  // once, past the page's own limit: those queued for other rows too.
  void suggestionAnswerSendsEveryWaitingId()
  {
    QVERIFY(UploadServiceKit::SignOn());
    cntUpload page;
    QVERIFY(!DropBesideTheVideo(page, QStringLiteral("Which title is it?")).isEmpty());
    UploadListModel *rows = page.Rows();
    QTRY_COMPARE_WITH_TIMEOUT(rows->Count(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(0).iStatus, qint64(UploadListModel::kWaiting), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page.tmrProcessGetInfo()->isActive(), kWaitMs);
    page.lbxFileDrop()->SetListIndex(0);

    // Ids that other rows queued and the page's pass has not sent yet.
    QStringList waiting;
    for (int i = 0; i < 2 * cntUpload::kMetaLimit; ++i) {
      waiting << QStringLiteral("20000%1").arg(i, 2, 10, QLatin1Char('0'));
      page.dicMetaRequestsQ.insert(waiting.constLast(), false);
    }
    cntUploadDetails *details = page.cntDetails();
    details->txtIMDbSearch()->setFocus();
    QTest::keyClicks(details->txtIMDbSearch(), QStringLiteral("The Matr"));
    QTRY_COMPARE_WITH_TIMEOUT(details->SuggestionRows()->Count(), 1, kWaitMs);
    for (const QString &id : std::as_const(waiting))
      QVERIFY2(page.dicMetaRequestsQ.value(id), qPrintable(id));
    QVERIFY(page.dicMetaRequestsQ.value(QStringLiteral("0133093")));
    QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        QStringList asked;
        for (const QStringList &args : QuorosFixture::RequestsOf("meta", m_kit.quoros->Requests()))
          asked << args.value(args.indexOf(QStringLiteral("-i")) + 1);
        for (const QString &id : std::as_const(waiting))
          if (!asked.contains(id))
            return false;
        return true;
      }(),
      kWaitMs);
  }

  void theRoad()
  {
    QVERIFY(UploadServiceKit::SignOn());
    const QString subtitle = m_kit.harness.path(QStringLiteral("drop/Garden.Party.srt"));
    m_kit.harness.writeFile(subtitle, QuorosHarness::srt({QStringLiteral("Nobody has uploaded this one yet.")}).toUtf8());

    cntUpload page;
    page.resize(1100, 640);
    page.show();
    cntUploadDetails *details = page.cntDetails();
    page.lbxFileDrop_DropObject({subtitle});
    UploadListModel *rows = page.Rows();
    QTRY_COMPARE_WITH_TIMEOUT(rows->Count(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(0).iStatus, qint64(UploadListModel::kNeedsVideo), kWaitMs);
    page.lbxFileDrop()->SetListIndex(0);

    // It needs a video: the red mark, "Select...", no approval yet.
    QVERIFY(details->isVisibleTo(&page));
    QVERIFY(details->bVideoAtt);
    QCOMPARE(details->btnSelectVideo()->text(), QStringLiteral("Select..."));
    QCOMPARE(details->lblVideo()->kxText(), QStringLiteral("Select the Video for Subtitle File"));
    QVERIFY(page.cbApprove()->isHidden());
    Shot(page, "needs-video");

    // The dialog opens in the subtitle's folder; the video chosen is checked.
    QString folder;
    details->fnChooseVideo = [&](const QString &f, const QString &, const QString &) {
      folder = f;
      return m_video;
    };
    details->btnSelectVideo()->click();
    QCOMPARE(folder, QFileInfo(subtitle).absolutePath());
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(0).iStatus, qint64(UploadListModel::kWaiting), kWaitMs);
    const QStringList tryUpload = QuorosFixture::RequestsOf("tryupload", m_kit.quoros->Requests()).constLast();
    QCOMPARE(tryUpload.mid(0, 3), (QStringList{"tryupload", m_video, subtitle}));
    page.lbxFileDrop()->setFocus();
    page.UpdMetaData();
    QVERIFY(!details->bVideoAtt);
    QVERIFY(details->txtIMDb()->isVisibleTo(details));
    QVERIFY(details->txtIMDb()->isEnabled());
    QCOMPARE(details->lblVideo()->kxText(), QStringLiteral("Unknown.Clip.mkv"));
    QCOMPARE(details->lblVideoDuration()->text(), QStringLiteral("90:23 min"));
    QCOMPARE(details->lblVideoRes()->text(), QStringLiteral("1280x720 (HD)"));
    QVERIFY(!page.cbApprove()->isHidden());
    // A screen reader hears the file names the links show, and presses them.
    QAccessibleInterface *video = QAccessible::queryAccessibleInterface(details->lblVideo());
    QCOMPARE(video->text(QAccessible::Name), QStringLiteral("Unknown.Clip.mkv"));
    QVERIFY(video->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QAccessibleInterface *sub = QAccessible::queryAccessibleInterface(details->lblSubtitle());
    QCOMPARE(sub->text(QAccessible::Name), QStringLiteral("Garden.Party.srt"));
    auto apps = std::make_unique<DefaultApplicationFake>();
    apps->programs.insert(subtitle, QStringLiteral("/usr/bin/editor"));
    Platform::setDefaultApplication(std::move(apps));
    QStringList files;
    DesktopOpen::fnOpenFile = [&files](const QString &path, bool) { files << path; };
    sub->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE_WITH_TIMEOUT(files, QStringList{subtitle}, kWaitMs);
    DesktopOpen::fnOpenFile = nullptr;

    // A typed title suggests its id; the title's metadata and poster follow.
    details->txtIMDbSearch()->setFocus();
    details->txtIMDbSearch()->setText(QStringLiteral("The Matr"));
    QTRY_COMPARE_WITH_TIMEOUT(details->SuggestionRows()->Count(), 1, kWaitMs);
    QCOMPARE(details->SuggestionRows()->Row(0).sTitle, QStringLiteral("The Matrix"));
    QCOMPARE(details->txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(rows->Row(0).oItem->sImdb, QStringLiteral("0133093"));
    QTRY_COMPARE_WITH_TIMEOUT(page.lblMetaData1()->kxText(), QStringLiteral("The Matrix"), kWaitMs);
    QCOMPARE(QAccessible::queryAccessibleInterface(page.lblMetaData1())->text(QAccessible::Name),
             QStringLiteral("The Matrix"));
    QTRY_VERIFY_WITH_TIMEOUT(page.bCoverShown, kWaitMs);
    QVERIFY(details->lbxIMDbSearch()->isVisibleTo(&page));
    Shot(page, "suggestions");
    // A click below the one title is no click on a title: the list keeps it
    // and the focus, and stays open.
    ListBox *list = details->lbxIMDbSearch();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
    QCOMPARE(page.window()->focusWidget(), list);
    QCOMPARE(list->ListIndex(), 0);
    QSignalSpy tick(details->tmrHideLbxImdbSearch(), &QTimer::timeout);
    QVERIFY(tick.wait(kWaitMs));
    QVERIFY(list->isVisibleTo(&page));
    QCOMPARE(details->txtIMDb()->text(), QStringLiteral("0133093"));

    // Language, flag and comment, then the approval turns the pane read-only.
    page.lbxFileDrop()->setFocus();
    details->popLang()->setCurrentIndex(details->popLang()->findData(QStringLiteral("fre")));
    details->cbHI()->click();
    const QString comment = (QStringLiteral("-\"synced\" by hand $(touch /tmp/x) --hearingimp ") + QString(254, 'x'))
                              .left(254);
    details->txtComment()->setText(comment);
    QCOMPARE(details->txtComment()->text(), comment);
    page.cbApprove()->click();
    QCOMPARE(rows->Row(0).iStatus, qint64(UploadListModel::kApproved));
    QVERIFY(!details->isEnabled());
    QCOMPARE(details->lblSubLanguage()->text(), QStringLiteral("French"));
    QCOMPARE(details->lblHi()->text(), QStringLiteral("Yes"));
    Shot(page, "approved");

    // Return on the approval box presses the page's default button; the
    // upload carries them, the comment as one argument.
    page.cbApprove()->setFocus();
    QTest::keyClick(page.cbApprove(), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(0).iStatus, qint64(UploadListModel::kUploaded), kWaitMs);
    const QStringList upload = QuorosFixture::RequestsOf("upload", m_kit.quoros->Requests()).value(0);
    QCOMPARE(upload.mid(0, 5), (QStringList{"upload", m_video, subtitle, "-i", "0133093"}));
    QCOMPARE(upload.value(upload.indexOf(QStringLiteral("-l")) + 1), QStringLiteral("fre"));
    QCOMPARE(upload.value(upload.indexOf(QStringLiteral("-c")) + 1), comment);
    QCOMPARE(upload.count(QStringLiteral("--hearingimp")), 1);

    // The uploaded subtitle's page: copied, then opened.
    page.UpdMetaData();
    cntUploadExists *exists = page.cntExists();
    QVERIFY(exists->isVisibleTo(&page));
    QVERIFY(details->isHidden());
    const QString address = exists->txtSubUrl()->text();
    QVERIFY(address.startsWith(QLatin1String("https://subs.test/en/subtitles/")));
    exists->btnCopyURL()->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), address);
    QCOMPARE(KxMouseTip::tipText(), QStringLiteral("URL Copied to Clipboard"));
    Shot(page, "uploaded");
    exists->btnLaunchURL()->click();
    QCOMPARE(m_kit.opened->opened.size(), 1);
    QCOMPARE(m_kit.opened->opened.constLast().toString(), address);
    KxMouseTip::Hide();
  }
};

QUOR_TEST_MAIN(tst_UploadDetailsRoad)
#include "tst_UploadDetailsRoad.moc"
