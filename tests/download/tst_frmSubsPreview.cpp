// The preview window: its placement and remembered frame, its controls, the
// cached text it shows, and the rules by which it closes itself.
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "download/PreviewTestSupport.h"

#include "state/Globals.h"
#include "state/records/structSubsPreview.h"
#include "controls/KxLabel.h"
#include "title/SubsPreviewCache.h"
#include "title/frmSubsPreview.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTimer>

namespace {

// The main window as the preview sees it: a result list, a text field, a
// bare canvas, and the Search page's result list on a hidden page.
struct MainWindowStandIn
{
  // Two result lists share the name lbxSubsFound; the copy on the hidden Search page lies at a
  // different spot, which pressesOutsideTheWindow relies on.
  QMainWindow window;
  QWidget *centre = new QWidget;
  QListWidget *list = new QListWidget(centre);
  QLineEdit *field = new QLineEdit(centre);
  QWidget *canvas = new QWidget(centre);
  QWidget *searchPage = new QWidget(centre);
  QListWidget *searchList = new QListWidget(searchPage);

  MainWindowStandIn()
  {
    list->setObjectName(QStringLiteral("lbxSubsFound"));
    field->setObjectName(QStringLiteral("txtIMDb"));
    searchPage->setObjectName(QStringLiteral("cntSearch1"));
    searchList->setObjectName(QStringLiteral("lbxSubsFound"));
    list->setGeometry(10, 10, 300, 200);
    field->setGeometry(10, 220, 300, 24);
    canvas->setGeometry(10, 260, 300, 280);
    searchPage->setGeometry(700, 10, 300, 500);
    searchList->setGeometry(20, 20, 200, 200);
    // The Search page is hidden, so its result list cannot be seen although it keeps its geometry.
    searchPage->hide();
    window.setCentralWidget(centre);
    window.setGeometry(100, 50, 1024, 560);
    window.show();
  }
};

// Always goes through instance(), so a test gets the same window the preview code itself would
// reach.
frmSubsPreview *openWindow()
{
  frmSubsPreview *window = frmSubsPreview::instance();
  window->Show();
  return window;
}

using PreviewTestSupport::applyCloseRules;
using PreviewTestSupport::centreOf;

} // namespace

class TestFrmSubsPreview : public QObject
{
  Q_OBJECT

  MainWindowStandIn *m_main = nullptr;

private slots:
  void initTestCase()
  {
    Globals::InitColors();
    m_main = new MainWindowStandIn;
    // The preview takes its parent and its centring from this window.
    frmSubsPreview::fnMainWindow = [this] { return &m_main->window; };
  }

  void cleanupTestCase() { delete m_main; }

  void init()
  {
    Globals::iGlbSubPreviewTopLeftWidthHeight.clear();
    Globals::oGlbSubPreviews.clear();
    // The result list holds the focus at the start of each test, because focusElsewhereCloses
    // shows that focus on another control closes the window.
    m_main->list->setFocus();
  }

  void cleanup()
  {
    // A press left over from a test could keep the mouse grabbed or leave the window's mouse-down
    // state set for the next test.
    if (QWidget::mouseGrabber())
      QWidget::mouseGrabber()->releaseMouse();
    QTest::mouseRelease(m_main->canvas, Qt::LeftButton);
    if (Globals::bGlbSubsPreviewWindowIsOpen)
      frmSubsPreview::instance()->Close();
    // Waits for the deferred deletion, so the next test's instance() builds a fresh window.
    QTRY_VERIFY(!frmSubsPreview::hasInstance());
  }

  void centredOnTheMainWindow_data()
  {
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<QRect>("frame");
    // 100 + (1024 − 300) / 2 gives x 462, and 50 + (560 − 360) / 2 gives y 150; the size stays 300
    // by 360.
    QTest::newRow("even") << QRect(100, 50, 1024, 560) << QRect(462, 150, 300, 360);
    // One more pixel of height makes the vertical offset 100.5, and the half is dropped, so y
    // stays 150.
    QTest::newRow("half point truncated") << QRect(100, 50, 1024, 561) << QRect(462, 150, 300, 360);
    // A main window smaller than the preview puts it above and to the left: −401 + (200 − 300) / 2
    // = −451 and −301 + (200 − 360) / 2 = −381.
    QTest::newRow("toward zero") << QRect(-401, -301, 200, 200) << QRect(-451, -381, 300, 360);
  }

