// The main toolbar in a window of its own: page segments, the Upload log-in,
// the Go items, tool tips, the two buttons and the look in light and dark
// palettes.
#include "common/TestMain.h"

#include "state/Globals.h"
#include "controls/KxMouseTip.h"
#include "title/frmSubsPreview.h"
#include "mainwindow/MainToolbarDisplaySegment.h"
#include "mainwindow/MainToolbarPreferencesButton.h"
#include "mainwindow/MainToolbarQuitButton.h"
#include "mainwindow/NSToolbarMain.h"
#include "preferences/frmPreferences.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <memory>

namespace {

// A main window like the application's: nine pages, a menu bar whose Go items
// start hidden, and the toolbar wired to the page panel.
struct ToolbarWindow
{
  QMainWindow window;
  QStackedWidget *pages = new QStackedWidget;
  NSToolbarMain *toolbar = new NSToolbarMain;
  std::unique_ptr<QSignalSpy> logins;
  QList<int> requested;

  ToolbarWindow()
  {
    for (int i = 0; i < 9; ++i)
      pages->addWidget(new QWidget);
    window.setCentralWidget(pages);
    QMenu *go = window.menuBar()->addMenu(QStringLiteral("Go"));
    for (const char *name : {"GoDownloadSubtitles", "GoUploadSubtitles", "GoSynchronizeSubtitles",
                             "GoAddtoTV", "GoConvertVideos"}) {
      QAction *item = go->addAction(QString::fromLatin1(name));
      item->setObjectName(QString::fromLatin1(name));
      item->setVisible(false);
    }
    logins = std::make_unique<QSignalSpy>(toolbar, &NSToolbarMain::loginRequested);
    QObject::connect(toolbar, &NSToolbarMain::pageRequested, pages, [this](int page) {
      requested << page;
      pages->setCurrentIndex(page);
    });
    window.resize(1024, 560);
  }

  void clickSegment(int segment) { QTest::mouseClick(toolbar->BtDisplay->segmentButton(segment), Qt::LeftButton); }
};

// How far apart in lightness the drawn pixels of an icon and a background are.
int iconContrast(const QIcon &icon, QSize size, QIcon::Mode mode, QIcon::State state, const QColor &background)
{
  const QImage image = icon.pixmap(size, 1.0, mode, state).toImage().convertToFormat(QImage::Format_ARGB32);
  int drawn = 0;
  qint64 lightness = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 200) {
        ++drawn;
        lightness += c.lightness();
      }
    }
  }
  return drawn ? qAbs(int(lightness / drawn) - background.lightness()) : 0;
}

QPalette darkPalette()
{
  QPalette p;
  p.setColor(QPalette::Window, QColor(45, 45, 48));
  p.setColor(QPalette::WindowText, QColor(230, 230, 230));
  p.setColor(QPalette::Button, QColor(58, 58, 62));
  p.setColor(QPalette::ButtonText, QColor(235, 235, 235));
  p.setColor(QPalette::Highlight, QColor(64, 140, 230));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(120, 120, 120));
  return p;
}

} // namespace

