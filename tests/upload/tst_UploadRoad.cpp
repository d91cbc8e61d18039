// The Upload page end to end against the stand-in service helper (its
// argument vectors recorded) and a local poster server: a dropped folder
// becomes three rows (a subtitle with its video, one without, one the
// service has; a hidden one is passed over); the first waits for approval
// with its title, metadata and poster, is approved and uploaded, and its
// page opens from the status strip; Clean Up; the same subtitle dropped
// again is found on the service; Ctrl+S hands it to the Sync page; without
// an account the upload ends with the stand-in's reason. Each answer goes
// to the debug log once, also one for a row removed or reloaded meanwhile.
//
// With QUOR_SHOT_DIR set, the page is saved there as a picture (run under
// xvfb-run with QT_QPA_PLATFORM=xcb to look at it).
#include "common/RecordingPageHost.h"
#include "common/DebugLogEntries.h"
#include "common/FakeFeaturePanel.h"
#include "common/TestMain.h"
#include "common/UploadServiceKit.h"

#include "upload/UploadListModel.h"
#include "upload/cntUpload.h"

#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "helpers/DebugLog.h"
#include "i18n/LangCatalogue.h"
#include "pages/PanelRegistry.h"
#include "platform/DesktopServices.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "title/clsMyGetHttpArt.h"

#include <QScopeGuard>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>

namespace {

using TestSupport::kWaitMs;
const QString kKnownText = QuorosHarness::srt({QStringLiteral("We have been here before, and we know it.")});

} // namespace

class tst_UploadRoad : public QObject
{
  Q_OBJECT

  UploadServiceKit m_kit;
  QuorosHarness::Fixture &m_harness = m_kit.harness;
  QString m_video;

  QString Subtitle(const QString &name, const QString &text)
  {
    const QString path = m_harness.path(QStringLiteral("drop/") + name);
    m_harness.writeFile(path, text.toUtf8());
    return path;
  }

  static void Shot(QWidget &page, const QString &name) { UploadServiceKit::Shot(page, QStringLiteral("upload-") + name); }

private slots:
  void initTestCase()
  {
    QVERIFY(m_kit.Start());
    m_video = m_harness.makeVideo(QStringLiteral("drop/Title.Year.mkv"));
    const QString hash = QuorosHarness::movieHash(m_video);
    const QJsonObject video{{"hash", hash}, {"imdb", "0133093"}, {"fps", "23.976"}, {"durationMs", 8160000},
                            {"width", 1920}, {"height", 1080}};
    m_kit.UseCatalogue(QJsonObject{
      {"site", "https://subs.test"},
      {"accounts", QJsonArray{UploadServiceKit::Account()}},
      {"titles", QJsonArray{m_kit.MatrixWithPoster(QColor(20, 90, 40))}},
      {"videos", QJsonArray{video}},
      {"subtitles", QJsonArray{QuorosHarness::subtitle("801", "0133093", "eng", {hash}, kKnownText)}}});
  }

  void cleanupTestCase() { m_kit.quoros.reset(); }

  void theRoad()
  {
    QVERIFY(UploadServiceKit::SignOn());
    const QString title = Subtitle(QStringLiteral("Title.Year.en.srt"),
                                   QuorosHarness::srt({QStringLiteral("Follow the white rabbit, friend.")}));
    const QString lone = Subtitle(QStringLiteral("Lone \"Subtitle\" $(x).srt"),
                                  QuorosHarness::srt({QStringLiteral("Nobody has seen this one yet.")}));
    const QString known = Subtitle(QStringLiteral("Known.srt"), kKnownText);
    Subtitle(QStringLiteral(".hidden.srt"), kKnownText);

    cntUpload page;
    RecordingPageHost host;
    host.shown = PageId::Upload;
    page.AttachHost(&host);
    page.resize(1100, 640);
    page.show();
    page.lbxFileDrop_DropObject({m_harness.path(QStringLiteral("drop"))});
    QTRY_COMPARE_WITH_TIMEOUT(page.Rows()->Heading(0), QStringLiteral("Subtitle Files (3)"), kWaitMs);
    UploadListModel *rows = page.Rows();
    QCOMPARE(rows->Row(0).sPath, known);
    QCOMPARE(rows->Row(1).sPath, lone);
    QCOMPARE(rows->Row(2).sPath, title);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(2).iStatus, qint64(UploadListModel::kWaitingImdb), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(1).iStatus, qint64(UploadListModel::kNeedsVideo), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(0).iStatus, qint64(UploadListModel::kExists), kWaitMs);
    QCOMPARE(page.StatsLabel("lblTotalNewFiles")->text(), QStringLiteral("2"));
    QCOMPARE(page.StatsLabel("lblTotalMissingVideos")->text(), QStringLiteral("1"));
    QCOMPARE(page.StatsLabel("lblTotalWaitingApproval")->text(), QStringLiteral("1"));
    QCOMPARE(page.StatsLabel("lblAlreadyExists")->text(), QStringLiteral("1"));