  void centredOnTheMainWindow()
  {
    QFETCH(QRect, mainWindow);
    QFETCH(QRect, frame);
    QCOMPARE(frmSubsPreview::CentredOn(mainWindow, QSize(300, 360)), frame);
  }

  void rememberedFrame_data()
  {
    QTest::addColumn<QList<qint64>>("stored");
    QTest::addColumn<QRect>("frame");  // null: none usable
    // The stored order is top, left, width, height, while QRect takes left and top first.
    QTest::newRow("top, left, width, height") << QList<qint64>{40, 30, 400, 500} << QRect(30, 40, 400, 500);
    QTest::newRow("negative left kept") << QList<qint64>{0, -900, 400, 500} << QRect(-900, 0, 400, 500);
    // A negative left is accepted but a negative top is not, so this frame is rejected.
    QTest::newRow("top above the screen") << QList<qint64>{-1, 30, 400, 500} << QRect();
    // Only exactly four stored values make a usable frame.
    QTest::newRow("three values") << QList<qint64>{40, 30, 400} << QRect();
    QTest::newRow("five values") << QList<qint64>{40, 30, 400, 500, 1} << QRect();
    QTest::newRow("none") << QList<qint64>{} << QRect();
  }

  void rememberedFrame()
  {
    QFETCH(QList<qint64>, stored);
    QFETCH(QRect, frame);
    const auto remembered = frmSubsPreview::RememberedFrame(stored);
    QCOMPARE(remembered.has_value(), !frame.isNull());
    if (remembered)
      QCOMPARE(*remembered, frame);
  }

  void frameIsRememberedForTheNextOpening()
  {
    frmSubsPreview *window = openWindow();
    QCOMPARE(window->geometry(), QRect(462, 150, 300, 360));
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);

    window->setGeometry(20, 30, 500, 600);
    // Moving or resizing the window stores its frame at once in top, left order: geometry (20, 30)
    // becomes {30, 20, ...}.
    QCOMPARE(Globals::iGlbSubPreviewTopLeftWidthHeight, (QList<qint64>{30, 20, 500, 600}));
    window->Close();
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
    QTRY_VERIFY(!frmSubsPreview::hasInstance());
    QCOMPARE(Globals::iGlbSubPreviewTopLeftWidthHeight, (QList<qint64>{30, 20, 500, 600}));

    window = openWindow();
    QCOMPARE(window->geometry(), QRect(20, 30, 500, 600));
    // A reopened window starts with no subtitle id and no press recorded.
    QCOMPARE(window->sCurrentSubtitleID, QString());
    QCOMPARE(window->bMouseDown, false);
    window->Close();
    QTRY_VERIFY(!frmSubsPreview::hasInstance());

