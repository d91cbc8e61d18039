// The status bar: the choice of its middle text, its hide timers, the counts
// line and the busy decision, the log-in indicator, the stop button and the
// sign-on text with its quota tip and log-in page.
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "common/FakeFeaturePanel.h"
#include "pages/PageId.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "state/records/structMetaData.h"
#include "mainwindow/LoginIndicator.h"
#include "mainwindow/StatusBarText.h"
#include "mainwindow/StatusCounts.h"
#include "mainwindow/StatusProgressWheel.h"
#include "mainwindow/StatusSources.h"
#include "mainwindow/StatusStopButton.h"
#include "mainwindow/StatusTextCanvas.h"
#include "mainwindow/cntStatusBar.h"
#include "preferences/frmPreferences.h"
#include "services/DesktopOpen.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A window of the main window's design size with the bar along its bottom.
struct BarWindow
{
  QWidget window;
  cntStatusBar *bar = new cntStatusBar;

  BarWindow(int width = 1024)
  {
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addWidget(bar);
    window.resize(width, 560);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
  }

  StatusTextCanvas *text() const { return bar->cvsStatusBar(); }
  // Paints the text canvas now, as the next repaint would.
  void paint() const { text()->grab(); }
  void pointAway() const { QCursor::setPos(window.mapToGlobal(QPoint(5, 5))); }
  void pointAtText() const { QCursor::setPos(text()->mapToGlobal(text()->rect().center())); }
};

// Applies one step of a script to the text state.
void step(StatusBarText &t, const QString &s)
{
  const QString arg = s.section(':', 1);
  if (s.startsWith("status:")) t.Show(arg, false);
  else if (s.startsWith("forced:")) t.Show(arg, true);
  else if (s.startsWith("page:")) { t.sFunctionName = arg; t.ShowFunctionName(); }
  else if (s == "draw") t.TakeCentreText();
  else if (s == "tickForced") t.HideForcedTick();
  else if (s == "tickFunction") t.HideFunctionTick();
  else if (s == "tickStatus") t.HideStatusTick(false, false);
  else if (s == "tickStatusPointerOver") t.HideStatusTick(true, false);
  else if (s == "tickStatusBusy") t.HideStatusTick(false, true);
  else if (s == "recall") t.RecallLast();
  else QFAIL(qPrintable("unknown step " + s));
}

// One fake of each feature page, whose figures a test sets, as the window's
// lookup hands them to the status bar.
struct FakePages
{
  FakePages()
  {
    for (int page = 0; page < kPanelPages; ++page) {
      if (PageId(page) == PageId::AddToTV)
        panels[page] = std::make_unique<FakeConversionPanel>(page, nullptr);
      else
        panels[page] = std::make_unique<FakeFeaturePanel>(page, nullptr);
    }
  }
  FakeFeaturePanel *operator[](PageId page) const { return panels[PageIndex(page)].get(); }
  FakeConversionPanel *Converting() const { return static_cast<FakeConversionPanel *>((*this)[PageId::AddToTV]); }
  PanelLookup Lookup() const
  {
    return [this](int page) -> FeaturePanel * { return page >= 0 && page < kPanelPages ? panels[page].get() : nullptr; };
  }

  std::array<std::unique_ptr<FakeFeaturePanel>, kPanelPages> panels;
};

QColor colourAt(QWidget *w, QPoint at)
{
  return w->grab().toImage().pixelColor(at);
}

} // namespace