    // "tryupload" with the video found by the second name; "chksubhash" for
    // the others; the account goes with each.
    const QList<QStringList> all = m_kit.quoros->Requests();
    const QStringList tryUpload = QuorosFixture::RequestsOf("tryupload", all).value(0);
    QCOMPARE(tryUpload.mid(0, 3), (QStringList{"tryupload", m_video, title}));
    QCOMPARE(tryUpload.mid(tryUpload.size() - 4), (QStringList{"-u", "alice", "-p", Globals::sGlbVcPassword}));
    QCOMPARE(QuorosFixture::RequestsOf("chksubhash", all).size(), 2);

    // The first waits for approval with its title, metadata and poster.
    page.lbxFileDrop()->SetListIndex(2);
    QTRY_COMPARE_WITH_TIMEOUT(page.lblMetaData1()->kxText(), QStringLiteral("The Matrix"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(page.bCoverShown, kWaitMs);
    QCOMPARE(page.lblMetaData2()->kxText(), QStringLiteral("1999"));
    QVERIFY(page.txtMetaData()->toPlainText().contains(QLatin1String("A hacker learns the truth.")));
    QVERIFY(!page.cbApprove()->isHidden());
    QVERIFY(!page.btnUpload()->isEnabled());
    Shot(page, "waiting");

    page.cbApprove()->click();
    QCOMPARE(rows->Row(2).iStatus, qint64(UploadListModel::kApproved));
    QVERIFY(page.btnUpload()->isEnabled());
    page.btnUpload()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(2).iStatus, qint64(UploadListModel::kUploaded), kWaitMs);
    const QStringList upload = QuorosFixture::RequestsOf("upload", m_kit.quoros->Requests()).value(0);
    QCOMPARE(upload.mid(0, 5), (QStringList{"upload", m_video, title, "-i", "0133093"}));
    QVERIFY(!upload.contains(QStringLiteral("-t")));
    QCOMPARE(page.StatsLabel("lblUploaded")->text(), QStringLiteral("1"));
    QCOMPARE(page.StatsLabel("lblUploadedTotal")->text(), QStringLiteral("4"));
    page.cvsStatus_MouseDown(QPoint(5, 5));
    QCOMPARE(m_kit.opened->opened.size(), 1);
    QVERIFY(m_kit.opened->opened.first().toString().startsWith(QLatin1String("https://subs.test/en/subtitles/")));
    QTRY_VERIFY_WITH_TIMEOUT(!page.tmrProcessUploads()->isActive(), kWaitMs);

    // Clean Up leaves the lone subtitle; the uploaded one comes back known.
    page.CleanUpList();
    QCOMPARE(rows->Count(), 1);
    page.lbxFileDrop_DropObject({title});
    QCOMPARE(rows->Count(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(1).iStatus, qint64(UploadListModel::kExistsTried), kWaitMs);

    // Ctrl+S hands the selected subtitle to the Sync page and shows it.
    FakeFeaturePanel sync(PanelRegistry::kSync, nullptr);
    host.pages.insert(PanelRegistry::kSync, &sync);
    page.lbxFileDrop()->SetListIndex(1);
    QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13"));
    QVERIFY(page.lbxFileDrop_KeyDown(&ctrlS));
    QCOMPARE(host.handedOver, QStringList{QStringLiteral("2:") + title});
    QCOMPARE(host.shown, std::optional<PageId>(PageId::Sync));

    // Without an account the upload ends with the stand-in's reason.
    Globals::sGlbVcUsername.clear();
    Globals::sGlbVcPassword.clear();
    const QString second = Subtitle(QStringLiteral("Title.Year.de.srt"),
                                    QuorosHarness::srt({QStringLiteral("Folge dem weissen Kaninchen, mein Freund.")}));
    page.lbxFileDrop_DropObject({second});
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(2).iStatus, qint64(UploadListModel::kWaitingImdb), kWaitMs);
    page.lbxFileDrop()->SetListIndex(2);
    page.ToggleApproved();
    QCOMPARE(rows->Row(2).iStatus, qint64(UploadListModel::kApproved));
    page.btnUpload()->click();
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(2).iStatus, qint64(UploadListModel::kError), kWaitMs);
    QCOMPARE(rows->Row(2).sStatusText, QStringLiteral("Uploading needs a signed-in account"));
    Shot(page, "error");
  }

  void awkwardPathsAreAnswered_data()
  {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("form");  // how the helper writes what a field cannot hold; empty: ours
    const QStringList forms{QString(), QStringLiteral("spaced"), QStringLiteral("dropped")};
    for (const QString &form : forms) {
      const QString name = form.isEmpty() ? QStringLiteral("blanked") : form;
      QTest::addRow("delimiter, %s", qPrintable(name)) << QStringLiteral("odd {|} folder ") + name << form;
      QTest::addRow("line feed, %s", qPrintable(name)) << QStringLiteral("line\nfeed ") + name << form;
      QTest::addRow("CR LF, %s", qPrintable(name)) << QStringLiteral("carriage\r\nreturn ") + name << form;
    }
  }
  // A helper writes a line end or the delimiter in a path as it chooses
  // (ours as a blank, others spaced out or dropped): the row of a subtitle
  // whose path holds one still takes its answers.
  void awkwardPathsAreAnswered()
  {
    QFETCH(QString, folder);
    QFETCH(QString, form);
    qputenv("QUOROS_FIELD_FORM", form.toUtf8());
    auto ours = qScopeGuard([] { qunsetenv("QUOROS_FIELD_FORM"); });
    QVERIFY(UploadServiceKit::SignOn());
    m_harness.makeVideo(folder + QStringLiteral("/Title.Year.mkv"));
    const QString named = m_harness.path(folder + QStringLiteral("/Title.Year.en.srt"));
    const QString lone = m_harness.path(folder + QStringLiteral("/Lone.srt"));
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    m_harness.writeFile(named, QuorosHarness::srt({QStringLiteral("Odd paths, ") + tag}).toUtf8());
    m_harness.writeFile(lone, QuorosHarness::srt({QStringLiteral("Alone in an odd path, ") + tag}).toUtf8());
    cntUpload page;
    page.lbxFileDrop_DropObject({named, lone});
    UploadListModel *rows = page.Rows();
    QTRY_COMPARE_WITH_TIMEOUT(rows->Count(), 2, kWaitMs);
    QCOMPARE(rows->Row(0).sPath, named);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(0).iStatus, qint64(UploadListModel::kWaitingImdb), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(rows->Row(1).iStatus, qint64(UploadListModel::kNeedsVideo), kWaitMs);
  }

  void answerIsLoggedOnce_data()
  {
    QTest::addColumn<int>("key");  // pressed on the row while its check is held; 0: none
    QTest::newRow("answered") << 0;
    QTest::newRow("Delete removes the row") << int(Qt::Key_Delete);
    QTest::newRow("Return reloads the row") << int(Qt::Key_Return);
  }
  // Each answer goes to the debug log once, as its helper ends: also the
  // answer of a row removed or reloaded while its check ran.
  void answerIsLoggedOnce()
  {
    QFETCH(int, key);
    QVERIFY(UploadServiceKit::SignOn());
    DebugLog::Clear();
    DebugLog::SetOn(true);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QString release = m_harness.path(QStringLiteral("release ") + tag);
    qputenv("QUOROS_HOLD_CHKSUBHASH", release.toUtf8());
    const auto off = qScopeGuard([] {
      qunsetenv("QUOROS_HOLD_CHKSUBHASH");
      DebugLog::SetOn(false);
      DebugLog::Clear();
    });
    const QString sub = m_harness.path(QStringLiteral("held/") + tag + QStringLiteral(".srt"));
    m_harness.writeFile(sub, QuorosHarness::srt({QStringLiteral("Held back, ") + tag}).toUtf8());

    cntUpload page;
    page.resize(1100, 640);
    page.show();
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    page.lbxFileDrop_DropObject({sub});
    const auto checkPid = [] {
      return DebugLogEntries::RequestPid(DebugLog::Text(), QStringLiteral("quoros"), QStringLiteral("chksubhash"));
    };
    QTRY_VERIFY_WITH_TIMEOUT(checkPid() != 0, kWaitMs);
    const qint64 pid = checkPid();
    UploadListModel *rows = page.Rows();
    if (key != 0) {
      ListBox *list = page.lbxFileDrop();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
      list->setFocus();
      QTRY_VERIFY_WITH_TIMEOUT(list->hasFocus() && list->ListIndex() == 0, kWaitMs);
      QTest::keyClick(list, Qt::Key(key));
      QCOMPARE(rows->Count(), key == Qt::Key_Delete ? 0 : 1);
    }
    m_harness.writeFile(release, "go");
    if (key != Qt::Key_Delete)
      QTRY_COMPARE_WITH_TIMEOUT(rows->Row(0).iStatus, qint64(UploadListModel::kNeedsVideo), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(page.RunningHelpers(), 0, kWaitMs);

    const QString log = DebugLog::Text();
    const std::optional<QString> entry = DebugLogEntries::AnswerOf(log, pid);
    QVERIFY2(entry, qPrintable(log));
    QVERIFY2(entry->startsWith(QLatin1String("chksubhash")) && entry->contains(sub), qPrintable(*entry));
    const QString head = QLatin1String(DebugLog::kRule) + QLatin1Char('\n') + QString::number(pid) + QLatin1String(":\n");
    QCOMPARE(log.count(head), 1);
  }
};

QUOR_TEST_MAIN(tst_UploadRoad)
#include "tst_UploadRoad.moc"
