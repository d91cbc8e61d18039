// The preferences window's toolbar: its nine items, the page it opens on,
// the page buttons, the Info button and the ways the window is shown.
#include "common/TestMain.h"

#include "state/Globals.h"
#include "preferences/PrefsToolBar.h"
#include "preferences/frmPreferences.h"

#include <QAction>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

namespace {

QStringList pushedItems(const PrefsToolBar *toolbar)
{
  QStringList pushed;
  for (int i = 0; i < PrefsToolBar::kItemCount; ++i) {
    if (toolbar->Item(i)->isChecked())
      pushed << toolbar->Item(i)->objectName();
  }
  return pushed;
}

void closePreferences()
{
  if (!frmPreferences::hasInstance())
    return;
  frmPreferences::instance()->close();
  QTRY_VERIFY(!frmPreferences::hasInstance());
}

} // namespace

class TestPrefsToolBar : public QObject
{
  Q_OBJECT

private slots:
  void init() { Globals::iGlbPreferencePanel = 0; }
  void cleanup()
  {
    closePreferences();
    frmPreferences::fnShowAboutWithin = nullptr;
    Globals::iGlbPreferencePanel = 0;
  }

  void nineItemsInOrder_data()
  {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("0") << 0 << "ToolItem3" << "space" << "";
    QTest::newRow("1") << 1 << "TBGeneral" << "toggle" << "General";
    QTest::newRow("2") << 2 << "TBSaveSettings" << "toggle" << "Download Subtitles";
    QTest::newRow("3") << 3 << "TBLang" << "toggle" << "Languages";
    QTest::newRow("4") << 4 << "TBWatch" << "toggle" << "Watch Folders";
    QTest::newRow("5") << 5 << "TBVc" << "toggle" << "Vellumcatalog";
    QTest::newRow("6") << 6 << "ToolItem1" << "space" << "";
    QTest::newRow("7") << 7 << "TBInfo" << "push" << "Info";
    QTest::newRow("8") << 8 << "ToolItem2" << "space" << "";
  }

  void nineItemsInOrder()
  {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    PrefsToolBar toolbar;
    QCOMPARE(toolbar.actions().size(), PrefsToolBar::kItemCount);
    QAction *item = toolbar.Item(index);
    QCOMPARE(item->objectName(), name);
    QVERIFY(item->isEnabled());
    QCOMPARE(PrefsToolBar::IsSpace(item), kind == "space");
    QCOMPARE(item->isCheckable(), kind == "toggle");
    if (kind != "space") {
      QCOMPARE(item->text(), caption);
      QVERIFY(!item->icon().isNull());
    }
    QCOMPARE(pushedItems(&toolbar), QStringList{"TBGeneral"});
    if (kind == "toggle")
      QCOMPARE(toolbar.PageItem(index - 1), item);
  }

  // The first window opens on General; the page chosen with the toolbar is
  // the page of the next window, until the application quits.
  void windowRemembersPage()
  {
    frmPreferences *prefs = frmPreferences::instance();
    QCOMPARE(prefs->Panel()->currentIndex(), 0);
    QCOMPARE(pushedItems(prefs->frmPreferencesToolBar()), QStringList{"TBGeneral"});

    prefs->frmPreferencesToolBar()->TBWatch->trigger();
    QCOMPARE(prefs->Panel()->currentIndex(), 3);
    QCOMPARE(Globals::iGlbPreferencePanel, 3);
    QCOMPARE(pushedItems(prefs->frmPreferencesToolBar()), QStringList{"TBWatch"});

    closePreferences();
    prefs = frmPreferences::instance();
    QCOMPARE(prefs->Panel()->currentIndex(), 3);
    QCOMPARE(pushedItems(prefs->frmPreferencesToolBar()), QStringList{"TBWatch"});
  }

  // Building a window passes through page 1, so that the page change runs
  // also for the first page, which the panel shows already.
  void openPassesThroughPageOne_data()
  {
    QTest::addColumn<int>("remembered");
    QTest::addColumn<QList<int>>("changes");
    QTest::newRow("General") << 0 << QList<int>{1, 0};
    QTest::newRow("Download Subtitles") << 1 << QList<int>{1};
    QTest::newRow("log-in") << 4 << QList<int>{1, 4};
  }

