// Where a screen reader finds the focus, on the real windows: opening a
// window (by its menu item, its toolbar button or its keys) or turning a
// Preferences page tells assistive technology of the focus only for the
// control that ends with it, and at every point of a walk through the pages
// and windows only the control that holds the keyboard focus reads as
// focused (with the current row of a list that holds it), whatever rows the
// lists of pages not shown, closed popups and the lists beside a text field
// keep current, and never a text area's unnamed viewport beside its area.
#include "common/AccessibilityOn.h"
#include "common/LocalHttpServer.h"
#include "common/TitleSuggestionSite.h"
#include "common/MainWindowFixture.h"
#include "common/PopupMenuTexts.h"
#include "common/OneTitleCatalogue.h"
#include "common/QuorosFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "common/WalkInputs.h"
#include "common/WindowWalk.h"
#include "addtotv/AddToTvVideos.h"
#include "tools/QuorosHarness.h"

#include "addtotv/cntAddToTV.h"
#include "controls/FocusHeldAccessible.h"
#include "controls/FocusMoves.h"
#include "controls/ListBox.h"
#include "download/cntDownload.h"
#include "found/SubsFoundModel.h"
#include "mainwindow/MainToolbarPreferencesButton.h"
#include "mainwindow/NSToolbarMain.h"
#include "mainwindow/frmMain.h"
#include "pages/MetaEditorLink.h"
#include "pages/PageId.h"
#include "preferences/PrefsToolBar.h"
#include "preferences/frmLanguages.h"
#include "preferences/frmPreferences.h"
#include "search/cntSearch.h"
#include "search/frmEditMetaData.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "support/frmDebug.h"
#include "support/frmInfo.h"
#include "support/frmVideoDebugInfo.h"
#include "title/TitleSuggestionList.h"
#include "title/SuggestionListModel.h"
#include "upload/cntUpload.h"
#include "upload/cntUploadDetails.h"

#include <QAccessible>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>

using TestSupport::kWaitMs;

// A step of the test that checks on its own: the test goes no further once
// it failed.
#define FOCUS_STEP(step)                                                                                                  \
  do {                                                                                                                 \
    step;                                                                                                              \
    if (QTest::currentTestFailed())                                                                                    \
      return;                                                                                                          \
  } while (false)

namespace {

// The focus events heard: who told them, what they named, and whether it
// held the keyboard focus then.
struct FocusTold
{
  QPointer<QObject> object;
  QString what;
  bool held = false;
};
QList<FocusTold> focusTold;

QString DescribeFace(QAccessibleInterface *face)
{
  if (!face)
    return QStringLiteral("(none)");
  QObject *object = face->object();
  if (!object && face->parent())
    object = face->parent()->object();
  return QStringLiteral("%1 \"%2\" of %3 (%4)")
    .arg(qAccessibleRoleString(face->role()), face->text(QAccessible::Name),
         object ? object->objectName() : QString(),
         object ? QString::fromLatin1(object->metaObject()->className()) : QString());
}

// The control that holds the keyboard focus: the focused widget, or the
// greyed-out one that keeps it.
QWidget *FocusHolder()
{
  if (QWidget *focus = QApplication::focusWidget())
    return focus;
  return QApplication::activeWindow() ? FocusMoves::FocusedControl(QApplication::activeWindow()) : nullptr;
}

void HearFocus(QAccessibleEvent *event)
{
  if (event->type() == QAccessible::Focus)
    focusTold << FocusTold{event->object(), DescribeFace(event->accessibleInterface()),
                           event->object() == FocusHolder()};
}

// An object that reads as focused: the control it is or whose part it is
// (a list's row), and what it reads.
struct ReadFocused
{
  QObject *control = nullptr;
  bool part = false;
  QString what;
};

// Every object of the tree under face that reads as focused.
void CollectFocused(QAccessibleInterface *face, QList<ReadFocused> &focused, int depth = 0)
{
  if (!face || depth > 64)
    return;
  if (face->state().focused) {
    QAccessibleInterface *parent = face->object() ? nullptr : face->parent();
    focused << ReadFocused{parent ? parent->object() : face->object(), parent != nullptr, DescribeFace(face)};
  }
  for (int i = 0; i < face->childCount(); ++i)
    CollectFocused(face->child(i), focused, depth + 1);
}

} // namespace