class TestStatusBar : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { Globals::InitColors(); }

  void init()
  {
    Globals::bGlbVcConnected = false;
    Globals::bGlbSSLTLS = false;
    Globals::iGlbDownlQuota = 0;
    Globals::sGlbSignonStatus.clear();
    Globals::sGlbVcUsername.clear();
    Globals::iGlbPreferencePanel = 0;
    Globals::dicGlbMetaData.clear();
  }

  void cleanup()
  {
    if (frmPreferences::hasInstance())
      delete frmPreferences::instance();
  }

  void centreTextRules_data()
  {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("centre");
    QTest::addColumn<QString>("recalled");
    QTest::newRow("nothing yet") << QStringList{} << "" << "";
    QTest::newRow("page title when idle") << QStringList{"page:Sync", "tickFunction"} << "Sync" << "";
    QTest::newRow("status text") << QStringList{"page:Sync", "tickFunction", "status:Workers", "draw"} << "Workers" << "Workers";
    QTest::newRow("title covers status") << QStringList{"status:A", "page:Sync"} << "Sync" << "A";
    QTest::newRow("forced covers title") << QStringList{"page:Sync", "forced:F", "draw"} << "F" << "F";
    QTest::newRow("title returns after forced") << QStringList{"page:Sync", "forced:F", "tickForced"} << "Sync" << "";
    QTest::newRow("empty forced text") << QStringList{"status:A", "forced:"} << "" << "";
    QTest::newRow("status hidden") << QStringList{"page:Sync", "tickFunction", "status:A", "draw", "tickStatus"} << "Sync" << "A";
    QTest::newRow("pointer keeps status") << QStringList{"page:T", "tickFunction", "status:A", "tickStatusPointerOver"} << "A" << "";
    QTest::newRow("work keeps status") << QStringList{"page:T", "tickFunction", "status:A", "tickStatusBusy"} << "A" << "";
    QTest::newRow("recall last") << QStringList{"page:T", "tickFunction", "status:A", "draw", "tickStatus", "recall"} << "A" << "A";
    QTest::newRow("recall ends title precedence") << QStringList{"status:A", "tickStatus", "page:T", "recall"} << "A" << "A";
    QTest::newRow("no recall while status shows") << QStringList{"page:T", "status:A", "recall"} << "T" << "";
    QTest::newRow("recall ends at tick") << QStringList{"status:A", "draw", "tickStatus", "recall", "tickStatus"} << "" << "A";
    QTest::newRow("status replaces recall") << QStringList{"status:A", "draw", "tickStatus", "recall", "status:B"} << "B" << "A";
  }

  void centreTextRules()
  {
    QFETCH(QStringList, steps);
    QFETCH(QString, centre);
    QFETCH(QString, recalled);
    StatusBarText t;
    for (const QString &s : steps)
      step(t, s);
    QCOMPARE(t.sStatusBarLastShown, recalled);
    QCOMPARE(t.TakeCentreText(), centre);
  }

  // The three timers run from the start and stop themselves; the status text
  // stays while the pointer rests on it or the wheel shows.
  void hideTimers()
  {
    BarWindow w;
    QCOMPARE(w.bar->tmrHideStatus()->interval(), 2000);
    QCOMPARE(w.bar->tmrHideForced()->interval(), 2000);
    QCOMPARE(w.bar->tmrHideFunction()->interval(), 2500);
    for (QTimer *t : {w.bar->tmrHideStatus(), w.bar->tmrHideForced(), w.bar->tmrHideFunction()})
      QVERIFY(t->isActive());
    w.pointAway();
    QTRY_VERIFY_WITH_TIMEOUT(!w.bar->tmrHideFunction()->isActive(), TestSupport::kWaitMs);
    QVERIFY(!w.bar->tmrHideStatus()->isActive());
    QVERIFY(!w.bar->tmrHideForced()->isActive());

    // Shorter periods from here on; the rules stay the same.
    for (QTimer *t : {w.bar->tmrHideStatus(), w.bar->tmrHideForced(), w.bar->tmrHideFunction()})
      t->setInterval(60);
    w.bar->Text().sFunctionName = "Sync";
    w.bar->ShowFunctionName("Sync");
    w.bar->Show("Forced", true);
    w.paint();
    QCOMPARE(w.bar->Text().CentreSource(), StatusBarText::Source::Forced);
    QTRY_COMPARE_WITH_TIMEOUT(w.bar->Text().CentreSource(), StatusBarText::Source::Idle, TestSupport::kWaitMs);

    // The test gives the keeping ticks itself: the text stays at a tick while
    // the pointer rests on it or the wheel shows, however late the timer's
    // own ticks come.
    w.pointAtText();
    w.bar->Show("Resting", false);
    w.bar->tmrHideStatus_Action();
    QCOMPARE(w.bar->Text().CentreSource(), StatusBarText::Source::Status);
    QVERIFY(w.bar->tmrHideStatus()->isActive());
    w.pointAway();
    QTRY_COMPARE_WITH_TIMEOUT(w.bar->Text().CentreSource(), StatusBarText::Source::Idle, TestSupport::kWaitMs);

    w.bar->whlStatus()->show();
    w.bar->Show("Working", false);
    w.bar->tmrHideStatus_Action();
    QCOMPARE(w.bar->Text().CentreSource(), StatusBarText::Source::Status);
    QVERIFY(w.bar->tmrHideStatus()->isActive());
    w.bar->whlStatus()->hide();
    QTRY_COMPARE_WITH_TIMEOUT(w.bar->Text().CentreSource(), StatusBarText::Source::Idle, TestSupport::kWaitMs);
    QCOMPARE(w.bar->Text().TakeCentreText(), QStringLiteral("Sync"));
    QCOMPARE(w.bar->Text().sStatusBarText, QStringLiteral("Working"));
  }

  // A message naming a file whose name holds a line end reads on one line,
  // as drawn and as read out: each line end shows as a blank.
  void fileNameWithALineEndStaysOnOneLine_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("forced");
    QTest::newRow("line feed, forced") << "Film\nPart 2.srt" << true;
    QTest::newRow("line feed") << "Film\nPart 2.srt" << false;
    QTest::newRow("carriage return and line feed") << "Film\r\nPart 2.srt" << true;
    QTest::newRow("carriage return") << "Film\rPart 2.srt" << false;
  }

  void fileNameWithALineEndStaysOnOneLine()
  {
    QFETCH(QString, name);
    QFETCH(bool, forced);
    const QString oneLine = QStringLiteral("Saved: Film Part 2.srt - Encoding: UTF-8 (UTF-8)");
    BarWindow withLineEnd;
    BarWindow withBlank;
    withLineEnd.bar->Show(QStringLiteral("Saved: %1 - Encoding: UTF-8 (UTF-8)").arg(name), forced);
    withBlank.bar->Show(oneLine, forced);
    QCOMPARE(withLineEnd.bar->Text().CentreText(), oneLine);
    const QString read = QAccessible::queryAccessibleInterface(withLineEnd.text())->text(QAccessible::Name);
    QVERIFY2(read.startsWith(oneLine), qPrintable(read));
    QCOMPARE(withLineEnd.text()->grab().toImage(), withBlank.text()->grab().toImage());
  }

  void workerText_data()
  {
    QTest::addColumn<qint64>("workers");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << qint64(0) << "0";
    QTest::newRow("one") << qint64(1) << "01";
    QTest::newRow("nine") << qint64(9) << "09";
    QTest::newRow("ten") << qint64(10) << "10";
    QTest::newRow("32") << qint64(32) << "32";
    QTest::newRow("100") << qint64(100) << "100";
  }

  void workerText()
  {
    QFETCH(qint64, workers);
    QFETCH(QString, text);
    QCOMPARE(StatusCounts::WorkerText(workers), text);
  }

  void countsLine()
  {
    StatusCounts c{5, 12, 3, 4, 7, 1, true};
    QCOMPARE(c.Line(), QStringLiteral("Workers: 05 | Subtitles Found: 12 - Saved: 3 - Loaded: 4 | Metadata: 7 | Converting: 1"));
    QCOMPARE(StatusCounts{}.Line(), QStringLiteral("Workers: 0 | Subtitles Found: 0 - Saved: 0 - Loaded: 0 | Metadata: 0 | Converting: 0"));
  }

  // The recount adds up every panel's figures; a work timer that is on, or a
  // running conversion, shows the wheel and the stop button.
  void recountAndBusyDecision_data()
  {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("line");
    QTest::newRow("idle") << "" << false << "Workers: 0 | Subtitles Found: 0 - Saved: 0 - Loaded: 0 | Metadata: 0 | Converting: 0";
    QTest::newRow("figures of every panel") << "figures" << false
      << "Workers: 0 | Subtitles Found: 7 - Saved: 3 - Loaded: 9 | Metadata: 2 | Converting: 0";
    QTest::newRow("a work timer on") << "timer" << true << "Workers: 0 | Subtitles Found: 0 - Saved: 0 - Loaded: 0 | Metadata: 0 | Converting: 0";
    QTest::newRow("one conversion") << "conversion" << true << "Workers: 01 | Subtitles Found: 0 - Saved: 0 - Loaded: 0 | Metadata: 0 | Converting: 1";
  }

  void recountAndBusyDecision()
  {
    QFETCH(QString, setup);
    QFETCH(bool, busy);
    QFETCH(QString, line);
    FakePages pages;
    if (setup == "figures") {
      pages[PageId::Download]->iFound = 5;
      pages[PageId::Download]->iSaved = 2;
      pages[PageId::Search]->iFound = 2;
      pages[PageId::Search]->iSaved = 1;
      pages[PageId::Upload]->iLoaded = 4;
      pages[PageId::Sync]->iLoaded = 3;
      pages[PageId::AddToTV]->iLoaded = 2;
      Globals::dicGlbMetaData.insert("0133093", std::make_shared<structMetaData>());
      Globals::dicGlbMetaData.insert("0944947", std::make_shared<structMetaData>());
    } else if (setup == "timer") {
      pages[PageId::Sync]->bWorking = true;
    } else if (setup == "conversion") {
      pages.Converting()->iRunningConversions = 1;
    }
    BarWindow w;
    w.bar->fnPages = pages.Lookup();
    w.bar->Update();
    QCOMPARE(w.bar->whlStatus()->isVisible(), busy);
    QCOMPARE(w.bar->cvsBtnStop()->isVisible(), busy);
    QCOMPARE(w.bar->whlStatus()->IsTurning(), busy);
    QCOMPARE(w.bar->Text().sStatusBarText, line);
    QCOMPARE(w.bar->Text().CentreSource(), StatusBarText::Source::Status);
  }

  // Released over itself, the stop button hides the wheel and itself and asks
  // for StopAll; dragged out and released outside, it stops nothing.
  void stopButtonActsOnRelease()
  {
    FakePages pages;
    pages.Converting()->iRunningConversions = 1;
    BarWindow w;
    w.bar->fnPages = pages.Lookup();
    w.bar->Update();
    StatusStopButton *stop = w.bar->cvsBtnStop();
    QSignalSpy stops(w.bar, &cntStatusBar::StopAllRequested);
    // StopAll ends with a recount; the conversion still counts.
    QObject::connect(w.bar, &cntStatusBar::StopAllRequested, w.bar, [&] {
      QVERIFY(!stop->isVisible() && !w.bar->whlStatus()->isVisible());
      w.bar->Update();
    });

    QTest::mousePress(stop, Qt::LeftButton, {}, QPoint(8, 8));
    QVERIFY(stop->LooksPressed());
    QTest::mouseMove(stop, QPoint(40, 8));
    QVERIFY(!stop->LooksPressed());
    QTest::mouseRelease(stop, Qt::LeftButton, {}, QPoint(40, 8));
    QCOMPARE(stops.count(), 0);
    QVERIFY(stop->isVisible());
    QVERIFY(!stop->bMouseDown);

    QTest::mousePress(stop, Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseMove(stop, QPoint(40, 8));
    QTest::mouseMove(stop, QPoint(9, 9));
    QVERIFY(stop->LooksPressed());
    QTest::mouseRelease(stop, Qt::LeftButton, {}, QPoint(9, 9));
    QCOMPARE(stops.count(), 1);
    QVERIFY(stop->isVisible());

    pages.Converting()->iRunningConversions = 0;
    QTest::mouseClick(stop, Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(stops.count(), 2);
    QVERIFY(!stop->isVisible());
    QVERIFY(!w.bar->whlStatus()->isVisible());
  }

  // The stop button takes no focus: Control+period, from the control that
  // holds the focus, does what its release does while it shows, and nothing
  // while it is hidden. Assistive technology reads the key with its press.
  void stopAllKey()
  {
    FakePages pages;
    pages.Converting()->iRunningConversions = 1;
    BarWindow w;
    auto *field = new QLineEdit(&w.window);
    field->show();
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    field->setFocus(Qt::TabFocusReason);
    w.bar->fnPages = pages.Lookup();
    w.bar->Update();
    QVERIFY(w.bar->cvsBtnStop()->isVisible());
    QSignalSpy stops(w.bar, &cntStatusBar::StopAllRequested);
    QTest::keyClick(field, Qt::Key_Period, Qt::ControlModifier);
    QCOMPARE(stops.count(), 1);
    QVERIFY(!w.bar->cvsBtnStop()->isVisible());
    QVERIFY(!w.bar->whlStatus()->isVisible());
    QTest::keyClick(field, Qt::Key_Period, Qt::ControlModifier);
    QCOMPARE(stops.count(), 1);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w.bar->cvsBtnStop());
    QAccessibleActionInterface *actions = face ? face->actionInterface() : nullptr;
    QVERIFY(actions);
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QKeySequence(cntStatusBar::kStopAllKeys).toString(QKeySequence::NativeText)});
  }

  // Red while signed off, green while signed on, the caution picture when no
  // quota is left; setting the flag repaints the indicator.
  void loginIndicatorStates_data()
  {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<qint64>("quota");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("centre");
    QTest::newRow("signed off") << false << qint64(50) << int(LoginIndicator::State::NotConnected) << QColor(255, 90, 90);
    QTest::newRow("signed off, no quota") << false << qint64(0) << int(LoginIndicator::State::NotConnected) << QColor(255, 90, 90);
    QTest::newRow("signed on") << true << qint64(1) << int(LoginIndicator::State::Connected) << QColor(50, 200, 50);
    QTest::newRow("quota reached") << true << qint64(0) << int(LoginIndicator::State::QuotaReached) << QColor();
    QTest::newRow("negative quota") << true << qint64(-3) << int(LoginIndicator::State::QuotaReached) << QColor();
  }

  void loginIndicatorStates()
  {
    QFETCH(bool, connected);
    QFETCH(qint64, quota);
    QFETCH(int, state);
    QFETCH(QColor, centre);
    BarWindow w;
    LoginIndicator *indicator = w.bar->cvsLoginStatus();
    QCOMPARE(indicator->geometry(), QRect(1024 - 22, 4, 16, 16));
    int paints = 0;
    struct PaintCounter : QObject
    {
      int &n;
      PaintCounter(int &count) : n(count) {}
      bool eventFilter(QObject *, QEvent *e) override
      {
        if (e->type() == QEvent::Paint)
          ++n;
        return false;
      }
    } filter(paints);
    indicator->installEventFilter(&filter);
    Globals::iGlbDownlQuota = quota;
    Globals::bGlbVcConnected = connected;
    QTRY_VERIFY_WITH_TIMEOUT(paints > 0, TestSupport::kWaitMs);
    QCOMPARE(int(LoginIndicator::CurrentState()), state);
    QCOMPARE(LoginIndicator::TipText(), connected ? QStringLiteral("Connected") : QStringLiteral("Not Connected"));
    if (centre.isValid()) {
      QCOMPARE(colourAt(indicator, QPoint(8, 8)).rgb(), centre.rgb());
    } else {
      // The caution sign: yellow beside its mark, neither the red nor the green dot.
      const QColor drawn = colourAt(indicator, QPoint(4, 12));
      QVERIFY2(drawn.red() > 150 && drawn.green() > 100 && drawn.blue() < 100, qPrintable(drawn.name()));
    }
  }

  // A press opens the service's web site: the setting when it is an http or
  // https address, else the built-in one.
  void indicatorOpensServiceSite_data()
  {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("opened");
    QTest::newRow("default") << QString() << LoginIndicator::kServiceSiteDefault;
    QTest::newRow("own site") << "http://127.0.0.1:8931/" << "http://127.0.0.1:8931/";
    QTest::newRow("file refused") << "file:///etc/passwd" << LoginIndicator::kServiceSiteDefault;
    QTest::newRow("script refused") << "javascript:alert(1)" << LoginIndicator::kServiceSiteDefault;
  }

  void indicatorOpensServiceSite()
  {
    QFETCH(QString, setting);
    QFETCH(QString, opened);
    Globals::oGlbPrefs = std::make_shared<KxPrefs>(true);
    if (setting.isEmpty())
      Globals::oGlbPrefs->RemoveKey(LoginIndicator::kServiceSiteKey);
    else
      Globals::oGlbPrefs->SaveKey(LoginIndicator::kServiceSiteKey, setting);
    // Through the application's one opener of web addresses, by a click
    // and by a screen reader's press.
    QList<QUrl> urls;
    DesktopOpen::fnOpenUrl = [&urls](const QUrl &address) { urls << address; };
    BarWindow w;
    QTest::mouseClick(w.bar->cvsLoginStatus(), Qt::LeftButton);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w.bar->cvsLoginStatus());
    QVERIFY(face && face->actionInterface());
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE_WITH_TIMEOUT(urls.size(), 2, TestSupport::kWaitMs);
    DesktopOpen::fnOpenUrl = nullptr;
    Globals::oGlbPrefs.reset();
    QCOMPARE(urls, (QList<QUrl>{QUrl(opened), QUrl(opened)}));
  }

  void signonLayout_data()
  {
    QTest::addColumn<int>("W");
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("ws");
    QTest::addColumn<int>("lock");
    QTest::addColumn<bool>("fits");
    QTest::newRow("room") << 952 << 300 << 60 << 0 << true;
    QTest::newRow("exactly no room") << 952 << 300 << 318 << 0 << false;
    QTest::newRow("one pixel of room") << 952 << 300 << 317 << 0 << true;
    QTest::newRow("the padlock takes room") << 952 << 300 << 317 << 16 << false;
    // Halves are real: 475.5 + 150.5 + 8 + 317 leaves no room in 951.
    QTest::newRow("odd widths, exactly no room") << 951 << 301 << 317 << 0 << false;
    QTest::newRow("odd widths, one pixel of room") << 951 << 301 << 316 << 0 << true;
  }

  void signonLayout()
  {
    QFETCH(int, W);
    QFETCH(int, w);
    QFETCH(int, ws);
    QFETCH(int, lock);
    QFETCH(bool, fits);
    QCOMPARE(StatusTextCanvas::SignonFits(W, w, ws, lock), fits);
    // Zones are strict on both sides.
    QVERIFY(!StatusTextCanvas::InSignonZone(W, lock, ws, W - lock - ws));
    QVERIFY(StatusTextCanvas::InSignonZone(W, lock, ws, W - lock - ws + 1));
    QVERIFY(StatusTextCanvas::InSignonZone(W, lock, ws, W - lock - 1));
    QVERIFY(!StatusTextCanvas::InSignonZone(W, lock, ws, W - lock));
    QCOMPARE(StatusTextCanvas::InPadlockZone(W, lock, W - 1), lock > 0);
    QVERIFY(!StatusTextCanvas::InPadlockZone(W, lock, W));
  }

  void quotaTip_data()
  {
    QTest::addColumn<qint64>("quota");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("tip");
    QTest::newRow("left") << qint64(187) << "alice" << "Vellumcatalog 24hrs Download Quota Left: 187";
    QTest::newRow("left, anonymous") << qint64(20) << "" << "Vellumcatalog 24hrs Download Quota Left: 20";
    QTest::newRow("reached") << qint64(0) << "alice" << "Vellumcatalog 24hrs Download Quota Reached";
    QTest::newRow("reached, anonymous") << qint64(0) << ""
      << "Vellumcatalog 24hrs Download Quota Reached\n(VIP Members have a much higher Limit)";
  }

  void quotaTip()
  {
    QFETCH(qint64, quota);
    QFETCH(QString, user);
    QFETCH(QString, tip);
    QCOMPARE(StatusTextCanvas::QuotaTip(quota, user), tip);
  }

  // A click on the sign-on text opens the preferences window on the log-in
  // page and leaves the remembered page as it was; the padlock shows while
  // signed on over an encrypted connection.
  void signonClickOpensLoginPage()
  {
    Globals::sGlbSignonStatus = "Alice";
    Globals::bGlbVcConnected = true;
    Globals::bGlbSSLTLS = true;
    Globals::iGlbPreferencePanel = 2;
    BarWindow w;
    w.paint();
    StatusTextCanvas *text = w.text();
    QVERIFY(text->bSignOnStatusShown);
    QCOMPARE(text->iLockWidth, 16);
    const QPoint onSignon(text->width() - 16 - text->iSignonStatusClickSize / 2, 12);
    QTest::mouseMove(text, onSignon);
    QVERIFY(text->bMouseIsOverSignon);
    QTest::mousePress(text, Qt::LeftButton, {}, onSignon);
    QTest::mouseRelease(text, Qt::LeftButton, {}, onSignon);
    QVERIFY(frmPreferences::hasInstance());
    QCOMPARE(frmPreferences::instance()->Panel()->currentIndex(), 4);
    QVERIFY(frmPreferences::instance()->isVisible());
    QCOMPARE(frmPreferences::instance()->parentWidget(), &w.window);
    QCOMPARE(Globals::iGlbPreferencePanel, 2);

    // Signed off: no padlock, and a plain click on the text opens nothing.
    delete frmPreferences::instance();
    Globals::bGlbVcConnected = false;
    w.paint();
    QCOMPARE(text->iLockWidth, 0);
    const QPoint stillOnText(text->width() - 2 - text->iSignonStatusClickSize / 2, 12);
    QTest::mouseMove(text, stillOnText);
    QVERIFY(!text->bMouseIsOverSignon);
    QTest::mouseClick(text, Qt::LeftButton, {}, stillOnText);
    QVERIFY(!frmPreferences::hasInstance());
  }

  // A press on the sign-on text released on the canvas's bottom row still
  // opens the log-in page: the far row counts as over, one row further not.
  void signonReleaseOnTheBottomRow_data()
  {
    QTest::addColumn<int>("rowsBelow");
    QTest::addColumn<bool>("opens");
    QTest::newRow("bottom row") << 0 << true;
    QTest::newRow("one row below") << 1 << false;
  }

  void signonReleaseOnTheBottomRow()
  {
    QFETCH(int, rowsBelow);
    QFETCH(bool, opens);
    Globals::sGlbSignonStatus = "Alice";
    Globals::bGlbVcConnected = true;
    BarWindow w;
    w.paint();
    StatusTextCanvas *text = w.text();
    QVERIFY(text->bSignOnStatusShown);
    const int x = text->width() - text->iLockWidth - text->iSignonStatusClickSize / 2;
    QMouseEvent hover(QEvent::MouseMove, QPoint(x, 12), text->mapToGlobal(QPoint(x, 12)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(text, &hover);
    QVERIFY(text->bMouseIsOverSignon);
    QTest::mousePress(text, Qt::LeftButton, {}, QPoint(x, 12));
    const QPoint release(x, text->height() + rowsBelow);
    QMouseEvent drag(QEvent::MouseMove, release, text->mapToGlobal(release), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(text, &drag);
    QTest::mouseRelease(text, Qt::LeftButton, {}, release);
    QCOMPARE(frmPreferences::hasInstance() && frmPreferences::instance()->isVisible(), opens);
    if (frmPreferences::hasInstance())
      delete frmPreferences::instance();
  }

  // Too narrow a window shows no sign-on text: no tip and no click there.
  void narrowWindowHidesSignon()
  {
    Globals::sGlbSignonStatus = "A rather long sign-on text that cannot fit";
    Globals::bGlbVcConnected = true;
    BarWindow w(240);
    w.bar->Show("Workers: 0 | Subtitles Found: 0 - Saved: 0", false);
    w.paint();
    QVERIFY(!w.text()->bSignOnStatusShown);
    QTest::mouseMove(w.text(), QPoint(w.text()->width() - 5, 12));
    QVERIFY(!w.text()->bMouseIsOverSignon);
  }

  void altRightClickAsksForDebugLog()
  {
    BarWindow w;
    QSignalSpy debug(w.bar, &cntStatusBar::DebugLogRequested);
    QTest::mouseClick(w.text(), Qt::RightButton, Qt::NoModifier, QPoint(100, 12));
    QCOMPARE(debug.count(), 0);
    QTest::mouseClick(w.text(), Qt::RightButton, Qt::AltModifier, QPoint(100, 12));
    QCOMPARE(debug.count(), 1);
  }

  // The padlock's shackle stands inside its box and runs straight into the
  // legs: no ink above the box, nor beside the legs' tops.
  void padlockShackle()
  {
    Globals::sGlbSignonStatus = "Alice";
    Globals::bGlbVcConnected = true;
    Globals::bGlbSSLTLS = true;
    BarWindow w;
    StatusTextCanvas *text = w.text();
    const QImage shot = text->grab().toImage();
    QCOMPARE(text->iLockWidth, 16);
    const int L = text->width() - 16;
    const QColor back = shot.pixelColor(L + 1, 1);
    const auto inked = [&](int x, int y) {
      const QColor c = shot.pixelColor(x, y);
      return qAbs(c.red() - back.red()) + qAbs(c.green() - back.green()) + qAbs(c.blue() - back.blue())
               + qAbs(c.alpha() - back.alpha()) > 60;
    };
    QVERIFY(inked(L + 10, 6));  // the top of the shackle
    QVERIFY(inked(L + 6, 9) && inked(L + 13, 9));  // the legs
    QVERIFY(inked(L + 10, 14));  // the body
    QVERIFY(!inked(L + 10, 4));
    for (int y = 5; y <= 10; ++y)
      QVERIFY2(!inked(L + 5, y) && !inked(L + 14, y), qPrintable(QString::number(y)));
    QVERIFY(!inked(L + 10, 9));  // inside the shackle
  }

  // The bar's greys read on a dark window too: mirrored there, kept on a light one.
  void greysFollowThePalette()
  {
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    QCOMPARE(StatusTextCanvas::ForPalette(QColor(100, 100, 100), light), QColor(100, 100, 100));
    QCOMPARE(StatusTextCanvas::ForPalette(QColor(100, 100, 100), dark), QColor(155, 155, 155));
    for (const QPalette &p : {light, dark}) {
      const int contrast = qAbs(StatusTextCanvas::ForPalette(Globals::cGlbColorGreyDark, p).lightness()
                                - p.color(QPalette::Window).lightness());
      QVERIFY(contrast > 90);
    }
  }
};

QUOR_TEST_MAIN(TestStatusBar)
#include "tst_StatusBar.moc"