  void openPassesThroughPageOne()
  {
    QFETCH(int, remembered);
    QFETCH(QList<int>, changes);
    Globals::iGlbPreferencePanel = remembered;
    frmPreferences *prefs = frmPreferences::instance();
    prefs->Panel()->setCurrentIndex(2);
    QSignalSpy pages(prefs, &frmPreferences::pageChanged);
    prefs->frmPreferencesToolBar_Open();
    QList<int> seen;
    for (const QList<QVariant> &args : pages)
      seen << args.at(0).toInt();
    QCOMPARE(seen, changes);
    QCOMPARE(prefs->Panel()->currentIndex(), remembered);
    QCOMPARE(pushedItems(prefs->frmPreferencesToolBar()), QStringList{prefs->frmPreferencesToolBar()->PageItem(remembered)->objectName()});
  }

  void pageButtonsAndSpaces()
  {
    frmPreferences *prefs = frmPreferences::instance();
    PrefsToolBar *toolbar = prefs->frmPreferencesToolBar();
    for (int page = 0; page < frmPreferences::kPageCount; ++page) {
      QTest::mouseClick(toolbar->widgetForAction(toolbar->PageItem(page)), Qt::LeftButton);
      QCOMPARE(prefs->Panel()->currentIndex(), page);
      QCOMPARE(Globals::iGlbPreferencePanel, page);
      QCOMPARE(pushedItems(toolbar), QStringList{toolbar->PageItem(page)->objectName()});
    }
    // The pushed button clicked again stays pushed, on its page.
    QTest::mouseClick(toolbar->widgetForAction(toolbar->TBVc), Qt::LeftButton);
    QCOMPARE(pushedItems(toolbar), QStringList{"TBVc"});
    QCOMPARE(prefs->Panel()->currentIndex(), 4);
    // A space changes nothing.
    prefs->frmPreferencesToolBar_Action(toolbar->ToolItem1);
    QCOMPARE(prefs->Panel()->currentIndex(), 4);
    QCOMPARE(Globals::iGlbPreferencePanel, 4);
    QVERIFY(frmPreferences::hasInstance());
  }

  // Info closes the window and then shows the About window; the remembered
  // page stays and Info is never left pushed.
  void infoClosesThenShowsAbout()
  {
    Globals::iGlbPreferencePanel = 2;
    QMainWindow main;
    main.show();
    frmPreferences::instance()->ShowWithin(&main);
    bool closedFirst = false;
    frmPreferences::fnShowAboutWithin = [&] {
      closedFirst = !frmPreferences::instance()->isVisible();
    };
    // The call above rebuilt no window: only the first one counts.
    QPointer<frmPreferences> first = frmPreferences::instance();
    PrefsToolBar *toolbar = first->frmPreferencesToolBar();
    QTest::mouseClick(toolbar->widgetForAction(toolbar->TBInfo), Qt::LeftButton);
    QVERIFY(closedFirst || first.isNull());
    QTRY_VERIFY(first.isNull());
    QCOMPARE(Globals::iGlbPreferencePanel, 2);
    QVERIFY(!frmPreferences::instance()->frmPreferencesToolBar()->TBInfo->isChecked());
  }

  void showForms_data()
  {
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("attached");
    QTest::addColumn<int>("modality");
    // Without a main window Show has nothing to attach to; every form is modal.
    QTest::newRow("Show") << "Show" << false << int(Qt::WindowModal);
    QTest::newRow("ShowModalWithin") << "ShowModalWithin" << true << int(Qt::WindowModal);
    QTest::newRow("ShowWithin") << "ShowWithin" << true << int(Qt::WindowModal);
  }

  void showForms()
  {
    QFETCH(QString, form);
    QFETCH(bool, attached);
    QFETCH(int, modality);
    QMainWindow main;
    main.show();
    frmPreferences *prefs = frmPreferences::instance();
    if (form == "Show")
      prefs->Show();
    else if (form == "ShowModalWithin")
      prefs->ShowModalWithin(&main);
    else
      prefs->ShowWithin(&main);
    QVERIFY(prefs->isVisible());
    QCOMPARE(prefs->parentWidget(), attached ? &main : nullptr);
    QCOMPARE(int(prefs->windowModality()), modality);
    // The General page's height below the toolbar, the design's width.
    QCOMPARE(prefs->Panel()->size(), QSize(frmPreferences::kWidth, 472));
    QCOMPARE(prefs->width(), frmPreferences::kWidth);
    QCOMPARE(prefs->windowTitle(), QStringLiteral("Preferences"));
    QVERIFY(!(prefs->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    closePreferences();
  }
};

QUOR_TEST_MAIN(TestPrefsToolBar)
#include "tst_PrefsToolBar.moc"
