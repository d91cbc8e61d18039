// What a screen reader meets, read from the accessible tree as it reads it:
// from each page of the window down, from the toolbar, the status bar, every
// page of the preferences window and the small windows. Every control that
// shows and can be used has a name, and every one that is pressed has a
// press action. A canvas button acts as a button; a strip toggle tells its
// state. A press through the tree does what a click does, and answers
// before a dialog it opens; popups are named by their captions; queue
// states, the status text and open menus are read.
#include "common/MainWindowFixture.h"
#include "common/PopupMenuTexts.h"
#include "common/QuorosFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "addtotv/cntAddToTV.h"
#include "controls/CanvasButton.h"
#include "controls/KxLabel.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "download/DownloadQueueModel.h"
#include "download/cntDownload.h"
#include "found/SubsFoundModel.h"
#include "helpers/DebugLog.h"
#include "mainwindow/MainToolbarDisplaySegment.h"
#include "mainwindow/NSToolbarMain.h"
#include "i18n/Loc.h"
#include "mainwindow/StatusProgressWheel.h"
#include "mainwindow/StatusStopButton.h"
#include "mainwindow/StatusTextCanvas.h"
#include "mainwindow/cntStatusBar.h"
#include "mainwindow/frmMain.h"
#include "pages/FeaturePanel.h"
#include "pages/PageId.h"
#include "pages/PanelRegistry.h"
#include "preferences/PrefsIconButton.h"
#include "preferences/PrefsToolBar.h"
#include "preferences/frmLanguages.h"
#include "preferences/frmPreferences.h"
#include "search/cntSearch.h"
#include "services/DesktopOpen.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "state/SessionState.h"
#include "support/frmDebug.h"
#include "support/frmInfo.h"
#include "support/frmVideoDebugInfo.h"
#include "title/cntDownloadDetails.h"
#include "title/frmSubsPreview.h"
#include "tools/QuorosHarness.h"
#include "sync/SyncQueueModel.h"
#include "sync/cntSync.h"
#include "upload/UploadListModel.h"
#include "upload/cntUpload.h"

#include <algorithm>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QUrl>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// The roles a user operates or moves through; Walk requires a name of each enabled one. Lists,
// tables, trees and scroll bars count, static text and headers do not.
bool Interactive(QAccessible::Role role)
{
  switch (role) {
  case QAccessible::Button:
  case QAccessible::CheckBox:
  case QAccessible::RadioButton:
  case QAccessible::ComboBox:
  case QAccessible::EditableText:
  case QAccessible::SpinBox:
  case QAccessible::Slider:
  case QAccessible::ButtonMenu:
  case QAccessible::ButtonDropDown:
  case QAccessible::PageTab:
  case QAccessible::Link:
  case QAccessible::List:
  case QAccessible::Table:
  case QAccessible::Tree:
  case QAccessible::ScrollBar:
    return true;
  default:
    return false;
  }
}

// The roles that are pressed; besides a name, Walk requires each enabled one to offer at least one
// action name. Edits, lists and sliders are left out, as they are used without a press.
bool Pressable(QAccessible::Role role)
{
  return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
         || role == QAccessible::ButtonMenu || role == QAccessible::ButtonDropDown;
}

// Identifies a faulty interface in a failure message by object name, class name and the role's
// number, e.g. "btnSave (QPushButton, role N)"; with no object behind the interface the first two
// are empty.
QString Describe(QAccessibleInterface *face)
{
  QObject *object = face->object();
  return QStringLiteral("%1 (%2, role %3)")
    .arg(object ? object->objectName() : QString(), object ? QString::fromLatin1(object->metaObject()->className())
                                                           : QString(),
         QString::number(int(face->role())));
}

// Walks the tree below face as a screen reader does, noting what lacks a name
// or an action. The rows of lists are their content, not controls.
void Walk(QAccessibleInterface *face, QStringList &faults, QStringList &buttons, int depth = 0)
{
  // Invisible interfaces end the descent with their whole subtree, so controls of hidden pages
  // raise no faults; a depth past 64 ends it as well.
  if (!face || !face->isValid() || depth > 64 || face->state().invisible)
    return;
  const QAccessible::Role role = face->role();
  // Every button's name is noted, disabled or nameless ones included, so a caller can check a
  // particular caption is present.
  if (role == QAccessible::Button)
    buttons << face->text(QAccessible::Name);
  // Disabled controls need neither a name nor an action.
  if (Interactive(role) && !face->state().disabled) {
    // Trimmed, so a name of spaces counts as no name.
    if (face->text(QAccessible::Name).trimmed().isEmpty())
      faults << QStringLiteral("no name: ") + Describe(face);
    // A pressable control without an action interface, or with one that lists no action, is a
    // fault.
    if (Pressable(role) && (!face->actionInterface() || face->actionInterface()->actionNames().isEmpty()))
      faults << QStringLiteral("no action: ") + Describe(face);
  }
  // A drawn text reads as what it shows.
  if (const auto *label = qobject_cast<const KxLabel *>(face->object());
      label && !label->kxText().isEmpty() && face->text(QAccessible::Name).isEmpty())
    faults << QStringLiteral("drawn text unread: ") + Describe(face);
  // A list, table or tree ends the walk here: its headings are checked, but its rows are not
  // walked as controls.
  if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree) {
    // Its columns are read by their headings: none empty, none the toolkit's
    // numbers.
    QAccessibleTableInterface *table = face->tableInterface();
    // With no table interface the loop does not run and the list raises no heading faults.
    for (int column = 0; table && column < table->columnCount(); ++column) {
      // The column's heading is taken as the child at the column's index; when that child is no
      // ColumnHeader the name becomes "-", which is neither empty nor a number, so no fault is
      // noted. A heading "3" parses as a number and is a fault, as is "".
      QAccessibleInterface *heading = face->child(column);
      const QString name = heading && heading->role() == QAccessible::ColumnHeader
                             ? heading->text(QAccessible::Name).trimmed() : QStringLiteral("-");
      bool number = false;
      name.toInt(&number);
      if (name.isEmpty() || number)
        faults << QStringLiteral("heading %1 \"%2\": ").arg(column).arg(name) + Describe(face);
    }
    return;
  }
  // Children are walked one level deeper each, so depth counts levels below the starting
  // interface.
  for (int i = 0; i < face->childCount(); ++i)
    Walk(face->child(i), faults, buttons, depth + 1);
}

