// The Upload page's two detail panes against the fake launcher and the
// recording desktop: the refresh over the item states, switching between
// items with and without an id or a language, the edits written into the
// item, the IMDb id field and its metadata request, the title suggestions
// taken over, the video dialog, and the existing-subtitle pane's Copy URL
// and Open Page.
#include "common/ContextualPresses.h"
#include "common/CoverArtTestKit.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "mock/DesktopOpenRecorder.h"
#include "mock/FakeHelperLauncher.h"

#include "upload/UploadListModel.h"
#include "upload/cntUpload.h"
#include "upload/cntUploadDetails.h"
#include "upload/cntUploadExists.h"

#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "title/SuggestionListModel.h"
#include "i18n/LangCatalogue.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/records/structMetaData.h"
#include "services/WebHosts.h"
#include "title/clsMyGetHttpArt.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QClipboard>
#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

const QByteArray kTwoTitles =
  R"(s({"d":[{"l":"The Matrix","id":"tt0133093","q":"feature"},{"l":"Matrix TV","id":"tt12345678","q":"TV Series"},)"
  R"({"l":"A person","id":"nm0000206","q":"feature"}]}))";

} // namespace

class tst_UploadDetailsPane : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  DesktopOpenRecorder m_desktop;
  FakeHelperLauncher *m_launcher = nullptr;
  std::unique_ptr<cntUpload> m_page;

  QString File(const QString &name)
  {
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
      f.write("1\n00:00:01,000 --> 00:00:02,000\nHello.\n");
    return path;
  }

  // A row whose item is in that state, with a video from state 30 on.
  std::shared_ptr<structUpload> Item(const QString &name, qint64 status)
  {
    auto item = std::make_shared<structUpload>();
    item->fiSubFilename = File(name + QStringLiteral(".srt"));
    if (status >= UploadListModel::kTrying)
      item->fiMovieFilename = File(name + QStringLiteral(".mkv"));
    item->iStatus = status;
    item->sSubLang = QStringLiteral("eng");
    const int row = m_page->Rows()->Append(item->fiSubFilename);
    m_page->Rows()->SetItem(row, item);
    m_page->Rows()->SetStatus(row, status);
    m_page->oUpload << item;
    return item;
  }

  void Select(const std::shared_ptr<structUpload> &item)
  {
    m_page->lbxFileDrop()->SetListIndex(m_page->Rows()->FindItem(item.get()));
  }

  cntUploadDetails *Details() const { return m_page->cntDetails(); }

  // Whether the attention mark shows its red disc.
  static bool Marked(Canvas *mark)
  {
    return mark->grab().toImage().pixelColor(mark->width() / 2, mark->height() / 2) == Globals::cGlbColorRed;
  }