class TestMainToolbar : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    Globals::bGlbSubsPreviewWindowIsOpen = false;
    KxMouseTip::kxTipsEnabled = true;
  }

  void cleanup()
  {
    if (frmPreferences::hasInstance())
      delete frmPreferences::instance();
    frmSubsPreview::instance()->Close();
    Globals::bGlbSubsPreviewWindowIsOpen = false;
  }

  void identifiersInOrder()
  {
    NSToolbarMain toolbar;
    const QStringList expected{QStringLiteral("preferences"), NSToolbarMain::NSToolbarSpaceItemIdentifier,
                               QStringLiteral("display"), NSToolbarMain::NSToolbarFlexibleSpaceItemIdentifier,
                               QStringLiteral("quit")};
    QCOMPARE(toolbar.Event_toolbarDefaultItemIdentifiers(), expected);
    QCOMPARE(&toolbar.Event_toolbarAllowedItemIdentifiers(), &toolbar.Event_toolbarDefaultItemIdentifiers());
  }

  void itemsOnlyForOwnIdentifiers_data()
  {
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<bool>("made");
    QTest::newRow("preferences") << "preferences" << true;
    QTest::newRow("display") << "display" << true;
    QTest::newRow("quit") << "quit" << true;
    QTest::newRow("space") << NSToolbarMain::NSToolbarSpaceItemIdentifier << false;
    QTest::newRow("flexible space") << NSToolbarMain::NSToolbarFlexibleSpaceItemIdentifier << false;
    QTest::newRow("unknown") << "search" << false;
    QTest::newRow("empty") << "" << false;
  }

  void itemsOnlyForOwnIdentifiers()
  {
    QFETCH(QString, identifier);
    QFETCH(bool, made);
    NSToolbarMain toolbar;
    QWidget *first = toolbar.Event_itemForItemIdentifier(identifier, false);
    QCOMPARE(first != nullptr, made);
    if (made) {
      // Every request makes a new control; the field names the newest.
      QWidget *second = toolbar.Event_itemForItemIdentifier(identifier, true);
      QVERIFY(second != first);
      QWidget *field = identifier == "preferences" ? static_cast<QWidget *>(toolbar.BtPreferences)
                       : identifier == "display"   ? static_cast<QWidget *>(toolbar.BtDisplay)
                                                   : static_cast<QWidget *>(toolbar.BtQuit);
      QCOMPARE(field, second);
    }
  }

  // Attaching builds the five items in order, selects segment 0, shows page 0
  // whatever page was shown, and makes exactly the four Go items visible.
  void attachShowsFirstPage()
  {
    ToolbarWindow w;
    w.pages->setCurrentIndex(2);
    w.toolbar->Attach(&w.window);
    QCOMPARE(w.pages->currentIndex(), 0);
    QCOMPARE(w.toolbar->BtDisplay->selectedSegment(), 0);
    QCOMPARE(w.requested, QList<int>{0});
    QCOMPARE(w.logins->count(), 0);
    QStringList order;
    for (QAction *item : w.toolbar->actions())
      order << item->objectName();
    QCOMPARE(order, w.toolbar->ItemIdentifiers());
    for (QAction *item : w.window.findChildren<QAction *>()) {
      if (item->objectName().startsWith("Go"))
        QCOMPARE(item->isVisible(), item->objectName() != "GoConvertVideos");
    }
    QVERIFY(!w.toolbar->isMovable());
    QVERIFY(!w.toolbar->toggleViewAction()->isVisible());
  }

  void segmentClickShowsPage_data()
  {
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("logins");
    QTest::newRow("Download") << 0 << 0;
    QTest::newRow("Upload logs in again") << 1 << 1;
    QTest::newRow("Sync") << 2 << 0;
    QTest::newRow("Add to TV") << 3 << 0;
  }

  void segmentClickShowsPage()
  {
    QFETCH(int, segment);
    QFETCH(int, logins);
    ToolbarWindow w;
    w.toolbar->Attach(&w.window);
    w.window.show();
    // The Upload log-in comes before the page, even while signed on.
    QList<int> order;
    QObject::connect(w.toolbar, &NSToolbarMain::loginRequested, [&] { order << -1; });
    QObject::connect(w.toolbar, &NSToolbarMain::pageRequested, [&](int page) { order << page; });
    Globals::bGlbVcConnected = true;
    w.clickSegment(segment);
    Globals::bGlbVcConnected = false;
    QCOMPARE(w.pages->currentIndex(), segment);
    QCOMPARE(w.logins->count(), logins);
    const QList<int> expected = logins ? QList<int>{-1, segment} : QList<int>{segment};
    QCOMPARE(order, expected);

    // While the Search page (no segment) is shown, the segment stays; a click
    // on it shows its page again.
    w.pages->setCurrentIndex(4);
    QCOMPARE(w.toolbar->BtDisplay->selectedSegment(), segment);
    w.clickSegment(segment);
    QCOMPARE(w.pages->currentIndex(), segment);
    QCOMPARE(w.logins->count(), 2 * logins);
  }

  // A page chosen elsewhere (Go menu, hand-over) selects its segment through
  // the main window's page change: no page request and no log-in follow.
  void selectingFromCodeRaisesNothing()
  {
    ToolbarWindow w;
    w.toolbar->Attach(&w.window);
    QSignalSpy actions(w.toolbar->BtDisplay.data(), &MainToolbarDisplaySegment::Action);
    w.requested.clear();
    for (int page : {1, 3, 2}) {
      w.toolbar->BtDisplay->setSelectedSegment(page);
      QCOMPARE(w.toolbar->BtDisplay->selectedSegment(), page);
    }
    w.toolbar->BtDisplay->setSelectedSegment(4);
    QCOMPARE(w.toolbar->BtDisplay->selectedSegment(), 2);
    QCOMPARE(actions.count(), 0);
    QCOMPARE(w.logins->count(), 0);
    QVERIFY(w.requested.isEmpty());
  }

  // Every toolbar control closes an open subtitle preview before it acts;
  // with the flag false the preview window is not touched.
  void controlsClosePreviewFirst_data()
  {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("previewOpen");
    for (const char *control : {"segment", "preferences", "quit"}) {
      QTest::newRow(qPrintable(QString("%1, preview open").arg(control))) << control << true;
      QTest::newRow(qPrintable(QString("%1, preview closed").arg(control))) << control << false;
    }
  }

  void controlsClosePreviewFirst()
  {
    QFETCH(QString, control);
    QFETCH(bool, previewOpen);
    ToolbarWindow w;
    w.toolbar->Attach(&w.window);
    w.window.show();
    // The flag decides, not the window's visibility: a shown preview whose
    // flag is false stays as it is.
    frmSubsPreview::instance()->show();
    QCoreApplication::processEvents();
    Globals::bGlbSubsPreviewWindowIsOpen = previewOpen;
    int actedWithPreviewOpen = -1;
    auto acted = [&] { actedWithPreviewOpen = Globals::bGlbSubsPreviewWindowIsOpen ? 1 : 0; };
    QObject::connect(w.toolbar, &NSToolbarMain::pageRequested, acted);
    QObject::connect(w.toolbar, &NSToolbarMain::quitRequested, acted);

    if (control == "segment") {
      w.clickSegment(2);
    } else if (control == "quit") {
      QSignalSpy quits(w.toolbar, &NSToolbarMain::quitRequested);
      QTest::mouseClick(w.toolbar->BtQuit, Qt::LeftButton);
      QCOMPARE(quits.count(), 1);
    } else {
      QTest::mouseClick(w.toolbar->BtPreferences, Qt::LeftButton);
      QVERIFY(frmPreferences::hasInstance());
      frmPreferences *prefs = frmPreferences::instance();
      QVERIFY(prefs->isVisible());
      QCOMPARE(prefs->windowModality(), Qt::WindowModal);
      QCOMPARE(prefs->parentWidget(), &w.window);
      actedWithPreviewOpen = Globals::bGlbSubsPreviewWindowIsOpen ? 1 : 0;
    }
    QCOMPARE(actedWithPreviewOpen, 0);
    QCOMPARE(frmSubsPreview::instance()->isVisible(), !previewOpen);
  }

  void tipsFollowTheSwitch()
  {
    ToolbarWindow w;
    w.toolbar->Attach(&w.window);
    KxMouseTip::kxTipsEnabled = false;
    w.toolbar->SetTips();
    QCOMPARE(w.toolbar->BtPreferences->toolTip(), QString());
    QCOMPARE(w.toolbar->BtQuit->toolTip(), QString());
    for (int i = 0; i < 4; ++i)
      QCOMPARE(w.toolbar->BtDisplay->toolTipForSegment(i), QString());

    KxMouseTip::kxTipsEnabled = true;
    w.toolbar->SetTips();
    QCOMPARE(w.toolbar->BtPreferences->toolTip(), QStringLiteral("Preferences"));
    QCOMPARE(w.toolbar->BtQuit->toolTip(), QStringLiteral("Quit"));
    QStringList tips;
    for (int i = 0; i < 4; ++i)
      tips << w.toolbar->BtDisplay->toolTipForSegment(i);
    QCOMPARE(tips, (QStringList{"Download Subtitles", "Upload Subtitles", "Synchronize Subtitles", "Add to TV"}));
  }

  void controlSizes()
  {
    MainToolbarPreferencesButton prefs;
    MainToolbarQuitButton quit;
    for (QToolButton *button : {static_cast<QToolButton *>(&prefs), static_cast<QToolButton *>(&quit)}) {
      QCOMPARE(button->size(), QSize(48, 24));
      QCOMPARE(button->iconSize(), QSize(16, 16));
      QVERIFY(!button->icon().isNull());
    }
    MainToolbarDisplaySegment segments;
    QCOMPARE(segments.size(), QSize(180, 24));
    QCOMPARE(segments.segmentCount(), 4);
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(segments.segmentButton(i)->width(), 40);
      QVERIFY(!segments.segmentButton(i)->icon().isNull());
      QCOMPARE(MainToolbarDisplaySegment::ImageSize(i), i == 3 ? QSize(30, 28) : QSize(16, 16));
    }
    // The larger Add to TV picture is scaled down into its segment, keeping its shape.
    const QSize tv = segments.segmentButton(3)->iconSize();
    QVERIFY(tv.height() <= 24 && tv.width() <= 40 && tv.width() > tv.height());
  }

  // The symbols take the palette's colours: they stand out from the window in
  // a light and in a dark palette, and are made again when it changes.
  void symbolsReadInLightAndDarkPalettes_data()
  {
    QTest::addColumn<QPalette>("palette");
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::ButtonText, QColor(20, 20, 20));
    light.setColor(QPalette::Highlight, QColor(48, 140, 198));
    QTest::newRow("light") << light;
    QTest::newRow("dark") << darkPalette();
  }

  void symbolsReadInLightAndDarkPalettes()
  {
    QFETCH(QPalette, palette);
    ToolbarWindow w;
    w.toolbar->Attach(&w.window);
    w.window.setPalette(palette);
    w.window.show();
    const QColor window = palette.color(QPalette::Window);
    for (int i = 0; i < 4; ++i) {
      QToolButton *segment = w.toolbar->BtDisplay->segmentButton(i);
      for (QIcon::State state : {QIcon::Off, QIcon::On})
        QVERIFY2(iconContrast(segment->icon(), segment->iconSize(), QIcon::Normal, state, window) > 90,
                 qPrintable(QString("segment %1").arg(i)));
    }
    QToolButton *quit = w.toolbar->BtQuit;
    QVERIFY(iconContrast(quit->icon(), quit->iconSize(), QIcon::Normal, QIcon::Off, window) > 90);
    const QByteArray shots = qgetenv("QUOR_SHOT_DIR");
    if (!shots.isEmpty())
      w.window.grab().save(QString::fromLocal8Bit(shots) + "/main-toolbar-" + QTest::currentDataTag() + ".png");
  }
};

QUOR_TEST_MAIN(TestMainToolbar)
#include "tst_MainToolbar.moc"