// Runs one named action, press by default, on a control's interface. A failed check returns from
// this helper only: the test is marked failed, but its caller goes on.
void Press(QObject *control, const QString &action = QAccessibleActionInterface::pressAction())
{
  QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
  QVERIFY(face && face->actionInterface());
  QVERIFY2(face->actionInterface()->actionNames().contains(action), qPrintable(action));
  face->actionInterface()->doAction(action);
}

// Walks from top's interface and returns its faults; the buttons' names are handed out only when
// the caller passes a list for them.
QStringList FaultsBelow(QObject *top, QStringList *buttons = nullptr)
{
  QStringList faults;
  QStringList names;
  Walk(QAccessible::queryAccessibleInterface(top), faults, names);
  if (buttons)
    *buttons = names;
  return faults;
}

// The open popup menu's item whose name begins with caption, found in the
// tree as a screen reader finds it: among the application's children.
QAccessibleInterface *OpenMenuItem(const QString &caption)
{
  // An open popup menu is a top-level window, so its interface is found among the application's
  // children, not under the window that opened it; invisible popups are passed over.
  QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
  for (int i = 0; i < application->childCount(); ++i) {
    QAccessibleInterface *menu = application->child(i);
    if (!menu || menu->role() != QAccessible::PopupMenu || menu->state().invisible)
      continue;
    for (int j = 0; j < menu->childCount(); ++j) {
      // A prefix match: the first item whose name begins with caption wins, even when a later item
      // matches it exactly.
      if (menu->child(j)->text(QAccessible::Name).startsWith(caption))
        return menu->child(j);
    }
  }
  // Null when no open popup holds such an item.
  return nullptr;
}

} // namespace

// Each slot opens the main window through the fixture f and leaves it to cleanup to close, with
// the preferences window when one was made.
class tst_AccessibleTree : public QObject
{
  Q_OBJECT

  static constexpr int kWaitMs = TestSupport::kWaitMs;
  // Shared by every slot; Open gives a fresh window and Close, called in cleanup, ends it.
  MainWindowFixture f;

private slots:
  // The real pages in the window.
  void initTestCase()
  {
    // Runs once before any slot: the drop types are set up and the fixture installed, then the
    // real pages are registered so each window f opens holds them.
    DropTypes::Initialize();
    f.Install();
    RealPages::Register();
  }

  // After each slot: a preferences window one slot made is deleted, so the next slot's instance()
  // builds it anew, and the main window is closed.
  void cleanup()
  {
    if (frmPreferences::hasInstance())
      delete frmPreferences::instance();
    f.Close();
  }

