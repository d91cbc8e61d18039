// What a screen reader meets, read from the accessible tree as it reads it:
// from each page of the window down, from the toolbar, the status bar, every
// page of the preferences window and the small windows. Every control that
// shows and can be used has a name, and every one that is pressed has a
// press action. A canvas button acts as a button; a strip toggle tells its
// state.
#include "common/MainWindowFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"

#include "addtotv/cntAddToTV.h"
#include "controls/CanvasButton.h"
#include "download/cntDownload.h"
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
#include "preferences/PrefsToolBar.h"
#include "preferences/frmLanguages.h"
#include "preferences/frmPreferences.h"
#include "search/cntSearch.h"
#include "support/frmDebug.h"
#include "support/frmInfo.h"
#include "sync/cntSync.h"
#include "upload/cntUpload.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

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
    return true;
  default:
    return false;
  }
}

bool Pressable(QAccessible::Role role)
{
  return role == QAccessible::Button || role == QAccessible::CheckBox || role == QAccessible::RadioButton
         || role == QAccessible::ButtonMenu || role == QAccessible::ButtonDropDown;
}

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
  if (!face || !face->isValid() || depth > 64 || face->state().invisible)
    return;
  const QAccessible::Role role = face->role();
  if (role == QAccessible::Button)
    buttons << face->text(QAccessible::Name);
  if (Interactive(role) && !face->state().disabled) {
    if (face->text(QAccessible::Name).trimmed().isEmpty())
      faults << QStringLiteral("no name: ") + Describe(face);
    if (Pressable(role) && (!face->actionInterface() || face->actionInterface()->actionNames().isEmpty()))
      faults << QStringLiteral("no action: ") + Describe(face);
  }
  if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree)
    return;
  for (int i = 0; i < face->childCount(); ++i)
    Walk(face->child(i), faults, buttons, depth + 1);
}

QStringList FaultsBelow(QObject *top, QStringList *buttons = nullptr)
{
  QStringList faults;
  QStringList names;
  Walk(QAccessible::queryAccessibleInterface(top), faults, names);
  if (buttons)
    *buttons = names;
  return faults;
}

} // namespace

class tst_AccessibleTree : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

private slots:
  // The real pages in the window.
  void initTestCase()
  {
    f.Install();
    RealPages::Register();
  }

  void cleanup()
  {
    if (frmPreferences::hasInstance())
      delete frmPreferences::instance();
    f.Close();
  }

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
    if (!openButton.isEmpty())
      QVERIFY2(buttons.contains(openButton), qPrintable(buttons.join(QStringLiteral(", "))));
  }

  // The toolbar's symbols, the status bar's parts, whether work runs or not.
  void toolbarAndStatusBar()
  {
    frmMain *window = f.Open();
    window->show();
    window->cntStatusBar1()->cvsBtnStop()->show();
    QStringList faults = FaultsBelow(window->oMainToolbar) + FaultsBelow(window->cntStatusBar1());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));

    // The status text reads as what it shows, a new message included.
    window->cntStatusBar1()->Show(QStringLiteral("Cannot open \u201Cx\u201D: its name is not valid text."), true);
    QAccessibleInterface *text = QAccessible::queryAccessibleInterface(window->cntStatusBar1()->cvsStatusBar());
    QVERIFY(text->text(QAccessible::Name).startsWith(QStringLiteral("Cannot open")));
    QVERIFY(!QAccessible::queryAccessibleInterface(window->cntStatusBar1()->whlStatus())->text(QAccessible::Name).isEmpty());

    // The stop button presses as a release over it does.
    QSignalSpy stop(window->cntStatusBar1(), &cntStatusBar::StopAllRequested);
    QAccessibleInterface *button = QAccessible::queryAccessibleInterface(window->cntStatusBar1()->cvsBtnStop());
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), Loc::kGenStopAllWorkers());
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(stop.count(), 1);
  }

  // A canvas button is a button whose press action runs its click, and a
  // strip toggle tells whether it is on; neither takes the keyboard focus.
  void canvasButtonsPressAndToggle()
  {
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
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(bool(face->state().checked), !before);
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(bool(face->state().checked), before);
  }

  // Every page of the preferences window, the off-screen controls not read
  // as showing.
  void preferencesWindow()
  {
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
    for (const char *hidden : {"CheckBox1", "cbGenSSLTLS"}) {
      auto *control = prefs->findChild<QWidget *>(QLatin1String(hidden));
      QVERIFY(control);
      QVERIFY2(QAccessible::queryAccessibleInterface(control)->state().invisible, hidden);
    }
  }

  // The About window, its icon, the debug log and the language picker.
  void smallWindows()
  {
    frmMain *window = f.Open();
    window->show();
    frmInfo *about = frmInfo::instance();
    about->show();
    QVERIFY(!QAccessible::queryAccessibleInterface(about)->text(QAccessible::Name).isEmpty());
    auto *icon = about->findChild<QWidget *>(QStringLiteral("imgIcon"));
    QVERIFY(icon && !QAccessible::queryAccessibleInterface(icon)->text(QAccessible::Name).isEmpty());
    frmDebug *debug = frmDebug::instance();
    debug->show();
    frmPreferences *prefs = frmPreferences::instance();
    frmLanguages *picker = frmLanguages::instance(prefs);
    picker->show();
    // The filter's clear button shows once there is something to clear.
    if (auto *filter = picker->findChild<QLineEdit *>())
      filter->setText(QStringLiteral("E"));
    QStringList faults = FaultsBelow(about) + FaultsBelow(debug) + FaultsBelow(picker);
    about->close();
    debug->close();
    picker->close();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
  }
};

QUOR_TEST_MAIN(tst_AccessibleTree)
#include "tst_AccessibleTree.moc"