class tst_AccessibleFocus : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  QTemporaryDir m_dir;
  LocalHttpServer m_site;

  QString MakeFile(const QString &name) { return WalkInputs::SampleFile(m_dir.filePath(name)); }

  // A video dropped on Add to TV, and its metadata editor opened by its
  // keys: what is told from the keys on is heard.
  void OpenMetadataEditor(frmMain *window, const QString &name)
  {
    AddToTvVideos videos(m_dir.path());
    const QString video = videos.Video(name);
    FOCUS_STEP(WindowWalk::ShowPageByKey(window, Qt::Key_4, PageId::AddToTV));
    auto *addToTv = qobject_cast<cntAddToTV *>(window->FindPage(PageId::AddToTV));
    QVERIFY(addToTv);
    addToTv->lbxFileDrop_DropObject({video});
    QTRY_VERIFY_WITH_TIMEOUT(addToTv->cvsEditMetaData()->isVisible(), kWaitMs);
    focusTold.clear();
    WalkInputs::Press(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY_WITH_TIMEOUT(frmEditMetaData::instance() && frmEditMetaData::instance()->isVisible(), kWaitMs);
  }

  // Runs the item of that name of the window's File menu, reached with Alt
  // and the arrows: what the menu itself tells before Return is not heard.
  static void ChooseFromFileMenu(frmMain *window, const QString &item)
  {
    QMenu *menu = WindowWalk::FileMenuOn(window, item);
    QVERIFY(menu);
    focusTold.clear();
    QTest::keyClick(menu, Qt::Key_Return);
  }

  // Opens the focused list's menu by the Menu key with Alt (its hidden
  // items shown) and runs the item of that tag by the arrows and Return.
  static bool RunHiddenMenuItem(const QString &tag)
  {
    bool chosen = false;
    OnNextPopupMenu([] { WalkInputs::Press(Qt::Key_Menu, Qt::AltModifier); },
                    [&](QMenu *menu) {
                      for (int i = 0; i < menu->actions().size(); ++i) {
                        QTest::keyClick(menu, Qt::Key_Down);
                        if (menu->activeAction() && menu->activeAction()->data().toString() == tag) {
                          chosen = true;
                          focusTold.clear();
                          QTest::keyClick(menu, Qt::Key_Return);
                          return;
                        }
                      }
                      QTest::keyClick(menu, Qt::Key_Escape);
                    });
    return chosen;
  }

  // The window opened is active with the focus in it. Only a control that
  // held the focus was told of it (the control a closed menu gives the
  // focus back to, before the window opens, does), and of the window's
  // controls only the one that holds the focus now, last.
  static void CheckOnlyTheFocusedControlTold(QWidget *opened)
  {
    QTRY_VERIFY_WITH_TIMEOUT(opened->isActiveWindow() && FocusHolder() && opened->isAncestorOf(FocusHolder()),
                             kWaitMs);
    QWidget *focus = FocusHolder();
    QTRY_VERIFY2_WITH_TIMEOUT(!focusTold.isEmpty() && focusTold.constLast().object == focus,
                              qPrintable(DescribeFace(QAccessible::queryAccessibleInterface(focus))), kWaitMs);
    QStringList stray;
    for (const FocusTold &each : std::as_const(focusTold)) {
      const auto *control = qobject_cast<QWidget *>(each.object.data());
      const bool inWindow = control && (control == opened || opened->isAncestorOf(control));
      if (!each.held || (inWindow && control != focus))
        stray << each.what;
    }
    QVERIFY2(stray.isEmpty(), qPrintable(QStringLiteral("focus at %1; also told:\n%2")
                                           .arg(DescribeFace(QAccessible::queryAccessibleInterface(focus)),
                                                stray.join(QLatin1Char('\n')))));
  }

  // Over the whole tree of every open window: the control that holds the
  // focus reads as focused, and nothing else does but the current row of
  // that control when it is a list.
  static void CheckOnlyTheFocusedControlReadsFocused(const char *where)
  {
    QWidget *focus = FocusHolder();
    QVERIFY2(focus, where);
    QStringList stray;
    int holder = 0;
    int rows = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
      if (!window->isVisible())
        continue;
      QList<ReadFocused> focused;
      CollectFocused(QAccessible::queryAccessibleInterface(window), focused);
      for (const ReadFocused &each : std::as_const(focused)) {
        if (each.control != focus)
          stray << each.what;
        else
          ++(each.part ? rows : holder);
      }
    }
    QVERIFY2(holder == 1 && rows <= 1 && stray.isEmpty(),
             qPrintable(QStringLiteral("%1: focus at %2 (read as focused %3 times, %4 of its rows); also focused:\n%5")
                          .arg(QLatin1String(where), DescribeFace(QAccessible::queryAccessibleInterface(focus)))
                          .arg(holder)
                          .arg(rows)
                          .arg(stray.join(QLatin1Char('\n')))));
  }