private slots:
  void initTestCase()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    LangCatalogue::InitLanguages();
    m_desktop.Install();
  }

  void init()
  {
    Globals::sGlbDelimiter = QStringLiteral("{|}");
    Globals::bGlbVcConnected = true;
    Globals::dicGlbMetaData.clear();
    m_launcher = new FakeHelperLauncher;
    m_page = std::make_unique<cntUpload>(nullptr, std::unique_ptr<HelperLauncher>(m_launcher));
    m_page->resize(1100, 640);
    m_page->show();
    m_desktop.Clear();
  }

  void cleanup() { m_page.reset(); }

  void refresh_data()
  {
    QTest::addColumn<qint64>("status");
    QTest::addColumn<QString>("pane");      // "details", "exists" or none
    QTest::addColumn<QString>("approval");  // "", "shown", "checked"
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("idField");
    QTest::addColumn<QString>("video");     // the video's label
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("resolution");
    const QString select = QStringLiteral("Select...");
    const QString change = QStringLiteral("Change...");
    QTest::newRow("20") << qint64(20) << "details" << "" << true << false << "Select the Video for Subtitle File"
                        << select << "N/A" << "N/A";
    QTest::newRow("40") << qint64(40) << "details" << "shown" << true << false << "s40.mkv" << change << "90:23 min"
                        << "1280x720 (HD)";
    QTest::newRow("50") << qint64(50) << "details" << "shown" << true << true << "s50.mkv" << change << "90:23 min"
                        << "1280x720 (HD)";
    QTest::newRow("60") << qint64(60) << "details" << "checked" << false << false << "s60.mkv" << change
                        << "90:23 min" << "1280x720 (HD)";
    QTest::newRow("70") << qint64(70) << "exists" << "" << true << false << "s70.mkv" << change << "90:23 min"
                        << "1280x720 (HD)";
    QTest::newRow("98") << qint64(98) << "exists" << "" << true << false << "s98.mkv" << change << "90:23 min"
                        << "1280x720 (HD)";
    QTest::newRow("99") << qint64(99) << "exists" << "" << true << false << "s99.mkv" << change << "90:23 min"
                        << "1280x720 (HD)";
  }

  void refresh()
  {
    QFETCH(qint64, status);
    QFETCH(QString, pane);
    QFETCH(QString, approval);
    QFETCH(bool, editable);
    QFETCH(bool, idField);
    QFETCH(QString, video);
    QFETCH(QString, button);
    QFETCH(QString, duration);
    QFETCH(QString, resolution);
    const auto item = Item(QStringLiteral("s%1").arg(status), status);
    if (status >= UploadListModel::kTrying) {
      item->iMovieTimeMs = 5423000;
      item->iMovieWidth = 1280;
      item->iMovieHeight = 720;
      item->sImdb = item->sImdbOriginal = QStringLiteral("0133093");
      item->sResultUrl = QStringLiteral("https://subs.test/en/subtitles/5");
    }
    Select(item);
    cntUploadDetails *d = Details();
    QCOMPARE(d->isVisibleTo(m_page.get()), pane == QLatin1String("details"));
    QCOMPARE(m_page->cntExists()->isVisibleTo(m_page.get()), pane == QLatin1String("exists"));
    QCOMPARE(m_page->cbApprove()->isVisibleTo(m_page.get()), !approval.isEmpty());
    QCOMPARE(m_page->lblApproveTxt()->isVisibleTo(m_page.get()), !approval.isEmpty());
    QCOMPARE(m_page->cbApprove()->isChecked(), approval == QLatin1String("checked"));
    QCOMPARE(d->isEnabled(), editable);
    QCOMPARE(d->lblSubtitle()->kxText(), QStringLiteral("s%1.srt").arg(status));
    QVERIFY(d->lblSubtitle()->kxBold());
    QCOMPARE(d->lblVideo()->kxText(), video);
    QCOMPARE(d->btnSelectVideo()->text(), button);
    QCOMPARE(d->btnSelectVideo()->isVisibleTo(d), editable);
    QCOMPARE(d->bVideoAtt, status == 20);
    QCOMPARE(Marked(d->cvsAttVideo()), status == 20);
    QCOMPARE(d->lblVideoDuration()->text(), duration);
    QCOMPARE(d->lblVideoRes()->text(), resolution);
    QCOMPARE(d->txtIMDb()->isVisibleTo(d), idField);
    QCOMPARE(d->txtIMDbSearch()->isVisibleTo(d), idField);
    QCOMPARE(d->txtIMDb()->isEnabled(), idField);
    QCOMPARE(d->lblIMDb()->isVisibleTo(d), !idField);
    const QString id = status == 20 ? QStringLiteral("N/A") : QStringLiteral("0133093");
    QCOMPARE(idField ? d->txtIMDb()->text() : d->lblIMDb()->kxText(), id);
    QCOMPARE(d->lblIMDb()->kxBold(), !idField && status != 20);
    // Read-only values take the editors' places for an approved item.
    QCOMPARE(d->popLang()->isVisibleTo(d), editable);
    QCOMPARE(d->lblSubLanguage()->isVisibleTo(d), !editable);
    if (!editable) {
      QCOMPARE(d->lblSubLanguage()->text(), QStringLiteral("English"));
      QCOMPARE(d->lblHi()->text(), QStringLiteral("No"));
      QCOMPARE(d->lblComment()->text(), QStringLiteral("N/A"));
      QCOMPARE(d->lblVideo()->width(), d->lblSubtitle()->width());
    }
    if (pane == QLatin1String("exists"))
      QCOMPARE(m_page->cntExists()->txtSubUrl()->text(), item->sResultUrl);
    // A second refresh with nothing changed leaves the item as it was.
    const structUpload before = *item;
    m_page->UpdMetaData();
    QCOMPARE(item->sImdb, before.sImdb);
    QCOMPARE(item->sSubLang, before.sSubLang);
    QCOMPARE(item->bApproved, before.bApproved);
    QCOMPARE(item->iStatus, before.iStatus);
  }

  // One item's values never reach another: the id field of an item in
  // state 50 does not pass its id on, and an item without a language shows
  // none chosen (and the mark).
  void switchingItems()
  {
    const auto withAll = Item(QStringLiteral("with"), UploadListModel::kWaiting);
    withAll->sImdb = withAll->sImdbOriginal = QStringLiteral("0133093");
    withAll->sSubLang = QStringLiteral("ger");
    withAll->sUserComment = QStringLiteral("synced");
    const auto without = Item(QStringLiteral("without"), UploadListModel::kWaiting);
    without->sSubLang.clear();
    cntUploadDetails *d = Details();
    Select(withAll);
    QCOMPARE(d->txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(d->popLang()->currentData().toString(), QStringLiteral("ger"));
    QVERIFY(!Marked(d->cvsAttLang()));
    QVERIFY(!Marked(d->cvsAttIMDb()));
    Select(without);
    QCOMPARE(d->txtIMDb()->text(), QString());
    QCOMPARE(d->popLang()->currentIndex(), -1);
    QVERIFY(Marked(d->cvsAttLang()));
    QVERIFY(Marked(d->cvsAttIMDb()));
    QCOMPARE(d->txtComment()->text(), QString());
    QCOMPARE(without->sImdb, QString());
    QCOMPARE(without->sSubLang, QString());
    QCOMPARE(without->sUserComment, QString());
    QVERIFY(!m_page->dicIMDbIndex.contains(without->fiSubFilename));
    Select(withAll);
    QCOMPARE(withAll->sImdb, QStringLiteral("0133093"));
    QCOMPARE(withAll->sSubLang, QStringLiteral("ger"));
    QCOMPARE(withAll->sUserComment, QStringLiteral("synced"));
  }

  // A comment pasted into the field keeps what fits of it, cut at the
  // field's limit of 254 characters, and goes into the item.
  void commentPasteKeepsWhatFits()
  {
    const auto item = Item(QStringLiteral("edit"), UploadListModel::kWaitingImdb);
    Select(item);
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    QLineEdit *comment = Details()->txtComment();
    comment->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(comment->hasFocus(), TestSupport::kWaitMs);
    QTest::keyClicks(comment, QStringLiteral("[]"));
    QTest::keyClick(comment, Qt::Key_Left);
    const QString pasted = QStringLiteral("synced to the release ").repeated(12);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(comment, Qt::Key_V, Qt::ControlModifier);
    const QString kept = QStringLiteral("[") + pasted.left(252) + QStringLiteral("]");
    QTRY_COMPARE_WITH_TIMEOUT(comment->text(), kept, TestSupport::kWaitMs);
    QCOMPARE(item->sUserComment, kept);
  }

  void pastesIntoTheFields_data()
  {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("kept");
    QTest::newRow("IMDb id, too long") << "txtIMDb" << "0133093456789" << "01330934";
    QTest::newRow("comment, two lines") << "txtComment" << "Synced to the release\r\nby hand\r\n"
                                        << "Synced to the release by hand";
  }

  // A paste into the IMDb id field keeps what fits of it, as in every
  // other field; pasted lines go on the field's one line, also into the
  // item.
  void pastesIntoTheFields()
  {
    QFETCH(QString, field);
    QFETCH(QString, clipboard);
    QFETCH(QString, kept);
    // The id is open to edits while the row waits for the service.
    const auto item = Item(QStringLiteral("edit"), UploadListModel::kWaiting);
    Select(item);
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    auto *edit = Details()->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), TestSupport::kWaitMs);
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(edit->text(), kept, TestSupport::kWaitMs);
    if (edit == Details()->txtComment())
      QCOMPARE(item->sUserComment, kept);
  }

  // The language, the flag and the comment go into the item at once; once
  // approved, the pane shows them read-only.
  void editsThenApproval()
  {
    const auto item = Item(QStringLiteral("edit"), UploadListModel::kWaitingImdb);
    item->sImdb = item->sImdbOriginal = QStringLiteral("0133093");
    Select(item);
    cntUploadDetails *d = Details();
    d->popLang()->setCurrentIndex(d->popLang()->findData(QStringLiteral("ger")));
    QCOMPARE(item->sSubLang, QStringLiteral("ger"));
    d->cbHI()->click();
    QVERIFY(item->bHI);
    QVERIFY(d->cbHI()->isChecked());
    const QString comment = QStringLiteral("-c \"quoted\" $(rm -rf x) --hearingimp");
    d->txtComment()->setText(comment);
    QCOMPARE(item->sUserComment, comment);
    QCOMPARE(item->iStatus, qint64(UploadListModel::kWaitingImdb));
    m_page->cbApprove()->click();
    QCOMPARE(item->iStatus, qint64(UploadListModel::kApproved));
    QVERIFY(!d->isEnabled());
    QCOMPARE(d->lblSubLanguage()->text(), QStringLiteral("German"));
    QCOMPARE(d->lblHi()->text(), QStringLiteral("Yes"));
    QCOMPARE(d->lblComment()->text(), comment);
  }

  // Typing an id stores it (an 8-digit one with a leading zero in its
  // 7-digit form), queues its metadata and starts the request at once, also
  // while the page's other metadata requests fill its limit; emptying the
  // field puts the reported id back.
  void imdbField()
  {
    const auto item = Item(QStringLiteral("id"), UploadListModel::kWaiting);
    item->sImdb = item->sImdbOriginal = QStringLiteral("0000000");
    for (int i = 0; i < cntUpload::kMetaLimit; ++i) {
      m_page->dicMetaRequestsQ.insert(QStringLiteral("100000%1").arg(i), false);
      m_page->ProcFileDrop();
    }
    QCOMPARE(m_page->MetaJobs()->Running(), cntUpload::kMetaLimit);
    Select(item);
    QLineEdit *field = Details()->txtIMDb();
    field->setText(QStringLiteral("013309"));
    QCOMPARE(item->sImdb, QStringLiteral("013309"));
    QCOMPARE(m_page->dicMetaRequestsQ.size(), cntUpload::kMetaLimit);
    field->setText(QStringLiteral("01234567"));
    QCOMPARE(item->sImdb, QStringLiteral("1234567"));
    QCOMPARE(m_page->dicIMDbIndex.value(item->fiSubFilename), QStringLiteral("1234567"));
    QCOMPARE(m_page->dicMetaRequestsQ.value(QStringLiteral("1234567"), false), true);
    QVERIFY(m_launcher->RunWith(QStringLiteral("1234567")) != 0);
    QCOMPARE(m_launcher->Runs().last().oArgs.value(0), QStringLiteral("meta"));
    QCOMPARE(m_page->MetaJobs()->Running(), cntUpload::kMetaLimit + 1);
    field->clear();
    QCOMPARE(field->text(), QStringLiteral("0000000"));
    QCOMPARE(item->sImdb, QStringLiteral("0000000"));
    // The id of an item not in state 50 cannot be changed from the field.
    const auto found = Item(QStringLiteral("found"), UploadListModel::kWaitingImdb);
    found->sImdb = QStringLiteral("0133093");
    Select(found);
    field->setText(QStringLiteral("7654321"));
    QCOMPARE(found->sImdb, QStringLiteral("0133093"));
  }

  // The suggestions of the typed title: the first one's id in the field and
  // the item, the others' metadata asked for; no key left puts the reported
  // id back.
  void suggestions()
  {
    const auto item = Item(QStringLiteral("sugg"), UploadListModel::kWaiting);
    item->sImdbOriginal = QStringLiteral("0000000");
    Select(item);
    cntUploadDetails *d = Details();
    QList<QUrl> sent;
    d->SuggestClient()->fnSend = [&sent](quint64, const QUrl &url) { sent << url; };
    // Typed in the search field: the focus is there (when the window has it).
    d->txtIMDbSearch()->setFocus();
    d->txtIMDbSearch()->setText(QStringLiteral("The Matrix"));
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().path(), QStringLiteral("/suggests/t/thematrix.json"));
    d->SuggestClient()->Receive(1, sent.first(), 200, kTwoTitles);
    QCOMPARE(d->SuggestionRows()->Count(), 2);
    QVERIFY(d->lbxIMDbSearch()->isVisibleTo(m_page.get()));
    // Under the search field, as wide as it, down to the pane's bottom
    // edge, without a border: at the pane's design size 302, 138, 226 x 44.
    ListBox *list = d->lbxIMDbSearch();
    d->resize(534, d->height());
    QTRY_COMPARE_WITH_TIMEOUT(d->txtIMDbSearch()->width(), 226, TestSupport::kWaitMs);
    d->lbxIMDbSearch_Change();
    QCOMPARE(QRect(list->mapTo(d, QPoint(0, 0)), list->size()), QRect(302, 138, 226, d->height() - 138));
    QCOMPARE(d->height(), 182);
    QCOMPARE(list->frameShape(), QFrame::NoFrame);
    QCOMPARE(d->txtIMDb()->text(), QStringLiteral("0133093"));
    QCOMPARE(item->sImdb, QStringLiteral("0133093"));
    QVERIFY(m_page->dicMetaRequestsQ.contains(QStringLiteral("12345678")));
    QVERIFY(m_launcher->RunWith(QStringLiteral("0133093")) != 0);
    QVERIFY(m_launcher->RunWith(QStringLiteral("12345678")) != 0);
    d->lbxIMDbSearch()->SetListIndex(1);
    QCOMPARE(item->sImdb, QStringLiteral("12345678"));
    d->txtIMDbSearch()->setText(QStringLiteral("?!"));
    QCOMPARE(d->SuggestionRows()->Count(), 0);
    QVERIFY(!d->lbxIMDbSearch()->isVisibleTo(m_page.get()));
    QCOMPARE(item->sImdb, QStringLiteral("0000000"));
    QCOMPARE(sent.size(), 1);
  }

  // Both groups lie whole inside the pane, frames included.
  void groupsLieInsideThePane()
  {
    Select(Item(QStringLiteral("framed"), UploadListModel::kNeedsVideo));
    cntUploadDetails *d = Details();
    QVERIFY(d->isVisibleTo(m_page.get()));
    for (QWidget *group : {static_cast<QWidget *>(d->gbSubtitle()), static_cast<QWidget *>(d->gbVideo())})
      QVERIFY2(d->rect().contains(group->geometry()), qPrintable(group->objectName()));
  }

  // Titles asked for one item, answered once another is shown, fill no id:
  // neither the item shown nor the one they were asked for changes.
  void lateSuggestionsFillNoOtherItem()
  {
    const auto asked = Item(QStringLiteral("asked"), UploadListModel::kWaiting);
    const auto other = Item(QStringLiteral("other"), UploadListModel::kWaiting);
    other->sImdb = other->sImdbOriginal = QStringLiteral("0944947");
    Select(asked);
    cntUploadDetails *d = Details();
    QList<QUrl> sent;
    d->SuggestClient()->fnSend = [&sent](quint64, const QUrl &url) { sent << url; };
    d->txtIMDbSearch()->setText(QStringLiteral("The Matrix"));
    QCOMPARE(sent.size(), 1);
    Select(other);
    d->SuggestClient()->Receive(1, sent.first(), 200, kTwoTitles);
    QCOMPARE(other->sImdb, QStringLiteral("0944947"));
    QCOMPARE(asked->sImdb, QString());
    QCOMPARE(d->txtIMDb()->text(), QStringLiteral("0944947"));
    // The titles' metadata is still asked for.
    QVERIFY(m_launcher->RunWith(QStringLiteral("0133093")) != 0);
  }

  // A new selection forgets the id first reported for the item shown before.
  void selectionForgetsTheReportedId()
  {
    const auto shown = Item(QStringLiteral("reported"), UploadListModel::kWaiting);
    shown->sImdb = shown->sImdbOriginal = QStringLiteral("0133093");
    Select(shown);
    QCOMPARE(Details()->sImdbOriginal, QStringLiteral("0133093"));
    const int queued = m_page->Rows()->Append(File(QStringLiteral("queued.srt")));
    m_page->lbxFileDrop()->SetListIndex(queued);
    QCOMPARE(Details()->sImdbOriginal, QString());
  }

  // Without a poster the thumbnail offers nothing: no pointing hand, and a
  // click opens no page, even with the title's record known.
  void coverWithoutPosterOpensNothing()
  {
    const auto item = Item(QStringLiteral("noposter"), UploadListModel::kWaitingImdb);
    item->sImdb = QStringLiteral("0133093");
    m_page->dicIMDbIndex.insert(item->fiSubFilename, item->sImdb);
    auto meta = std::make_shared<structMetaData>();
    meta->sTitle = QStringLiteral("The Matrix");
    Globals::dicGlbMetaData.insert(item->sImdb, meta);
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    ListBox *list = m_page->lbxFileDrop();
    const int row = m_page->Rows()->FindItem(item.get());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    QCOMPARE(list->ListIndex(), row);
    QCOMPARE(m_page->lblMetaData1()->kxText(), QStringLiteral("The Matrix"));
    QVERIFY(!m_page->bCoverShown);
    Canvas *thumb = m_page->cvsCoverArtThumb();
    QVERIFY(thumb->isVisible());
    const QPointF at(60, 60);
    QEnterEvent enter(at, thumb->mapToGlobal(at), thumb->mapToGlobal(at));
    QCoreApplication::sendEvent(thumb, &enter);
    QTest::mouseMove(thumb, at.toPoint());
    QCOMPARE(thumb->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(thumb, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    QCOMPARE(thumb->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(m_desktop.opened.isEmpty());
  }

  // A poster that arrives while the pointer rests on the thumbnail shows its
  // badge under the pointing hand, and the thumbnail takes a click at once.
  // A screen reader's press, which has no pointer, is a plain click.
  void posterArrivingUnderAPointerAtRest()
  {
    LocalHttpServer server;
    QVERIFY(server.listen());
    server.route(QStringLiteral("/matrix.png"), CoverArtTestKit::imageAnswer(CoverArtTestKit::poster(Qt::darkGreen), 300));
    const auto item = Item(QStringLiteral("resting"), UploadListModel::kWaitingImdb);
    item->sImdb = QStringLiteral("0133093");
    m_page->dicIMDbIndex.insert(item->fiSubFilename, item->sImdb);
    auto meta = std::make_shared<structMetaData>();
    meta->sTitle = QStringLiteral("The Matrix");
    meta->sPosterUrl = server.url(QStringLiteral("/matrix.png")).toString();
    Globals::dicGlbMetaData.insert(item->sImdb, meta);
    Select(item);
    QVERIFY(!m_page->bCoverShown);
    Canvas *thumb = m_page->cvsCoverArtThumb();
    const QPointF rest(80, 120);
    QEnterEvent enter(rest, thumb->mapToGlobal(rest), thumb->mapToGlobal(rest));
    QCoreApplication::sendEvent(thumb, &enter);
    QCOMPARE(thumb->cursor().shape(), Qt::ArrowCursor);

    Globals::pGlbEye = QImage();
    QVERIFY(clsMyGetHttpArt::Send(meta->sPosterUrl));
    QTRY_VERIFY_WITH_TIMEOUT(m_page->bCoverShown, TestSupport::kWaitMs);
    QTRY_COMPARE(thumb->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!Globals::pGlbEye.isNull());  // the badge was painted
    const QString title = WebHosts::ImdbTitleAddress(item->sImdb).toString();
    QTest::mouseClick(thumb, Qt::LeftButton, Qt::NoModifier, rest.toPoint());
    QCOMPARE(m_desktop.opened, QStringList{title});

    // A contextual click opens the full-size poster. Pressed by a screen
    // reader afterwards, with the pointer gone, the thumbnail acts as a
    // plain click and opens the title's page.
    m_desktop.opened.clear();
    QTest::mouseClick(thumb, Qt::RightButton, Qt::NoModifier, rest.toPoint());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(thumb, &leave);
    QCOMPARE(thumb->cursor().shape(), Qt::ArrowCursor);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(thumb);
    QVERIFY(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE_WITH_TIMEOUT(m_desktop.opened.size(), 2, TestSupport::kWaitMs);
    QCOMPARE(m_desktop.opened, (QStringList{meta->sPosterUrl, title}));
    Globals::dicGlbCoverArt.clear();
  }

  // What a screen reader hears: the popup named "Language" with the chosen
  // language as its value, the video button by its caption, the statistics
  // by their numbers, labelled by their captions.
  void accessibleNames()
  {
    const auto item = Item(QStringLiteral("named"), UploadListModel::kNeedsVideo);
    Select(item);
    cntUploadDetails *d = Details();
    QAccessibleInterface *popup = QAccessible::queryAccessibleInterface(d->popLang());
    QVERIFY(popup);
    QCOMPARE(popup->text(QAccessible::Name), QStringLiteral("Language"));
    QCOMPARE(popup->text(QAccessible::Value), QStringLiteral("English - English"));
    QCOMPARE(popup->role(), QAccessible::ComboBox);
    QVERIFY(popup->actionInterface() && !popup->actionInterface()->actionNames().isEmpty());
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(d->btnSelectVideo());
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Select..."));
    item->fiMovieFilename = File(QStringLiteral("named.mkv"));
    m_page->UpdMetaData();
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Change..."));
    QAccessibleInterface *value = QAccessible::queryAccessibleInterface(m_page->StatsLabel("lblTotalMissingVideos"));
    QCOMPARE(value->text(QAccessible::Name), QStringLiteral("1"));
    const auto labels = value->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Missing Videos:"));
    // The first value keeps its tip but is not described by it.
    QLabel *newFiles = m_page->StatsLabel("lblTotalNewFiles");
    QCOMPARE(newFiles->toolTip(), QStringLiteral("88888"));
    QCOMPARE(QAccessible::queryAccessibleInterface(newFiles)->text(QAccessible::Description), Loc::kUpldNewSubtitles());
  }

  // The status strip is read as the state text it shows, following the
  // selected row's state; with no text shown it is "Status".
  void statusStripReadAsItsText()
  {
    const auto item = Item(QStringLiteral("strip"), UploadListModel::kWaiting);
    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(m_page->cvsStatus());
    QCOMPARE(strip->text(QAccessible::Name), Loc::kGenStatusShort());
    Select(item);
    const int row = m_page->Rows()->FindItem(item.get());
    QVERIFY(!m_page->Rows()->StatusTextAt(row).isEmpty());
    QCOMPARE(strip->text(QAccessible::Name), m_page->Rows()->StatusTextAt(row));
    QCOMPARE(strip->role(), QAccessible::Button);
    m_page->Rows()->SetStatus(row, UploadListModel::kApproved);
    QCOMPARE(strip->text(QAccessible::Name), m_page->Rows()->StatusTextAt(row));
  }

  void videoDialog_data()
  {
    QTest::addColumn<QString>("choice");  // "cancel", "video", "gone"
    QTest::newRow("cancelled") << "cancel";
    QTest::newRow("a video") << "video";
    QTest::newRow("the video deleted before the request") << "gone";
  }

  void videoDialog()
  {
    QFETCH(QString, choice);
    const auto item = Item(QStringLiteral("lone"), UploadListModel::kNeedsVideo);
    Select(item);
    cntUploadDetails *d = Details();
    const QString video = File(QStringLiteral("chosen.mkv"));
    if (choice == QLatin1String("gone"))
      QFile::remove(video);
    QString folder, prompt;
    d->fnChooseVideo = [&](const QString &f, const QString &, const QString &p) {
      folder = f;
      prompt = p;
      return choice == QLatin1String("cancel") ? QString() : video;
    };
    QVERIFY(d->btnSelectVideo()->isEnabled());
    d->btnSelectVideo()->click();
    QCOMPARE(folder, m_dir.path());
    QCOMPARE(prompt, QStringLiteral("Select the Video for Subtitle File: \"lone.srt\""));
    const bool sent = choice == QLatin1String("video");
    QCOMPARE(item->iStatus, qint64(sent ? UploadListModel::kTrying : UploadListModel::kNeedsVideo));
    QCOMPARE(m_page->Rows()->Row(0).iStatus, item->iStatus);
    QCOMPARE(item->fiMovieFilename, sent ? video : QString());
    const quint64 run = m_launcher->RunWith(QStringLiteral("tryupload"));
    QCOMPARE(run != 0, sent);
    if (sent)
      QCOMPARE(m_launcher->Runs().last().oArgs.mid(0, 3),
               (QStringList{QStringLiteral("tryupload"), video, item->fiSubFilename}));
  }

  void links()
  {
    const auto item = Item(QStringLiteral("linked"), UploadListModel::kWaitingImdb);
    item->sImdb = QStringLiteral("0133093");
    m_desktop.defaultApps->programs.insert(item->fiMovieFilename, QStringLiteral("/usr/bin/player"));
    Select(item);
    cntUploadDetails *d = Details();
    d->lblVideo_MouseDown();
    d->lblIMDb_MouseDown();
    QCOMPARE(m_desktop.opened.size(), 2);
    QVERIFY(m_desktop.opened.first().startsWith(item->fiMovieFilename));
    QVERIFY(m_desktop.opened.last().endsWith(QLatin1String("/title/tt0133093/")));
    // A contextual click on the subtitle's name shows it in the file
    // manager; on the id it opens nothing.
    const QPoint onText(4, d->lblSubtitle()->height() / 2);
    for (const ContextualPress &press : kContextualPresses) {
      m_desktop.revealed->revealed.clear();
      QTest::mouseClick(d->lblSubtitle(), press.eButton, press.oModifiers, onText);
      QVERIFY2(m_desktop.revealed->revealed == QStringList{item->fiSubFilename}, press.sName);
      QTest::mouseClick(d->lblIMDb(), press.eButton, press.oModifiers, onText);
      QVERIFY2(m_desktop.opened.size() == 2, press.sName);
    }
    // A file gone by the time its link is clicked: nothing happens.
    QFile::remove(item->fiMovieFilename);
    d->lblVideo_MouseDown();
    QCOMPARE(m_desktop.opened.size(), 2);
  }

  void existingPane_data()
  {
    QTest::addColumn<QString>("resultUrl");
    QTest::addColumn<qint64>("fileId");
    QTest::addColumn<QString>("opened");  // empty: nothing opens
    QTest::newRow("uploaded") << "https://subs.test/en/subtitles/77" << qint64(0)
                              << "https://subs.test/en/subtitles/77";
    QTest::newRow("no address") << "" << qint64(0) << "";
    QTest::newRow("not a web address") << "file:///etc/passwd" << qint64(0) << "";
    // The field's length limit is on typing: an address longer than it is
    // shown, copied and opened whole.
    const QString longAddress = QStringLiteral("https://subs.test/en/subtitles/77?") + QStringLiteral("q=x&").repeated(70);
    QTest::newRow("longer than the field's limit") << longAddress << qint64(0) << longAddress;
  }

  void existingPane()
  {
    QFETCH(QString, resultUrl);
    QFETCH(qint64, fileId);
    QFETCH(QString, opened);
    // Another uploaded item is shown first: its address must not stay.
    const auto other = Item(QStringLiteral("other"), UploadListModel::kUploaded);
    other->sResultUrl = QStringLiteral("https://subs.test/en/subtitles/1");
    const auto item = Item(QStringLiteral("done"), UploadListModel::kUploaded);
    item->sResultUrl = resultUrl;
    item->iSubFileID = fileId;
    Select(other);
    Select(item);
    cntUploadExists *pane = m_page->cntExists();
    QVERIFY(pane->isVisibleTo(m_page.get()));
    QCOMPARE(pane->txtSubUrl()->text(), resultUrl);
    // The caret shows and the arrows move it; nothing typed, deleted or
    // pasted changes the address.
    QLineEdit *field = pane->txtSubUrl();
    QVERIFY(!field->isReadOnly());
    field->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE_WITH_TIMEOUT(field->cursorPosition(), int(resultUrl.size()), TestSupport::kWaitMs);
    QVERIFY(!field->hasSelectedText());
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_X), QKeySequence(Qt::Key_Backspace),
                                     QKeySequence(Qt::Key_Return), QKeySequence(QKeySequence::Paste)})
      QTest::keySequence(field, keys);
    QCOMPARE(field->text(), resultUrl);
    field->paste();
    QCOMPARE(field->text(), resultUrl);
    QTest::keyClick(field, Qt::Key_Left);
    QCOMPARE(field->cursorPosition(), qMax(0, int(resultUrl.size()) - 1));
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    KxMouseTip::Hide();
    pane->btnCopyURL()->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), resultUrl.isEmpty() ? QStringLiteral("before") : resultUrl);
    QCOMPARE(KxMouseTip::tipText(), resultUrl.isEmpty() ? QString() : QStringLiteral("URL Copied to Clipboard"));
    // A move of the pointer over the button takes the tip away.
    QTest::mouseMove(pane->btnCopyURL(), QPoint(3, 3));
    QTest::mouseMove(pane->btnCopyURL(), QPoint(6, 6));
    QTRY_COMPARE_WITH_TIMEOUT(KxMouseTip::tipText(), QString(), TestSupport::kWaitMs);
    pane->btnLaunchURL()->click();
    QCOMPARE(m_desktop.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    KxMouseTip::Hide();
  }

  void clickKeepsItsCaret_data()
  {
    QTest::addColumn<bool>("drag");
    QTest::newRow("a click") << false;
    QTest::newRow("a press dragged to the right") << true;
  }

  // A press that gives the address field the focus puts the caret under the
  // pointer, and a drag from there selects from the pressed point: the step
  // that puts the caret at the end comes before the press, not after it.
  void clickKeepsItsCaret()
  {
    QFETCH(bool, drag);
    const QString address = QStringLiteral("https://subs.test/en/subtitles/file-12345678");
    const auto item = Item(QStringLiteral("done"), UploadListModel::kUploaded);
    item->sResultUrl = address;
    Select(item);
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    m_page->lbxFileDrop()->setFocus(Qt::OtherFocusReason);
    QLineEdit *field = m_page->cntExists()->txtSubUrl();
    QVERIFY(field->isVisible() && !field->hasFocus());
    field->setCursorPosition(0);
    const int y = field->height() / 2;
    const int at = int(address.indexOf(QStringLiteral("file-")));
    QPoint on(0, y);
    while (on.x() < field->width() && field->cursorPositionAt(on) < at)
      on.rx() += 1;
    QCOMPARE(field->cursorPositionAt(on), at);
    if (!drag) {
      QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, on);
      QVERIFY(field->hasFocus());
      QCoreApplication::processEvents();  // a queued focus step would run now
      QCOMPARE(field->cursorPosition(), at);
      QVERIFY(!field->hasSelectedText());
      return;
    }
    QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, on);
    QVERIFY(field->hasFocus());
    QPoint end = on;
    while (end.x() < field->width() - 2 && field->cursorPositionAt(end) < at + 5)
      end.rx() += 1;
    QMouseEvent move(QEvent::MouseMove, end, field->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, end);
    QCoreApplication::processEvents();
    QCOMPARE(field->selectedText(), address.mid(at, 5));
  }
};

QUOR_TEST_MAIN(tst_UploadDetailsPane)
#include "tst_UploadDetailsPane.moc"