    // The layout reset empties the remembered frame.
    Globals::iGlbSubPreviewTopLeftWidthHeight.clear();
    QCOMPARE(openWindow()->geometry(), QRect(462, 150, 300, 360));
  }

  // A closed window is gone at once, before Qt deletes it, and its late
  // deletion leaves the next window's open flag alone; a window destroyed
  // while open, with its main window, leaves no open flag behind.
  void openFlagFollowsTheWindowsLife()
  {
    const QPointer<frmSubsPreview> closed = openWindow();
    closed->Close();
    // Close takes the instance away at once, although Qt deletes the widget later.
    QVERIFY(!frmSubsPreview::hasInstance());
    const QPointer<frmSubsPreview> next = openWindow();
    QVERIFY(next != closed);
    QTRY_VERIFY(closed.isNull());
    // Deleting the old window after the new one opened must not clear the new window's open flag.
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
    QVERIFY(next->isVisible());
    next->Close();

    auto *otherMain = new QMainWindow;
    otherMain->show();
    frmSubsPreview::fnMainWindow = [otherMain] { return otherMain; };
    // The guard puts back the usual main window hook even if a check below ends the test early.
    const auto restore = qScopeGuard([this] { frmSubsPreview::fnMainWindow = [this] { return &m_main->window; }; });
    const QPointer<frmSubsPreview> owned = openWindow();
    QCOMPARE(owned->parentWidget(), otherMain);
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
    // Deleting the parent destroys the preview while it is open; that path must also clear the
    // open flag and the instance.
    delete otherMain;
    QVERIFY(owned.isNull());
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
    QVERIFY(!frmSubsPreview::hasInstance());
  }

  void sizeLimitsAndControls_data()
  {
    QTest::addColumn<QSize>("asked");
    QTest::addColumn<QSize>("size");
    QTest::newRow("design size") << QSize(300, 360) << QSize(300, 360);
    // The window is limited to at least 200 by 300 and at most 1024 by 768.
    QTest::newRow("too small") << QSize(100, 100) << QSize(200, 300);
    QTest::newRow("too large") << QSize(2000, 2000) << QSize(1024, 768);
    QTest::newRow("in between") << QSize(640, 480) << QSize(640, 480);
  }

  void sizeLimitsAndControls()
  {
    QFETCH(QSize, asked);
    QFETCH(QSize, size);
    frmSubsPreview *window = openWindow();
    window->resize(asked);
    QCOMPARE(window->size(), size);
    // At the design size of 300 by 360 the text view is (8, 7, 284, 333) and the name label (8,
    // 340, 284, 20), directly below it; both follow every resize.
    QCOMPARE(window->txtPreview()->geometry(), QRect(8, 7, size.width() - 16, size.height() - 27));
    QCOMPARE(window->txtSubName()->geometry(), QRect(8, size.height() - 20, size.width() - 16, 20));
  }

  void lookOfTheWindow()
  {
    frmSubsPreview *window = openWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Quick Look"));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(window->txtPreview()->isReadOnly());
    QCOMPARE(window->txtPreview()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(window->txtPreview()->palette().color(QPalette::Text), Globals::cGlbColorWhite);
    QCOMPARE(window->txtSubName()->kxTextColor(), Globals::cGlbColorGreyLight1);
    QCOMPARE(window->txtSubName()->focusPolicy(), Qt::NoFocus);
    QVERIFY(window->txtSubName()->kxEllipsis());
    // Shown without taking the keyboard: the result list keeps it.
    QCOMPARE(m_main->window.focusWidget(), m_main->list);
  }

  void loadPreviewShowsTheFirstEntryWithText()
  {
    frmSubsPreview *window = openWindow();
    // Three entries for the same id: the first has no text, so LoadPreview has to pass over it.
    SubsPreviewCache::Append(QStringLiteral("3"), QStringLiteral("en"));
    SubsPreviewCache::Append(QStringLiteral("3"), QStringLiteral("en"))->sContent = QStringLiteral("second");
    SubsPreviewCache::Append(QStringLiteral("3"), QStringLiteral("en"))->sContent = QStringLiteral("third");
    QString lines;
    for (int i = 0; i < 200; ++i)
      lines += QStringLiteral("line %1\n").arg(i);
    window->txtPreview()->setPlainText(lines);
    // The view is scrolled to the bottom first, so the check below proves LoadPreview scrolls back
    // to the top.
    window->txtPreview()->verticalScrollBar()->setValue(window->txtPreview()->verticalScrollBar()->maximum());

    window->LoadPreview(QStringLiteral("3"));
    // The first entry with text wins, not the latest one.
    QCOMPARE(window->txtPreview()->toPlainText(), QStringLiteral("second\n\n..."));
    QCOMPARE(window->txtPreview()->verticalScrollBar()->value(), 0);
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
  }

  // A run without white space longer than the view can wrap cheaply is
  // shown in lines of the longest run; other text is shown as it is.
  void shownText_data()
  {
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("shown");
    const qsizetype most = frmSubsPreview::kMaxUnbrokenRun;
    const QString run(most, u'1');
    QTest::newRow("ordinary text") << "1\n00:00:01,000 --> 00:00:02,000\nA line" << "1\n00:00:01,000 --> 00:00:02,000\nA line\n\n...";
    QTest::newRow("longest run kept") << "a " + run << "a " + run + "\n\n...";
    // A run of 2 × kMaxUnbrokenRun + 1 characters is broken into two full lines and a line holding
    // the x; the later run of the maximum length stays whole.
    QTest::newRow("longer runs broken") << run + run + "x " + run
                                        << run + "\n" + run + "\nx " + run + "\n\n...";
  }

  void shownText()
  {
    QFETCH(QString, content);
    QFETCH(QString, shown);
    QCOMPARE(frmSubsPreview::ShownText(content), shown);
  }

  void loadPreviewWithoutTextCloses()
  {
    frmSubsPreview *window = openWindow();
    SubsPreviewCache::Append(QStringLiteral("4"), QStringLiteral("en"));
    window->LoadPreview(QStringLiteral("4"));
    // An id whose entries have no text closes the window instead of showing an empty page.
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
  }

  void focusElsewhereCloses_data()
  {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("stays");
    QTest::newRow("result list") << "list" << true;
    // With no control focused, the window stays; only focus moving to another control, such as the
    // text field, closes it.
    QTest::newRow("no control") << "none" << true;
    QTest::newRow("text field") << "field" << false;
  }

  void focusElsewhereCloses()
  {
    QFETCH(QString, focus);
    QFETCH(bool, stays);
    frmSubsPreview *window = openWindow();
    if (focus == "field")
      m_main->field->setFocus();
    else if (focus == "none")
      m_main->list->clearFocus();
    applyCloseRules(window);
    QCOMPARE(Globals::bGlbSubsPreviewWindowIsOpen, stays);
  }

  void pressesOutsideTheWindow_data()
  {
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("stays");
    QTest::newRow("elsewhere in the main window") << "canvas" << false;
    QTest::newRow("over the hidden Search result list") << "search" << true;
  }

  void pressesOutsideTheWindow()
  {
    QFETCH(QString, where);
    QFETCH(bool, stays);
    frmSubsPreview *window = openWindow();
    // The press is sent to the canvas, but the cursor sits either over the canvas or where the
    // hidden Search result list lies; the expected results show the cursor position is what
    // counts.
    QCursor::setPos(where == "search" ? centreOf(m_main->searchList) : centreOf(m_main->canvas));
    QTest::mousePress(m_main->canvas, Qt::LeftButton);
    applyCloseRules(window);
    QCOMPARE(Globals::bGlbSubsPreviewWindowIsOpen, stays);
  }

  void pressInsideDraggedOutsideKeepsTheWindow()
  {
    frmSubsPreview *window = openWindow();
    // The cursor is inside the window when the button goes down, so the press counts as the
    // window's own.
    QCursor::setPos(centreOf(window->txtPreview()));
    QTest::mousePress(window->txtSubName(), Qt::LeftButton);
    applyCloseRules(window);
    QVERIFY(window->bMouseDown);
    QCursor::setPos(centreOf(m_main->canvas));
    // Dragging the cursor outside while the button is still down leaves the window open.
    applyCloseRules(window);
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);

    // After the release, a press outside closes it: left to the timer here,
    // which applies the same rules by itself.
    QTest::mouseRelease(window->txtSubName(), Qt::LeftButton);
    applyCloseRules(window);
    QVERIFY(!window->bMouseDown);
    // Rules are applied by the close timer without help once the button is up, so the wait below
    // needs no explicit call.
    QVERIFY(window->tmrCloseMe()->isActive());
    QTest::mousePress(m_main->canvas, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Globals::bGlbSubsPreviewWindowIsOpen, TestSupport::kWaitMs);
  }

  void wholeReleaseNameAsTooltipOnlyWhenCut_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    const QString longName = QStringLiteral("The.Lantern.Keeper.2011.1080p.BluRay.x264.DTS-HD.MA.5.1-EXTENDED.CUT");
    QTest::newRow("cut") << longName << longName;
    QTest::newRow("fits") << "Short" << "";
  }

  void wholeReleaseNameAsTooltipOnlyWhenCut()
  {
    QFETCH(QString, name);
    QFETCH(QString, tip);
    frmSubsPreview *window = openWindow();
    KxLabel *label = window->txtSubName();
    // A stale tip is set first, so the expected empty tip for a name that fits shows the label
    // clears it.
    label->setKxToolTip(QStringLiteral("stale"));
    label->setKxText(name);
    // The label is rendered once before the enter event, so the check follows a drawn label.
    label->grab();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(label, &enter);
    // The tip holds the whole name only when the name is cut; otherwise it is expected to be
    // empty.
    QCOMPARE(label->kxToolTip(), tip);
  }
};

QUOR_TEST_MAIN(TestFrmSubsPreview)
#include "tst_frmSubsPreview.moc"