private slots:
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize();
    RealPages::Register();
    AccessibilityOn::Switch();
    // As the application does at its start, before any window.
    FocusHeldAccessible::Install();
    QAccessible::installUpdateHandler(HearFocus);
    // Every title typed is answered with the same title.
    TitleSuggestionSite::AnswerEveryKey(m_site, TitleSuggestionSite::kOneTitle);
    QVERIFY(m_site.listen());
    MetaEditorLink::Install(&frmEditMetaData::Open, &frmEditMetaData::RepaintOpen);
  }

  void init() { focusTold.clear(); }

  void cleanup()
  {
    for (QWidget *window : QApplication::topLevelWidgets()) {
      if (window->isVisible() && window != f.Window())
        window->close();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!frmPreferences::hasInstance(), kWaitMs);
    f.Close();
  }

  void openingAWindowTellsOnlyItsFocusedControl_data()
  {
    QTest::addColumn<QString>("opener");
    QTest::newRow("Preferences by the File menu") << "menu";
    QTest::newRow("Preferences by the toolbar button") << "toolbar";
    QTest::newRow("About by the File menu") << "about";
    QTest::newRow("the Debug Log by its keys") << "debug";
    QTest::newRow("Video Debug Info by a queue's menu") << "videoinfo";
    QTest::newRow("the metadata editor by its keys") << "editor";
    QTest::newRow("the language picker by the list's key") << "picker";
  }

  void openingAWindowTellsOnlyItsFocusedControl()
  {
    QFETCH(QString, opener);
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    const qint64 page = Globals::iGlbPreferencePanel;
    const auto restore = qScopeGuard([page] { Globals::iGlbPreferencePanel = page; });
    Globals::iGlbPreferencePanel = opener == QLatin1String("picker") ? 2 : 0;
    frmMain *window = WindowWalk::OpenActive(f);
    QVERIFY(window);
    FOCUS_STEP(WindowWalk::ShowPageByKey(window, Qt::Key_1, PageId::Download));
    QWidget *opened = nullptr;
    if (opener == QLatin1String("menu")) {
      FOCUS_STEP(ChooseFromFileMenu(window, QStringLiteral("FilePreferences")));
      QTRY_VERIFY_WITH_TIMEOUT(frmPreferences::hasInstance(), kWaitMs);
      opened = frmPreferences::instance();
    } else if (opener == QLatin1String("toolbar") || opener == QLatin1String("picker")) {
      focusTold.clear();
      QTest::mouseClick(window->oMainToolbar->BtPreferences, Qt::LeftButton);
      QTRY_VERIFY_WITH_TIMEOUT(frmPreferences::hasInstance(), kWaitMs);
      opened = frmPreferences::instance();
      if (opener == QLatin1String("picker")) {
        QTRY_VERIFY_WITH_TIMEOUT(opened->isActiveWindow(), kWaitMs);
        QVERIFY(WindowWalk::TabTo(QStringLiteral("lbxLngLangPriorities")));
        focusTold.clear();
        WalkInputs::Press(Qt::Key_Plus);
        QTRY_VERIFY_WITH_TIMEOUT(opened->findChild<frmLanguages *>(), kWaitMs);
        opened = opened->findChild<frmLanguages *>();
      }
    } else if (opener == QLatin1String("about")) {
      FOCUS_STEP(ChooseFromFileMenu(window, QStringLiteral("FileAbout")));
      opened = frmInfo::instance();
    } else if (opener == QLatin1String("debug")) {
      frmDebug::instance()->hide();
      focusTold.clear();
      WalkInputs::Press(Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
      opened = frmDebug::instance();
    } else if (opener == QLatin1String("videoinfo")) {
      auto *download = qobject_cast<cntDownload *>(window->FindPage(PageId::Download));
      QVERIFY(download);
      download->lbxFileDrop_DropObject({MakeFile(QStringLiteral("Film.mkv"))});
      QTRY_COMPARE_WITH_TIMEOUT(download->lbxFileDrop()->model()->rowCount(), 1, kWaitMs);
      QVERIFY(WindowWalk::TabTo(QStringLiteral("lbxFileDrop")));
      WalkInputs::Press(Qt::Key_Home);
      QVERIFY(RunHiddenMenuItem(QStringLiteral("debuginfo")));
      opened = frmVideoDebugInfo::instance();
    } else if (opener == QLatin1String("editor")) {
      FOCUS_STEP(OpenMetadataEditor(window, QStringLiteral("Edit.mkv")));
      opened = frmEditMetaData::instance();
    }
    QVERIFY(opened);
    FOCUS_STEP(CheckOnlyTheFocusedControlTold(opened));
    FOCUS_STEP(CheckOnlyTheFocusedControlReadsFocused("the window opened"));
    if (auto *editor = qobject_cast<frmEditMetaData *>(opened))
      editor->btnCancel_Action();
  }

  // Each Preferences page in turn by Control+Page Down, back by
  // Control+Page Up, and each by its toolbar button: only the control that
  // ends with the focus is told, and only it reads as focused.
  void turningPreferencesPagesTellsOnlyTheFocusedControl()
  {
    const qint64 page = Globals::iGlbPreferencePanel;
    const auto restore = qScopeGuard([page] { Globals::iGlbPreferencePanel = page; });
    Globals::iGlbPreferencePanel = 0;
    frmMain *window = WindowWalk::OpenActive(f);
    QVERIFY(window);
    QTest::mouseClick(window->oMainToolbar->BtPreferences, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(frmPreferences::hasInstance() && frmPreferences::instance()->isActiveWindow(), kWaitMs);
    frmPreferences *prefs = frmPreferences::instance();
    QList<std::pair<std::function<void()>, int>> turns;
    for (int step = 1; step <= frmPreferences::kPageCount; ++step)
      turns.append({[] { WalkInputs::Press(Qt::Key_PageDown, Qt::ControlModifier); }, step % frmPreferences::kPageCount});
    for (int step = frmPreferences::kPageCount - 1; step >= 0; --step)
      turns.append({[] { WalkInputs::Press(Qt::Key_PageUp, Qt::ControlModifier); }, step});
    const auto *bar = prefs->findChild<PrefsToolBar *>();
    QVERIFY(bar);
    for (int each : {1, 2, 3, 4, 0}) {
      auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(bar->PageItem(each)));
      QVERIFY(button);
      turns.append({[button] { QTest::mouseClick(button, Qt::LeftButton); }, each});
    }
    for (const auto &[turn, shown] : std::as_const(turns)) {
      focusTold.clear();
      turn();
      QTRY_COMPARE_WITH_TIMEOUT(prefs->Panel()->currentIndex(), shown, kWaitMs);
      FOCUS_STEP(CheckOnlyTheFocusedControlTold(prefs));
      FOCUS_STEP(CheckOnlyTheFocusedControlReadsFocused(qPrintable(QStringLiteral("Preferences page %1").arg(shown))));
    }
  }

  // Found rows on the Download page, then the other pages by their keys, a
  // title typed into the Search page's Title Search with its suggestion
  // shown and its found rows listed, a video chosen on Upload for a
  // dropped subtitle: at each point only the control that holds the focus
  // reads as focused.
  void onlyTheFocusedControlReadsAsFocusedOnThePages()
  {
    QuorosFixture quoros;
    OneTitleCatalogue catalogue(QStringLiteral("Film.2001.mkv"));
    const QString &video = catalogue.Video();
    ScopedEnv suggest("QUORLIGHT_SUGGEST_SITE", m_site.url(QStringLiteral("/")).toString().toUtf8());
    QVERIFY(QuorosFixture::SignOn());
    frmMain *window = WindowWalk::OpenActive(f);
    QVERIFY(window);
    window->resize(1100, 700);

    FOCUS_STEP(WindowWalk::ShowPageByKey(window, Qt::Key_1, PageId::Download));
    auto *download = qobject_cast<cntDownload *>(window->FindPage(PageId::Download));
    QVERIFY(download);
    download->lbxFileDrop_DropObject({video});
    QTRY_COMPARE_WITH_TIMEOUT(download->SubsFoundRows()->Count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(download->lbxSubsFound()->currentIndex().isValid(), kWaitMs);
    FOCUS_STEP(CheckOnlyTheFocusedControlReadsFocused("Download, a video's subtitle found"));
    FOCUS_STEP(WindowWalk::ShowPageByKey(window, Qt::Key_2, PageId::Upload));
    FOCUS_STEP(CheckOnlyTheFocusedControlReadsFocused("Upload"));
    FOCUS_STEP(WindowWalk::ShowPageByKey(window, Qt::Key_4, PageId::AddToTV));
    FOCUS_STEP(CheckOnlyTheFocusedControlReadsFocused("Add to TV"));

    FOCUS_STEP(WindowWalk::ShowPageByKey(window, Qt::Key_1, PageId::Download));
    FOCUS_STEP(WindowWalk::ShowPageByKey(window, Qt::Key_F, PageId::Search));
    auto *search = qobject_cast<cntSearch *>(window->FindPage(PageId::Search));
    QVERIFY(search);
    QVERIFY(WindowWalk::TabTo(QStringLiteral("txtIMDbSearch")));
    // Typed over what the manual search brought from the video.
    WalkInputs::Press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("The Ma"));
    QTRY_COMPARE_WITH_TIMEOUT(search->Suggestions()->Rows()->Count(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(search->lbxIMDbSearch()->isVisible() && search->lbxIMDbSearch()->ListIndex() == 0,
                             kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(search->lbxSubsFound()->model()->rowCount() > 0
                               && search->lbxSubsFound()->currentIndex().isValid(),
                             kWaitMs);
    QCOMPARE(QApplication::focusWidget(), search->txtIMDbSearch());
    FOCUS_STEP(CheckOnlyTheFocusedControlReadsFocused("Search, the caret in Title Search"));

    FOCUS_STEP(WindowWalk::ShowPageByKey(window, Qt::Key_2, PageId::Upload));
    auto *upload = qobject_cast<cntUpload *>(window->FindPage(PageId::Upload));
    QVERIFY(upload);
    upload->lbxFileDrop_DropObject({MakeFile(QStringLiteral("Film.2001.srt"))});
    QTRY_COMPARE_WITH_TIMEOUT(upload->lbxFileDrop()->model()->rowCount(), 1, kWaitMs);
    cntUploadDetails *details = upload->cntDetails();
    details->fnChooseVideo = [&video](const QString &, const QString &, const QString &) { return video; };
    QVERIFY(WindowWalk::TabTo(QStringLiteral("lbxFileDrop")));
    WalkInputs::Press(Qt::Key_Home);
    QTRY_VERIFY_WITH_TIMEOUT(details->btnSelectVideo()->isVisible() && details->btnSelectVideo()->isEnabled(),
                             kWaitMs);
    QVERIFY(WindowWalk::TabTo(QStringLiteral("btnSelectVideo")));
    WalkInputs::Press(Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(!details->bVideoAtt, kWaitMs);
    FOCUS_STEP(CheckOnlyTheFocusedControlReadsFocused("Upload, a video chosen"));
  }

  // The caret in a text area: the metadata editor's plot and the Debug
  // Log's text. Only the area reads as focused, not its viewport beside it.
  void aTextAreaReadsAsFocusedAlone_data()
  {
    QTest::addColumn<bool>("editor");
    QTest::newRow("the metadata editor's plot") << true;
    QTest::newRow("the Debug Log's text") << false;
  }

  void aTextAreaReadsAsFocusedAlone()
  {
    QFETCH(bool, editor);
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    frmMain *window = WindowWalk::OpenActive(f);
    QVERIFY(window);
    QPlainTextEdit *area = nullptr;
    if (editor) {
      FOCUS_STEP(OpenMetadataEditor(window, QStringLiteral("Plot.mkv")));
      QTRY_VERIFY_WITH_TIMEOUT(frmEditMetaData::instance()->isActiveWindow(), kWaitMs);
      // The plot of the page shown (movie or episode).
      for (QPlainTextEdit *plot : frmEditMetaData::instance()->findChildren<QPlainTextEdit *>()) {
        if (plot->isVisible())
          area = plot;
      }
    } else {
      FOCUS_STEP(WindowWalk::ShowPageByKey(window, Qt::Key_1, PageId::Download));
      frmDebug::instance()->hide();
      WalkInputs::Press(Qt::Key_J, Qt::ControlModifier | Qt::ShiftModifier);
      QTRY_VERIFY_WITH_TIMEOUT(frmDebug::instance()->isActiveWindow(), kWaitMs);
      area = frmDebug::instance()->findChild<QPlainTextEdit *>();
    }
    QVERIFY(area);
    QVERIFY(WindowWalk::TabTo(area->objectName()));
    FOCUS_STEP(CheckOnlyTheFocusedControlReadsFocused(qPrintable(area->objectName())));
    if (editor)
      frmEditMetaData::instance()->btnCancel_Action();
  }
};

#undef FOCUS_STEP

QUOR_TEST_MAIN(tst_AccessibleFocus)
#include "tst_AccessibleFocus.moc"
