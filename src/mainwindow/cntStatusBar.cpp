#include "mainwindow/cntStatusBar.h"

#include "state/Globals.h"
#include "state/SessionState.h"
#include "state/TitleCaches.h"
#include "mainwindow/LoginIndicator.h"
#include "mainwindow/StatusProgressWheel.h"
#include "mainwindow/StatusSources.h"
#include "mainwindow/StatusStopButton.h"
#include "mainwindow/StatusTextCanvas.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/MethodsExtends.h"
#include "i18n/Loc.h"

#include <QAccessible>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include <functional>

namespace {
// Positions in the bar: the stop button, the wheel, the text from its left
// edge to 26 pixels before the right end, the indicator 6 pixels from it.
constexpr int kStopLeft = 6;
constexpr int kWheelLeft = 26;
constexpr int kTextLeft = 46;
constexpr int kTextRightGap = 26;
constexpr int kIndicatorRightGap = 22;
constexpr int kIconTop = 4;
} // namespace

cntStatusBar::cntStatusBar(QWidget *parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("cntStatusBar1"));
  setFixedHeight(kHeight);
  setMinimumWidth(kTextLeft + kTextRightGap);
  oLoginStatus = new LoginIndicator(this);
  oStatusText = new StatusTextCanvas(oText, this);
  oBtnStop = new StatusStopButton(this);
  oHideStatus = MakeTimer(kHideStatusMs, &cntStatusBar::tmrHideStatus_Action);
  oWheel = new StatusProgressWheel(this);
  oHideForced = MakeTimer(kHideForcedMs, &cntStatusBar::tmrHideForced_Action);
  oHideFunction = MakeTimer(kHideFunctionMs, &cntStatusBar::tmrHideFunction_Action);
  oBtnStop->setVisible(false);
  oWheel->setVisible(false);

  connect(oBtnStop, &StatusStopButton::Released, this, &cntStatusBar::cvsBtnStop_Released);
  connect(oStatusText, &StatusTextCanvas::Recalled, oHideStatus, qOverload<>(&QTimer::start));
  connect(oStatusText, &StatusTextCanvas::DebugLogRequested, this, &cntStatusBar::DebugLogRequested);
  // A screen reader finds the bar as the window's status and reads its text
  // as the value; a new text is announced, a failure among them. Its press
  // is what Alt with a right click on its text does: the debug log.
  DrawnControlAccessible::Expose(this, {[this] { emit DebugLogRequested(); }, [] { return Loc::kGenStatusShort(); },
                                        QAccessible::StatusBar, {}, [this] { return oStatusText->AccessibleText(); }});
  connect(oStatusText, &StatusTextCanvas::Changed, this, &cntStatusBar::AnnounceText);
  PlaceControls();
  InstallKeys();
  InstallHooks();
}

void cntStatusBar::InstallKeys()
{
  // The bar's drawn parts take no focus; their keys do what their clicks
  // do, from anywhere in the window, and a screen reader reads them as the
  // keys of the parts' presses. The stop button's only while it shows.
  const auto keys = [this](QKeyCombination combination, QWidget *part, std::function<void()> press) {
    auto *shortcut = new QShortcut(QKeySequence(combination), this);
    shortcut->setContext(Qt::WindowShortcut);
    DrawnControlAccessible::SetKeys(part, shortcut->key());
    connect(shortcut, &QShortcut::activated, this, std::move(press));
  };
  keys(kStopAllKeys, oBtnStop, [this] {
    if (oBtnStop->isVisible())
      cvsBtnStop_Released();
  });
  keys(kDebugLogKeys, this, [this] { emit DebugLogRequested(); });
  keys(kServiceSiteKeys, oLoginStatus, &LoginIndicator::OpenServiceSite);
}

cntStatusBar::~cntStatusBar() = default;

void cntStatusBar::AnnounceText()
{
  // The recount repeats its line often; only a different text is news.
  const QString text = oStatusText->AccessibleText();
  if (text == sAnnounced)
    return;
  sAnnounced = text;
  QAccessibleValueChangeEvent changed(this, text);
  QAccessible::updateAccessibility(&changed);
}

QTimer *cntStatusBar::MakeTimer(int periodMs, void (cntStatusBar::*handler)())
{
  // Each timer runs from the start and stops itself at a tick.
  auto *timer = new QTimer(this);
  timer->setInterval(periodMs);
  connect(timer, &QTimer::timeout, this, handler);
  timer->start();
  return timer;
}

void cntStatusBar::InstallHooks()
{
  connect(SessionState::instance(), &SessionState::ConnectedAssigned, oLoginStatus, qOverload<>(&QWidget::update));
  connect(SessionState::instance(), &SessionState::QuotaLowered, oLoginStatus, qOverload<>(&QWidget::update));
  connect(SessionState::instance(), &SessionState::SignonStatusChanged, oStatusText, &StatusTextCanvas::TextChanged);
  connect(TitleCaches::instance(), &TitleCaches::MetaDataStored, this, &cntStatusBar::Update);
}

void cntStatusBar::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  PlaceControls();
}

void cntStatusBar::PlaceControls()
{
  const int W = width();
  oBtnStop->move(kStopLeft, kIconTop);
  oWheel->move(kWheelLeft, kIconTop);
  oStatusText->setGeometry(kTextLeft, 0, qMax(0, W - kTextLeft - kTextRightGap), kHeight);
  oLoginStatus->move(W - kIndicatorRightGap, kIconTop);
}

void cntStatusBar::Show(const QString &text, bool forced)
{
  oText.Show(text, forced);
  (forced ? oHideForced : oHideStatus)->start();
  oStatusText->TextChanged();
}

void cntStatusBar::ShowFunctionName(const QString &)
{
  oText.ShowFunctionName();
  oHideFunction->start();
  oStatusText->TextChanged();
}

void cntStatusBar::Update()
{
  const StatusCounts counts = StatusSources::Gather(fnPages);
  oWheel->setVisible(counts.bBusy);
  oBtnStop->setVisible(counts.bBusy);
  Show(counts.Line(), false);
}

void cntStatusBar::tmrHideStatus_Action()
{
  const bool workRunning = oWheel->isVisibleTo(this) || oBtnStop->isVisibleTo(this);
  if (!oText.HideStatusTick(MethodsExtends::rectMouseIsOver(oStatusText), workRunning))
    return;
  oHideStatus->stop();
  oStatusText->TextChanged();
}

void cntStatusBar::tmrHideForced_Action()
{
  oText.HideForcedTick();
  oHideForced->stop();
  oStatusText->TextChanged();
}

void cntStatusBar::tmrHideFunction_Action()
{
  oText.HideFunctionTick();
  oHideFunction->stop();
  oStatusText->TextChanged();
}

void cntStatusBar::cvsBtnStop_Released()
{
  oWheel->setVisible(false);
  oBtnStop->setVisible(false);
  emit StopAllRequested();
}