  // Each row is one page with the caption of the button its drop hint shows over the empty queue;
  // Search shows no such button, so its caption is empty.
  void everyPageIsNamedAndPressable_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("openButton"); // the drop hint's, over the empty queue
    QTest::newRow("Download") << PageId::Download << QStringLiteral("Select Videos...");
    QTest::newRow("Upload") << PageId::Upload << QStringLiteral("Select Subtitles...");
    QTest::newRow("Sync") << PageId::Sync << QStringLiteral("Select Subtitles...");
    QTest::newRow("Add to TV") << PageId::AddToTV << QStringLiteral("Select Videos...");
    QTest::newRow("Search") << PageId::Search << QString();
  }

  // The walk starts only once the panel is visible: an invisible panel would end Walk at once and
  // the slot would pass without reading anything.
  void everyPageIsNamedAndPressable()
  {
    QFETCH(PageId, page);
    QFETCH(QString, openButton);
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(page);
    FeaturePanel *panel = window->FindPage(page);
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QStringList buttons;
    const QStringList faults = FaultsBelow(panel, &buttons);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    // Pages with no caption skip the check; a failure prints every button name the walk found.
    if (!openButton.isEmpty())
      QVERIFY2(buttons.contains(openButton), qPrintable(buttons.join(QStringLiteral(", "))));
  }

  // The toolbar's symbols, the status bar's parts, whether work runs or not.
  void toolbarAndStatusBar()
  {
    // The toolbar and the status bar are walked apart, then their faults joined.
    frmMain *window = f.Open();
    window->show();
    // Shown by hand so the walk reaches the stop button even with no work running; hidden, Walk
    // would skip it.
    window->cntStatusBar1()->cvsBtnStop()->show();
    QStringList faults = FaultsBelow(window->oMainToolbar) + FaultsBelow(window->cntStatusBar1());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));

    // The status text reads as what it shows, a new message included; the
    // bar is the window's status, read by its text.
    const QString failure = QStringLiteral("Cannot open \"x\": its name is not valid text");
    // Only the start of the name is compared, so the message's wording after "Cannot open" may
    // change.
    window->cntStatusBar1()->Show(failure, true);
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(window->cntStatusBar1()->cvsStatusBar());
    QVERIFY(text->text(QAccessible::Name).startsWith(QStringLiteral("Cannot open")));
    // The bar itself reads as a status bar under the short status label, its value being whatever
    // the status text reads.
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(window->cntStatusBar1());
    QCOMPARE(bar->role(), QAccessible::StatusBar);
    QCOMPARE(bar->text(QAccessible::Name), Loc::kGenStatusShort());
    QCOMPARE(bar->text(QAccessible::Value), text->text(QAccessible::Name));
    // The progress wheel needs a name of its own.
    QVERIFY(!QAccessible::queryAccessibleInterface(window->cntStatusBar1()->whlStatus())->text(QAccessible::Name).isEmpty());

    // The stop button presses as a release over it does.
    QSignalSpy stop(window->cntStatusBar1(), &cntStatusBar::StopAllRequested);
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(window->cntStatusBar1()->cvsBtnStop());
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), Loc::kGenStopAllWorkers());
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(stop.count(), 1);
  }

  // The status text reads as what it shows, a message and the page's title
  // after it; while a click on the sign-on text opens the log-in page, its
  // press does the same.
  void statusTextReadsAndPresses()
  {
    // The status text reads the shown page's title, a message for a while, then the title again;
    // once signed on it gains a press that opens the log-in page.
    frmMain *window = f.Open();
    window->show();
    cntStatusBar *bar = window->cntStatusBar1();
    StatusTextCanvas *text = bar->cvsStatusBar();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(text);
    // Before any sign-on the text offers no action at all.
    QVERIFY(face->actionInterface()->actionNames().isEmpty());
    window->ShowPage(PageId::Sync);
    QTRY_COMPARE(face->text(QAccessible::Name), Loc::kTitleSynchronizeSubtitles());
    // A new message is read at once, with no wait; the title comes back once the message's time is
    // over.
    bar->Show(QStringLiteral("Saved."), true);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Saved."));
    QTRY_COMPARE_WITH_TIMEOUT(face->text(QAccessible::Name), Loc::kTitleSynchronizeSubtitles(), kWaitMs);

    // The connection flag and sign-on status are set and the change signalled, which is what gives
    // the text its press action.
    Globals::bGlbVcConnected = true;
    Globals::sGlbSignonStatus = QStringLiteral("tester");
    emit SessionState::instance()->SignonStatusChanged();
    QTRY_VERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(face->role(), QAccessible::StaticText);
    // Zeroed before the press and checked after it: the press opens the log-in page without
    // changing the panel stored in this global.
    Globals::iGlbPreferencePanel = 0;
    Press(text);
    QTRY_VERIFY(frmPreferences::hasInstance() && frmPreferences::instance()->isVisible());
    QCOMPARE(frmPreferences::instance()->Panel()->currentIndex(), StatusTextCanvas::kLoginPage);
    QCOMPARE(Globals::iGlbPreferencePanel, qint64(0));
    // Put back so later slots do not start signed on.
    Globals::bGlbVcConnected = false;
    Globals::sGlbSignonStatus.clear();
  }

  // A control whose click opens a dialog answers its press at once; the
  // dialog opens right after: the pages' Add buttons, Sync's Save and
  // Select Video, the watch folders' Add and the File menu's Open.
  void pressAnswersBeforeItsDialog_data()
  {
    // Each row names a control whose click opens a file dialog; the slot finds its interface by
    // the name.
    QTest::addColumn<QString>("control");
    QTest::newRow("Download Add") << QStringLiteral("Download Add");
    QTest::newRow("Upload Add") << QStringLiteral("Upload Add");
    QTest::newRow("Sync Save") << QStringLiteral("Sync Save");
    QTest::newRow("Sync Select Video") << QStringLiteral("Sync Select Video");
    QTest::newRow("watch folders Add") << QStringLiteral("watch folders Add");
    QTest::newRow("File Open") << QStringLiteral("File Open");
  }

  void pressAnswersBeforeItsDialog()
  {
    QFETCH(QString, control);
    // Kept for the whole slot, including the branches that need no service.
    QuorosFixture quoros;
    QTemporaryDir folder;
    frmMain *window = f.Open();
    window->show();
    QAccessibleInterface *face = nullptr;
    // Save and Select Video are in the Sync page's right side, which shows only after a subtitle
    // is handed over and fully loaded.
    if (control.startsWith(QLatin1String("Sync"))) {
      QFile file(folder.filePath(QStringLiteral("Film.en.srt")));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("1\n00:00:01,000 --> 00:00:02,000\nWhere are you going tonight?\n");
      file.close();
      window->ShowPage(PageId::Sync);
      auto *page = qobject_cast<cntSync *>(window->FindPage(PageId::Sync));
      QVERIFY(page && window->HandOver(PageId::Sync, file.fileName()));
      QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded && page->cvsRightContainer()->isVisible(), kWaitMs);
      const QString name = control.endsWith(QLatin1String("Save")) ? QStringLiteral("btnSaveSubtitle")
                                                                    : QStringLiteral("btnSelectVideo");
      face = QAccessible::queryAccessibleInterface(page->findChild<QWidget *>(name));
    } else if (control == QLatin1String("watch folders Add")) {
      frmPreferences *prefs = frmPreferences::instance();
      prefs->ShowWithin(window);
      QTRY_VERIFY(prefs->isVisible());
      prefs->frmPreferencesToolBar()->TBWatch->trigger();
      face = QAccessible::queryAccessibleInterface(prefs->cvsWatchBtnAdd());
    } else if (control == QLatin1String("File Open")) {
      window->ShowPage(PageId::Download);
      QTRY_VERIFY(window->FindPage(PageId::Download)->isVisible());
      // The item as a screen reader finds it: a child of its menu.
      QAction *open = window->FileOpen();
      const QList<QObject *> owners = open->associatedObjects();
      const auto menu = std::find_if(owners.cbegin(), owners.cend(),
                                     [](QObject *owner) { return qobject_cast<QMenu *>(owner); });
      QVERIFY(menu != owners.cend());
      QAccessibleInterface *items = QAccessible::queryAccessibleInterface(*menu);
      // Stops at the first child whose object is the Open action.
      for (int i = 0; i < items->childCount() && !face; ++i) {
        if (items->child(i)->object() == open)
          face = items->child(i);
      }
    } else {
      // The remaining rows, Download Add and Upload Add, press the canvas button named cvsBtnAdd
      // on their page.
      const PageId page = control.startsWith(QLatin1String("Download")) ? PageId::Download : PageId::Upload;
      window->ShowPage(page);
      FeaturePanel *panel = window->FindPage(page);
      QTRY_VERIFY(panel && panel->isVisible());
      face = QAccessible::queryAccessibleInterface(panel->findChild<CanvasButton *>(QStringLiteral("cvsBtnAdd")));
    }
    QVERIFY(face && face->actionInterface());
    QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The dialog is dismissed as soon as it shows.
    QString opened;
    // Every 20 ms the watch rejects whatever modal dialog is open and notes its class name, so the
    // slot never waits on a dialog.
    QTimer watch;
    connect(&watch, &QTimer::timeout, &watch, [&opened] {
      if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
        opened = QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
      }
    });
    watch.start(20);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Empty just after doAction returns: had the press opened the dialog before returning, the
    // watch would have fired inside the dialog's loop and already set opened.
    QVERIFY(opened.isEmpty());
    // The dialog must still come, and it must be a QFileDialog.
    QTRY_COMPARE_WITH_TIMEOUT(opened, QStringLiteral("QFileDialog"), kWaitMs);
  }

  // The toolbar's page buttons and the preferences window's, pressed or
  // toggled through the tree, turn the page as a click does.
  void pageButtonsTurnThePage_data()
  {
    // Both actions are tried on the same buttons: a page button must turn the page whether pressed
    // or toggled.
    QTest::addColumn<QString>("action");
    QTest::newRow("press") << QAccessibleActionInterface::pressAction();
    QTest::newRow("toggle") << QAccessibleActionInterface::toggleAction();
  }

  void pageButtonsTurnThePage()
  {
    QFETCH(QString, action);
    frmMain *window = f.Open();
    window->show();
    // The display segment at index 2 is taken as Sync's button; the shown page checked below
    // confirms it.
    QToolButton *sync = window->oMainToolbar->BtDisplay->segmentButton(2);
    Press(sync, action);
    QTRY_VERIFY(window->ShownPage() == PageId::Sync);
    QVERIFY(QAccessible::queryAccessibleInterface(sync)->state().checked);

    frmPreferences *prefs = frmPreferences::instance();
    prefs->ShowWithin(window);
    QTRY_VERIFY(prefs->isVisible());
    PrefsToolBar *bar = prefs->frmPreferencesToolBar();
    // The tool button the toolbar made for the languages action is what the tree exposes, so the
    // action goes to that widget.
    QWidget *languages = bar->widgetForAction(bar->TBLang);
    Press(languages, action);
    // Index 2 of the preferences' panel is the page the slot expects the languages button to show.
    QTRY_COMPARE(prefs->Panel()->currentIndex(), 2);
    // The page buttons are exclusive: Languages checked leaves General unchecked.
    QVERIFY(bar->TBLang->isChecked());
    QVERIFY(!bar->TBGeneral->isChecked());
    QVERIFY(QAccessible::queryAccessibleInterface(languages)->state().checked);
  }

  // A radio button of the preferences, chosen through the tree, stores its
  // choice as a click does.
  void preferenceRadiosStoreTheirChoice()
  {
    // Both values start opposite to what the radios will store, so the checks at the end show the
    // change came from the tree's action.
    Globals::bGlbAutoSave = true;
    Globals::bGlbLangPrioDownload = false;
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(PageId::Download);
    FeaturePanel *download = window->FindPage(PageId::Download);
    QVERIFY(download);
    // Zeroed so the value 2 found after the choice is the radio's doing.
    download->setProperty("iPrefHI", 0);
    frmPreferences *prefs = frmPreferences::instance();
    prefs->ShowWithin(window);
    QTRY_VERIFY(prefs->isVisible());
    // Triggered to show the preferences page that holds these radios.
    prefs->frmPreferencesToolBar()->TBSaveSettings->trigger();
    for (QRadioButton *choice : {prefs->rbSSAllOrFirst(1), prefs->rbSSHI(2)}) {
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(choice);
      // The first action the radio offers, whatever its name, is run as a screen reader might run
      // it.
      face->actionInterface()->doAction(face->actionInterface()->actionNames().first());
      QTRY_VERIFY(choice->isChecked());
    }
    // The first radio of rbSSAllOrFirst turns this global on; the HI radio at index 2 writes 2
    // into the Download page's iPrefHI property.
    QVERIFY(Globals::bGlbLangPrioDownload);
    QCOMPARE(download->property("iPrefHI").toLongLong(), qint64(2));
  }

  // Popups are read by their captions, their choice as the value, also
  // once the encoding popups are filled.
  void popupsNamedByTheirCaptions()
  {
    frmMain *window = f.Open();
    window->show();
    frmPreferences *prefs = frmPreferences::instance();
    // The preferences' three popups with the caption each should be read by.
    const QList<QPair<QComboBox *, QString>> prefsPopups{{prefs->popAppLanguage(), Loc::kGenLanguage()},
                                                         {prefs->popOpenVideoFiles(), Loc::kGenVideoFiles()},
                                                         {prefs->popOpenSubtitleFiles(), Loc::kGenSubtitleFiles()}};
    QList<QPair<QComboBox *, QString>> popups = prefsPopups;
    window->ShowPage(PageId::Sync);
    FeaturePanel *sync = window->FindPage(PageId::Sync);
    // The Sync page's popups are found by object name and paired with their captions.
    for (const auto &[name, caption] : {std::pair{"popFromFPS", Loc::kGenFrom()}, std::pair{"popToFPS", Loc::kGenTo()},
                                        std::pair{"popSaveType", Loc::kGenSave()},
                                        std::pair{"popEncodings", Loc::kGenCurrentTextEncoding()}})
      popups.append({sync->findChild<QComboBox *>(QLatin1String(name)), caption});
    window->ShowPage(PageId::AddToTV);
    popups.append({window->FindPage(PageId::AddToTV)->findChild<QComboBox *>(QStringLiteral("popEncodings")),
                   Loc::kGenCurrentTextEncoding()});
    for (const auto &[popup, caption] : popups) {
      QVERIFY(popup);
      // The encoding popups can still be empty; they are filled under a signal blocker, so the
      // page does not react, and the second item chosen, so the value is not merely the first row.
      if (popup->count() == 0) {
        const QSignalBlocker quiet(popup);
        popup->addItems({QStringLiteral("UTF-8"), QStringLiteral("Latin-1")});
        popup->setCurrentIndex(1);
      }
      QVERIFY(!popup->currentText().isEmpty());
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(popup);
      QCOMPARE(face->role(), QAccessible::ComboBox);
      QCOMPARE(face->text(QAccessible::Name), caption);
      QCOMPARE(face->text(QAccessible::Value), popup->currentText());
      QVERIFY(face->textInterface());
      // The text interface must give the whole current text, from 0 to the character count.
      QCOMPARE(face->textInterface()->text(0, face->textInterface()->characterCount()), popup->currentText());
      // Its rows are its child, a list read under its caption.
      QCOMPARE(face->childCount(), 1);
      QAccessibleInterface *list = face->child(0);
      QVERIFY(list);
      QCOMPARE(list->role(), QAccessible::List);
      QCOMPARE(list->text(QAccessible::Name), caption);
      QCOMPARE(list->parent()->object(), static_cast<QObject *>(popup));
      QCOMPARE(face->indexOfChild(list), 0);
      QVERIFY(list->tableInterface() && list->tableInterface()->rowCount() == popup->count());
    }

    // A choice made with the keys is read at once.
    QComboBox *from = sync->findChild<QComboBox *>(QStringLiteral("popFromFPS"));
    window->ShowPage(PageId::Sync);
    from->setCurrentIndex(0);
    QTest::keyClick(from, Qt::Key_Down);
    QCOMPARE(from->currentIndex(), 1);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(from);
    QCOMPARE(face->text(QAccessible::Value), from->itemText(1));
  }

  // An item of a page's popup menu is named by its caption alone, its
  // shortcut shown beside it and read as its key; pressed through the tree
  // it acts as its click: the menu closes and the page acts.
  void menuItemsPressThroughTheTree_data()
  {
    // Each row a page with its queue and the subtitle file to put in it.
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("file");
    QTest::newRow("Upload queue") << PageId::Upload << QStringLiteral("Film.2001.en.srt");
    QTest::newRow("Sync queue") << PageId::Sync << QStringLiteral("Film.2001.srt");
  }

  // A file in the queue, a right click on its row, and in the menu the Remove item pressed through
  // the tree; the row must go and the menu close.
  void menuItemsPressThroughTheTree()
  {
    QFETCH(PageId, page);
    QFETCH(QString, file);
    QTemporaryDir folder;
    QFile made(folder.filePath(file));
    QVERIFY(made.open(QIODevice::WriteOnly));
    made.write("1\n00:00:01,000 --> 00:00:02,000\nHello.\n");
    made.close();
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(page);
    FeaturePanel *panel = window->FindPage(page);
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    panel->FillFileDrop(made.fileName());
    auto *queue = panel->findChild<ListBox *>(QStringLiteral("lbxFileDrop"));
    QVERIFY(queue);
    // The row is waited for before its rectangle is taken; onRow is the centre of row 0.
    QTRY_COMPARE_WITH_TIMEOUT(queue->model()->rowCount(), 1, kWaitMs);
    const QPoint onRow = queue->visualRect(queue->model()->index(0, 0)).center();
    QStringList names;
    QString reloadShown;
    QStringList reloadKeys;
    bool pressed = false;
    QPointer<QMenu> opened;
    // The first callback opens the menu with a right press on the row; the second gets the menu
    // once it shows.
    OnNextPopupMenu([&] { QTest::mousePress(queue->viewport(), Qt::RightButton, {}, onRow); },
                    [&](QMenu *menu) {
                      opened = menu;
                      QAccessibleInterface *items = QAccessible::queryAccessibleInterface(menu);
                      for (int i = 0; i < items->childCount(); ++i) {
                        QAccessibleInterface *item = items->child(i);
                        names << item->text(QAccessible::Name);
                        if (item->text(QAccessible::Name) == Loc::kGenReloadItem()) {
                          // For the Reload item, both what the action shows and the keys the tree
                          // reports are kept to compare after the menu is gone.
                          reloadShown = static_cast<QAction *>(item->object())->text();
                          reloadKeys = item->actionInterface()->keyBindingsForAction(
                            QAccessibleActionInterface::pressAction());
                        }
                      }
                      // Remove is looked up through the application's children, as a screen reader
                      // finds open menus.
                      QAccessibleInterface *item = OpenMenuItem(Loc::kGenRemoveItem());
                      // Without the item the menu is closed and pressed stays false, so the slot
                      // fails at the check below instead of waiting on an open menu.
                      if (!item || !item->actionInterface()) {
                        menu->close();
                        return;
                      }
                      pressed = true;
                      item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                    });
    QVERIFY(pressed);
    // QPointer makes this hold both when the menu was hidden and when it was deleted.
    QVERIFY(!opened || !opened->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(queue->model()->rowCount(), 0, kWaitMs);
    // No name holds a tab, so the shortcut shown after the caption never enters what is read.
    QVERIFY2(names.filter(QStringLiteral("\t")).isEmpty(), qPrintable(names.join(QStringLiteral(" | "))));
    QVERIFY2(names.contains(Loc::kGenRemoveItem()), qPrintable(names.join(QStringLiteral(" | "))));
    // The action shows caption, tab and shortcut, e.g. Reload with "\tEnter" after it, while the
    // tree reads the caption as the name and "Enter" as the press's key.
    QCOMPARE(reloadShown, Loc::kGenReloadItem() + QStringLiteral("\tEnter"));
    QCOMPARE(reloadKeys, QStringList{QStringLiteral("Enter")});
  }

  // A queue row's state is only drawn: its cell in the state column reads
  // the state's text.
  void queueStatesAreRead_data()
  {
    // Each row a page whose queue draws the state of its rows.
    QTest::addColumn<PageId>("page");
    QTest::newRow("Download") << PageId::Download;
    QTest::newRow("Upload") << PageId::Upload;
    QTest::newRow("Sync") << PageId::Sync;
  }

  void queueStatesAreRead()
  {
    QFETCH(PageId, page);
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(page);
    FeaturePanel *panel = window->FindPage(page);
    QVERIFY(panel);
    // The path serves as a row's text only; no file is written there.
    const QString path = QDir::temp().filePath(QStringLiteral("state.srt"));
    QString expected;
    if (page == PageId::Download) {
      auto *rows = static_cast<cntDownload *>(panel)->QueueRows();
      rows->SetStatus(rows->Append(path), DownloadQueueModel::kNothingFound);
      expected = Loc::kStsNothingFound();
    } else if (page == PageId::Upload) {
      auto *rows = static_cast<cntUpload *>(panel)->Rows();
      rows->SetStatus(rows->Append(path), UploadListModel::kQueued);
      // Upload's expected text comes from its model for row 0, the row just added.
      expected = rows->StatusTextAt(0);
    } else {
      auto *rows = static_cast<cntSync *>(panel)->QueueRows();
      rows->SetStatus(rows->Append(path), SyncQueueModel::kLoaded);
      expected = Loc::kStsSubtitleFileLoaded();
    }
    QVERIFY(!expected.isEmpty());
    auto *list = panel->findChild<ListBox *>(QStringLiteral("lbxFileDrop"));
    list->doItemsLayout();  // as before it paints the new row
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    QVERIFY(table && table->tableInterface());
    // Row 0, column 1: the state column of the one row added.
    QAccessibleInterface *cell = table->tableInterface()->cellAt(0, 1);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), expected);
  }

  // An open menu is among the application's children, read with its items;
  // closed, it is gone.
  void openMenusJoinTheTree()
  {
    // A menu is looked for among the application's children before it opens, while it shows, and
    // after it closes.
    frmMain *window = f.Open();
    window->show();
    QMenu menu;
    menu.addAction(QStringLiteral("Extract"));
    QAccessibleInterface *application = QAccessible::queryAccessibleInterface(qApp);
    // Index of the menu among the application's children, or -1 when absent.
    const auto menuIndex = [application, &menu] {
      for (int i = 0; i < application->childCount(); ++i)
        if (application->child(i)->object() == &menu)
          return i;
      return -1;
    };
    QCOMPARE(menuIndex(), -1);
    menu.popup(window->mapToGlobal(QPoint(40, 40)));
    QTRY_VERIFY(menu.isVisible());
    const int index = menuIndex();
    QVERIFY(index >= 0);
    QAccessibleInterface *face = application->child(index);
    QCOMPARE(face->role(), QAccessible::PopupMenu);
    // The menu's parent is the application itself, and the application gives back the same index
    // for it.
    QCOMPARE(face->parent()->object(), static_cast<QObject *>(qApp));
    QCOMPARE(application->indexOfChild(face), index);
    QCOMPARE(face->child(0)->text(QAccessible::Name), QStringLiteral("Extract"));
    menu.close();
    QTRY_COMPARE(menuIndex(), -1);
  }

  // A canvas button is a button whose press action runs its click, and a
  // strip toggle tells whether it is on; neither takes the keyboard focus.
  void canvasButtonsPressAndToggle()
  {
    // Sync's strip toggle is drawn, takes no focus, yet reads as a checkable button.
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(PageId::Sync);
    FeaturePanel *panel = window->FindPage(PageId::Sync);
    auto *toggle = panel->findChild<CanvasButton *>(QStringLiteral("cvsBtnStripHtml"));
    QVERIFY(toggle);
    QCOMPARE(toggle->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(toggle);
    QCOMPARE(face->role(), QAccessible::Button);
    QVERIFY(face->state().checkable);
    const bool before = face->state().checked;
    // Toggle turns the state over; press after it turns it back, so a press on a checkable canvas
    // button acts as its click.
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QTRY_COMPARE(bool(face->state().checked), !before);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(bool(face->state().checked), before);
  }

  // The Sync page with a file read shows its details: every control there
  // is named too, and the frame rates' swap arrow swaps them when pressed.
  void syncDetailsAreNamedAndPressable()
  {
    // The slot signs on before the page opens, then a subtitle is handed to Sync and its details
    // walked.
    QuorosFixture quoros;
    QVERIFY(QuorosFixture::SignOn());
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Film.en.srt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:01,000 --> 00:00:02,000\nWhere are you going tonight?\n");
    file.close();
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(PageId::Sync);
    auto *page = qobject_cast<cntSync *>(window->FindPage(PageId::Sync));
    QVERIFY(page);
    QVERIFY(window->HandOver(PageId::Sync, file.fileName()));
    // The details are walked only once the page has fully loaded the file and its right side
    // shows.
    QTRY_VERIFY_WITH_TIMEOUT(page->bIsFullyLoaded && page->cvsRightContainer()->isVisible(), kWaitMs);
    const QStringList faults = FaultsBelow(page);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    auto *arrow = page->findChild<QWidget *>(QStringLiteral("cvsFlipFpsArrow"));
    QVERIFY(arrow);
    QCOMPARE(QAccessible::queryAccessibleInterface(arrow)->text(QAccessible::Name), Loc::kSyncSwapFrameRates());
    // From at index 0 and To at 3; the press swaps them, giving 3 and 0.
    page->popFromFPS()->setCurrentIndex(0);
    page->popToFPS()->setCurrentIndex(3);
    Press(arrow);
    QTRY_COMPARE(page->popFromFPS()->currentIndex(), 3);
    QCOMPARE(page->popToFPS()->currentIndex(), 0);
  }

  // Every page of the preferences window, the off-screen controls not read
  // as showing.
  void preferencesWindow()
  {
    // Each of the five toolbar pages is shown in turn and the whole preferences window walked,
    // every fault prefixed by the page's text.
    frmMain *window = f.Open();
    window->show();
    frmPreferences *prefs = frmPreferences::instance();
    prefs->ShowWithin(window);
    QTRY_VERIFY(prefs->isVisible());
    QStringList faults;
    PrefsToolBar *bar = prefs->frmPreferencesToolBar();
    for (QAction *page : {bar->TBGeneral, bar->TBSaveSettings, bar->TBLang, bar->TBWatch, bar->TBVc}) {
      page->trigger();
      for (const QString &fault : FaultsBelow(prefs))
        faults << page->text() + QStringLiteral(": ") + fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
    // These two controls must read as invisible, so the walk passes over them.
    for (const char *hidden : {"CheckBox1", "cbGenSSLTLS"}) {
      auto *control = prefs->findChild<QWidget *>(QLatin1String(hidden));
      QVERIFY(control);
      QVERIFY2(QAccessible::queryAccessibleInterface(control)->state().invisible, hidden);
    }
  }

  // The About window, its icon, the debug log and the language picker.
  void smallWindows()
  {
    // The About window and its icon need names; the debug log, the language picker and About are
    // then walked.
    frmMain *window = f.Open();
    window->show();
    frmInfo *about = frmInfo::instance();
    about->show();
    QVERIFY(!QAccessible::queryAccessibleInterface(about)->text(QAccessible::Name).isEmpty());
    auto *icon = about->findChild<QWidget *>(QStringLiteral("imgIcon"));
    QVERIFY(icon && !QAccessible::queryAccessibleInterface(icon)->text(QAccessible::Name).isEmpty());
    // The log holds more than it shows, both ways: its scroll bars show.
    DebugLog::SetOn(true);
    // Two hundred lines, each its number and a space repeated 80 times: "7 " gives 160 characters,
    // "150 " gives 320, more lines and wider lines than the log shows, so both scroll bars appear.
    for (int i = 0; i < 200; ++i)
      DebugLog::Append(QStringLiteral("%1 ").arg(i).repeated(80));
    frmDebug *debug = frmDebug::instance();
    debug->ShowWithin(window);
    auto *log = debug->findChild<QPlainTextEdit *>();
    QVERIFY(log && !log->toPlainText().isEmpty());
    // Each scroll bar reads under the debug log's window name.
    for (QScrollBar *bar : {log->verticalScrollBar(), log->horizontalScrollBar()}) {
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(bar);
      QCOMPARE(face->role(), QAccessible::ScrollBar);
      QCOMPARE(face->text(QAccessible::Name), Loc::kWinDebugLog());
    }
    frmPreferences *prefs = frmPreferences::instance();
    // The picker is made as a child of the preferences window.
    frmLanguages *picker = frmLanguages::instance(prefs);
    picker->show();
    // The filter's clear button shows once there is something to clear.
    if (auto *filter = picker->findChild<QLineEdit *>())
      filter->setText(QStringLiteral("E"));
    // Faults are gathered first and the windows closed, the log cleared and turned off before the
    // check, so a failing check leaves none of them behind.
    QStringList faults = FaultsBelow(about) + FaultsBelow(debug) + FaultsBelow(picker);
    about->close();
    debug->close();
    picker->close();
    DebugLog::Clear();
    DebugLog::SetOn(false);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
  }
  // The hidden headings of the preferences' lists and the picker's are read
  // as their lists' names, not as the toolkit's numbers.
  void hiddenHeadingsReadAsTheirLists()
  {
    // Each of the three lists must read every column heading as the list's own name.
    frmMain *window = f.Open();
    window->show();
    frmPreferences *prefs = frmPreferences::instance();
    prefs->ShowWithin(window);
    QTRY_VERIFY(prefs->isVisible());
    // The third list belongs to the language picker, made under the preferences window.
    const QList<QWidget *> lists{prefs->findChild<QWidget *>(QStringLiteral("lbxLngLangPriorities")),
                                 prefs->findChild<QWidget *>(QStringLiteral("lbxWatchFolders")),
                                 frmLanguages::instance(prefs)->findChild<QWidget *>(QStringLiteral("lbxLanguages"))};
    for (QWidget *list : lists) {
      QVERIFY(list);
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
      QVERIFY(face->tableInterface());
      const int columns = face->tableInterface()->columnCount();
      QVERIFY(columns > 0);
      for (int column = 0; column < columns; ++column) {
        QCOMPARE(face->child(column)->role(), QAccessible::ColumnHeader);
        QCOMPARE(face->child(column)->text(QAccessible::Name), face->text(QAccessible::Name));
      }
    }
  }

  // A list shows no empty column: the Add-to-TV lists expose only the
  // columns they show, each under its heading.
  void listsExposeTheColumnsTheyShow()
  {
    // The Add-to-TV lists expose exactly these headings in this order; an extra hidden column
    // would make the compare fail.
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(PageId::AddToTV);
    FeaturePanel *panel = window->FindPage(PageId::AddToTV);
    QTRY_VERIFY(panel->isVisible());
    // The "(0)" counts are those of an empty list.
    const QList<std::pair<const char *, QStringList>> lists{
      {"lbxFileDrop", {QStringLiteral("Video Files (0)"), Loc::kGenStatusShort()}},
      {"lbxSubsFound", {QStringLiteral("Subtitle Files (0)"), Loc::kGenLanguageShort()}}};
    for (const auto &[name, headings] : lists) {
      auto *list = panel->findChild<ListBox *>(QLatin1String(name));
      QVERIFY(list);
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(list);
      QStringList read;
      for (int column = 0; column < face->tableInterface()->columnCount(); ++column)
        read << face->child(column)->text(QAccessible::Name);
      QCOMPARE(read, headings);
    }
  }

  // The found lists' drawn cells read as their tips tell: the group's dot as
  // the group and its number, the marks with their meanings; the details'
  // drawn captions, the quick look's release name and a tip read as text.
  void foundListsReadWhatTheyDraw_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::newRow("Download") << PageId::Download;
    QTest::newRow("Search") << PageId::Search;
  }

  void foundListsReadWhatTheyDraw()
  {
    // A catalogue of two English subtitles for one video's hash, in different sync groups, is
    // listed on Download or Search; their drawn cells, the details' captions, a tip and the quick
    // look are then read.
    QFETCH(PageId, page);
    QuorosFixture quoros;
    QuorosHarness::Fixture harness;
    const QString video = harness.makeVideo(QStringLiteral("The.Matrix.1999.mkv"));
    const QStringList hashes{QuorosHarness::movieHash(video)};
    // The row expected to carry the best-match and hearing-impaired marks, release "Release.9001".
    QJsonObject best = QuorosHarness::subtitle(QStringLiteral("9001"), QStringLiteral("0133093"), QStringLiteral("eng"),
                                               hashes, QuorosHarness::srt({QStringLiteral("Hello there.")}), 900, true);
    best.insert(QStringLiteral("syncGroup"), QStringLiteral("group-a"));
    QJsonObject other = QuorosHarness::subtitle(QStringLiteral("9002"), QStringLiteral("0133093"),
                                                      QStringLiteral("eng"), hashes,
                                                      QuorosHarness::srt({QStringLiteral("Guten Tag.")}), 40);
    other.insert(QStringLiteral("syncGroup"), QStringLiteral("group-b"));
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    harness.writeCatalogue(QJsonObject{
      {"anonymousQuota", 5000}, {"titles", QJsonArray{matrix}}, {"subtitles", QJsonArray{best, other}}});
    // The catalogue and the state file are handed over through the environment before signing on.
    qputenv("QUOROS_CATALOGUE", harness.cataloguePath().toUtf8());
    qputenv("QUOROS_STATE", harness.path(QStringLiteral("state.json")).toUtf8());
    QVERIFY(QuorosFixture::SignOn());
    // English and German are searched for, so the German-text subtitle, tagged English, is not the
    // only one that could match.
    Globals::sGlbSearchLangs = {QStringLiteral("eng"), QStringLiteral("ger")};
    // Every result listed, tips on, whatever the tests before chose.
    Globals::bGlbLangPrioDownload = false;
    KxMouseTip::kxTipsEnabled = true;
    frmMain *window = f.Open();
    window->resize(1100, 700);
    window->show();
    window->ShowPage(page);
    FeaturePanel *panel = window->FindPage(page);
    QTRY_VERIFY(panel->isVisible());
    SubsFoundModel *rows = nullptr;
    ListBox *list = nullptr;
    if (page == PageId::Download) {
      auto *download = static_cast<cntDownload *>(panel);
      // Download gets the video dropped, Search the IMDb number typed; both fill a found list.
      download->setProperty("iPrefHI", 0);  // hearing impaired ones listed too
      download->lbxFileDrop_DropObject({video});
      rows = download->SubsFoundRows();
      list = download->lbxSubsFound();
    } else {
      auto *search = static_cast<cntSearch *>(panel);
      QTest::keyClicks(search->txtIMDb(), QStringLiteral("0133093"));
      rows = search->SubsFoundRows();
      list = search->lbxSubsFound();
    }
    QTRY_COMPARE_WITH_TIMEOUT(rows->Count(), 2, kWaitMs);
    // The rows' order is not fixed, so the best row is found by its release name and the other row
    // is the one left.
    const int bestRow = rows->Row(0).sRelease == QLatin1String("Release.9001") ? 0 : 1;
    const int otherRow = 1 - bestRow;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    QVERIFY(table && table->tableInterface());
    // A missing cell reads as "(no cell)", so a failed compare prints text instead of reading a
    // null interface.
    const auto cell = [table](int row, int column) {
      QAccessibleInterface *at = table->tableInterface()->cellAt(row, column);
      return at ? at->text(QAccessible::Name) : QStringLiteral("(no cell)");
    };
    const QString group = Loc::kGenSyncGroup() + QStringLiteral(": ");
    // Column 1 reads the sync group with its number: the best row's group as 1, the other's as 2.
    QTRY_COMPARE_WITH_TIMEOUT(cell(bestRow, 1), group + QStringLiteral("1"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(cell(otherRow, 1), group + QStringLiteral("2"), kWaitMs);
    const QString marks = QStringLiteral("B: ") + Loc::kGenBestMatch() + QStringLiteral(", H: ")
                          + Loc::kPrefsSavingHearingImpaired();
    // Column 3 reads the marks with their meanings; a subtitle already saved puts the saved mark
    // first, and either form passes.
    QVERIFY2(cell(bestRow, 3) == marks || cell(bestRow, 3) == QStringLiteral("S: ") + Loc::kStsSaved()
                                                                   + QStringLiteral(", ") + marks,
             qPrintable(cell(bestRow, 3)));
    // The other row's marks cell is empty exactly when its marks hold no "GREEN".
    QCOMPARE(cell(otherRow, 3).isEmpty(), !rows->Row(otherRow).sMarks.contains(QLatin1String("GREEN")));

    // The details' drawn captions.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(bestRow, 0)).center());
    QTRY_COMPARE(list->ListIndex(), bestRow);
    // Saved As shows on both pages; the video caption only on Download.
    QStringList captions{QStringLiteral("lblSubtitleSavedAsTxt")};
    if (page == PageId::Download)
      captions << QStringLiteral("lblYourVideoTxt");
    for (const QString &name : captions) {
      auto *caption = panel->findChild<KxLabel *>(name);
      QVERIFY2(caption, qPrintable(name));
      QTRY_VERIFY(caption->isVisible());
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(caption);
      QCOMPARE(face->role(), QAccessible::StaticText);
      QCOMPARE(face->text(QAccessible::Name), name == QLatin1String("lblYourVideoTxt")
                                                  ? Loc::kGenVideoFile() + QStringLiteral(":")
                                                  : Loc::kGenSavedAs() + QStringLiteral(":"));
    }
    const QStringList faults = FaultsBelow(panel);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));

    // A tip, as the Upload page shows it for a copied address, reads as a
    // tooltip with its text.
    const auto hide = qScopeGuard([] { KxMouseTip::Hide(); });
    KxMouseTip::Show(QStringLiteral("URL Copied to Clipboard"), 1);
    QAccessibleInterface *tip = QAccessible::queryAccessibleInterface(KxMouseTip::instance());
    QCOMPARE(tip->role(), QAccessible::ToolTip);
    QCOMPARE(tip->text(QAccessible::Name), QStringLiteral("URL Copied to Clipboard"));
    KxMouseTip::Hide();

    // Space opens the quick look, whose drawn release name is read.
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    QTRY_VERIFY_WITH_TIMEOUT(frmSubsPreview::instance()->isVisible(), kWaitMs);
    auto *release = frmSubsPreview::instance()->findChild<KxLabel *>(QStringLiteral("txtSubName"));
    QVERIFY(release);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(release);
    QCOMPARE(face->role(), QAccessible::StaticText);
    QTRY_COMPARE_WITH_TIMEOUT(face->text(QAccessible::Name), QStringLiteral("Release.9001"), kWaitMs);
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!frmSubsPreview::instance()->isVisible());
  }

  // The mail link of the video information is one Tab stop either way: the
  // link is chosen as it takes the focus, Return follows it, and the next
  // press leaves it.
  void mailLinkIsOneTabStop_data()
  {
    // Tab and Shift+Tab, so the link is one stop from either side.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Tab") << Qt::KeyboardModifiers();
    QTest::newRow("Shift+Tab") << Qt::KeyboardModifiers(Qt::ShiftModifier);
  }

  // The link is reached from the Copy button with at most four presses, must be selected as it
  // takes the focus, opens one mailto address on Return and gives the focus up on the next press.
  void mailLinkIsOneTabStop()
  {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    frmVideoDebugInfo *info = frmVideoDebugInfo::instance();
    info->show();
    info->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(info));
    QLabel *mail = info->lblMail;
    // Both are enabled by hand so each can take the focus.
    mail->setEnabled(true);
    info->btnCopy->setEnabled(true);
    info->btnCopy->setFocus();
    QTRY_VERIFY(info->btnCopy->hasFocus());
    for (int press = 0; press < 4 && !mail->hasFocus(); ++press)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    QVERIFY(mail->hasFocus());
    QVERIFY(mail->hasSelectedText());
    QList<QUrl> opened;
    // The opener is replaced so Return records the address instead of starting a mail program; the
    // guard puts the default back on any exit.
    DesktopOpen::fnOpenUrl = [&opened](const QUrl &address) { opened << address; };
    const auto restore = qScopeGuard([] { DesktopOpen::fnOpenUrl = {}; });
    QTest::keyClick(mail, Qt::Key_Return);
    QTRY_COMPARE(opened.size(), 1);
    QCOMPARE(opened.first().scheme(), QStringLiteral("mailto"));
    QTest::keyClick(mail, Qt::Key_Tab, modifiers);
    QVERIFY(!mail->hasFocus());
    info->close();
  }
};

// Runs the slots above with the project's test main.
QUOR_TEST_MAIN(tst_AccessibleTree)
#include "tst_AccessibleTree.moc"
