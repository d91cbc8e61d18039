// The focus reasons of the user's own moves, presses that count, and the
// focus a disabled control keeps.
#include "controls/FocusMoves.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QItemSelectionModel>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

// Whether the key pressed is a modifier alone (the start of Shift+Tab or
// of a shortcut), which acts on nothing by itself.
bool IsModifierAlone(const QEvent *event)
{
  switch (static_cast<const QKeyEvent *>(event)->key()) {
  case Qt::Key_Shift:
  case Qt::Key_Control:
  case Qt::Key_Meta:
  case Qt::Key_Alt:
  case Qt::Key_AltGr:
  case Qt::Key_Super_L:
  case Qt::Key_Super_R:
  case Qt::Key_Hyper_L:
  case Qt::Key_Hyper_R:
  case Qt::Key_Mode_switch:
  case Qt::Key_CapsLock:
  case Qt::Key_NumLock:
  case Qt::Key_ScrollLock:
    return true;
  default:
    return false;
  }
}

// Tab or Shift+Tab as the widgets read them: +1 forward, -1 backward, 0 none.
int TabStep(const QEvent *event)
{
  if (event->type() != QEvent::KeyPress)
    return 0;
  const auto *key = static_cast<const QKeyEvent *>(event);
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
    return 0;
  if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)))
    return -1;
  return key->key() == Qt::Key_Tab ? 1 : 0;
}

// Whether Tab may stop at the control in that window.
bool TakesTabFocus(const QWidget *control, const QWidget *window)
{
  return control->window() == window && !control->focusProxy() && control->isEnabled()
         && control->isVisibleTo(window) && (control->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Set while a held focus is given back: that FocusIn is no move of the user's.
bool givingBack = false;

// Qt tells assistive technology of the focus whenever it moves in the
// active window, also when it only leaves a control that is greyed out and
// comes back to it: for the user it never moved. Those focus events are
// held back here; every other event goes on as usual.
QAccessible::UpdateHandler passedOn = nullptr;

void DropFocusEvents(QAccessibleEvent *event)
{
  if (event->type() == QAccessible::Focus)
    return;
  if (passedOn) {
    passedOn(event);
    return;
  }
  // Qt hands an event to the platform only while no handler is installed.
  // A table's model change was applied to its description already and must
  // not be applied twice; none comes with a focus change.
  if (event->type() == QAccessible::TableModelChanged)
    return;
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(DropFocusEvents);
}

// Set while a change runs quietly: one within it is quiet already.
bool quiet = false;

// Runs the focus change without telling assistive technology of the focus.
template <class Change>
void Quietly(Change change)
{
  if (quiet || !QAccessible::isActive()) {
    change();
    return;
  }
  quiet = true;
  passedOn = QAccessible::installUpdateHandler(DropFocusEvents);
  change();
  QAccessible::installUpdateHandler(passedOn);
  passedOn = nullptr;
  quiet = false;
}

class HeldFocus;
QList<HeldFocus *> &Holds()
{
  static QList<HeldFocus *> holds;
  return holds;
}

// Holds a disabled control's focus for it: gives the focus back when the
// control is enabled again while nothing else in its window has taken it,
// Tab meanwhile goes on from the control's place in the tab order instead
// of from the window's first control, and the control hidden meanwhile
// hands the focus on as a focused control does when it is hidden. The
// window activated again meanwhile (a dialog closed, the user back from
// another application) still has no focused control: Qt's choice of its
// first control is taken back, so that the keys keep going to the window
// and the held control gets the focus once enabled. Only a control in
// sight holds it so: one whose side was hidden while the window was not
// active hands the focus on when the window is activated.
//
// Across a drop the hold waits first: the control keeps the focus until
// the page greys it out or hides its side for the dropped row, and only
// then holds it, in the active window as in another one, until the side
// is back. Given back before the dropped row is chosen (the page enabled
// it again meanwhile), it waits for that row again.
class HeldFocus : public QObject
{
public:
  enum class Begin { Held, AtTheDrop };

  explicit HeldFocus(QWidget *control, Begin begin = Begin::Held)
      : QObject(control), m_control(control), m_window(control->window()), m_held(begin == Begin::Held),
        m_acrossDrop(begin == Begin::AtTheDrop)
  {
    Holds().append(this);
    // The focus Qt gives on activation is told only by its FocusIn, which
    // goes to whichever control Qt picks; so the application's events are
    // watched, not the control's and the window's alone.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
      // Focus told in another window (a menu, a dialog): assistive
      // technology no longer stands on the control.
      if (now && now->window() != m_window)
        m_readerHere = false;
      if (!now || now->window() != m_window)
        return;
      // Waiting for the drop: the user moving the focus ends the wait.
      if (!m_held) {
        if (now != m_control)
          Finish();
        return;
      }
      // Alt alone takes the focus to the menu bar, which, leaving, gives it
      // back to the control it took it from: here none. The hold waits.
      if (auto *bar = qobject_cast<QMenuBar *>(now)) {
        m_bar = bar;
        m_readerHere = false;
        return;
      }
      if (now == m_givenByActivation) {
        m_givenByActivation = nullptr;
        m_readerHere = false;
        // Qt has told that focus already: taking it back tells nothing more.
        Quietly([now] { now->clearFocus(); });
        // Qt tells assistive technology of the focus it gave once this
        // returns; the control that keeps the focus is told after it.
        QMetaObject::invokeMethod(this, [this] { TellHeld(); }, Qt::QueuedConnection);
        return;
      }
      Finish();
    });
  }
  ~HeldFocus() override { Holds().removeOne(this); }

  void TellHeld()
  {
    if (m_done || !m_control || !m_control->isVisible() || !QAccessible::isActive())
      return;
    m_readerHere = true;
    QAccessibleEvent focus(m_control.data(), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
  }

  // Once the step that greyed the control is over: the control, still
  // greyed, is told as the focused control, read as greyed out. A control
  // enabled again within the same step was never seen greyed: nothing is
  // told.
  void TellWhenSeen()
  {
    // Greyed out twice within one step, it is told once.
    if (std::exchange(m_tellWaits, true))
      return;
    QMetaObject::invokeMethod(
      this,
      [this] {
        m_tellWaits = false;
        if (m_control && !m_control->isEnabled() && m_control->isActiveWindow())
          TellHeld();
      },
      Qt::QueuedConnection);
  }

  // The control that keeps the window's focus, or none once that is over.
  QWidget *HeldIn(const QWidget *window) const
  {
    return m_held && !m_done && m_control && m_window == window ? m_control.data() : nullptr;
  }

  // The hold waiting for the drop for that control, if any.
  bool WaitsFor(const QWidget *control) const { return !m_held && !m_done && m_control == control; }
  bool WaitsIn(const QWidget *window) const { return !m_held && !m_done && m_window == window; }

  // The control's focus is held from now on (it was cleared by the caller).
  void Hold() { m_held = true; }

  // A drop came on that list while the control was held: out of sight for
  // the dropped row, it keeps its place in the active window too.
  void KeepAcrossDrop(QWidget *list)
  {
    m_acrossDrop = true;
    m_rowChosen = false;
    m_dropList = list;
  }

  // The drop's row was chosen: with the control still in sight, nothing
  // more to wait for.
  void RowChosen()
  {
    m_rowChosen = true;
    if (!m_held)
      Finish();
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (m_done || !m_control || !m_window)
      return QObject::eventFilter(watched, event);
    if (m_bar) {
      WatchTheBar(event);
      return QObject::eventFilter(watched, event);
    }
    if (m_acrossDrop && EndsTheDrop(watched, event))
      return true;
    if (m_done)
      return QObject::eventFilter(watched, event);
    if (!m_held) {
      WaitForTheDrop(watched, event);
      return QObject::eventFilter(watched, event);
    }
    auto *focused = qobject_cast<QWidget *>(watched);
    // A menu or a popup list opened meanwhile (by its keys, while the
    // control keeps the focus greyed) takes assistive technology onto its
    // items without any control's focus moving.
    if (event->type() == QEvent::Show && focused && focused->isWindow() && focused->windowType() == Qt::Popup)
      m_readerHere = false;
    // The same FocusIn reaches the window's platform window and the style
    // too; the control's own tells which control Qt chose.
    if (event->type() == QEvent::FocusIn && focused && focused->window() == m_window) {
      const bool byActivation = static_cast<const QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason;
      m_givenByActivation = byActivation ? focused : nullptr;
      return QObject::eventFilter(watched, event);
    }
    // The user back in a window whose held control is still out of sight
    // (its side hidden while the window was not active): a window the user
    // works in keeps a visible focus, so the control hands it on now, as it
    // would have done had it been hidden while the window was active. Qt's
    // own choice for the activated window follows and finds the focus set.
    if (watched == m_window && event->type() == QEvent::WindowActivate && !m_control->isVisible()) {
      Finish();
      if (!m_window->focusWidget())
        MoveOn(1);
      return QObject::eventFilter(watched, event);
    }
    // With no focused control the window itself receives the keys.
    const int step = TabStep(event);
    if (step != 0 && watched == m_window && !m_window->focusWidget())
      return MoveOn(step);
    // Back once it can take the focus again: enabled and shown. Hidden
    // itself, or with its side of the page in the active window, it hands
    // the focus on, as a focused control does. In a window that is not
    // active it keeps its place, as a focused control does there, and has
    // the focus again when the side comes back before the window is
    // activated; still hidden then, it hands the focus on. A drop's new
    // row, whose side is reset while it loads, leaves the focus in place
    // in the active window too, until the side is back.
    const bool enabledOrShown = (event->type() == QEvent::EnabledChange || event->type() == QEvent::Show)
                                && !event->spontaneous();
    if (watched == m_control && enabledOrShown && m_control->isEnabled() && m_control->isVisible())
      BackInSight();
    else if (watched == m_control && event->type() == QEvent::Hide && !event->spontaneous() && HandsOnHidden())
      HandOn();
    return QObject::eventFilter(watched, event);
  }

private:
  // What a drop leaves lasts while the drop's list is in sight and until
  // the user acts. Another page shown ends it; so does the user's key (a
  // modifier alone is none yet) or click while the control still has the
  // focus. A control still out of sight then hands the focus on, as Qt
  // would have done when it went out of sight: at the page's change, or at
  // the user's first key but Tab (which goes on from its place), which only
  // shows where the focus is. A greyed control still in sight when its
  // page goes holds the focus as any greyed control does from then on, and
  // hands it on as its page goes on hiding it. True when the event is taken.
  bool EndsTheDrop(QObject *watched, QEvent *event)
  {
    const bool listGone = watched == m_dropList && event->type() == QEvent::Hide && !event->spontaneous();
    const auto *widget = qobject_cast<QWidget *>(watched);
    const bool here = widget && widget->window() == m_window && event->spontaneous();
    const bool key =
      here && event->type() == QEvent::KeyPress && TabStep(event) == 0 && !IsModifierAlone(event);
    const bool click = here && event->type() == QEvent::MouseButtonPress;
    if (!m_held) {
      if (listGone || key || click)
        Finish();
      return false;
    }
    if (listGone)
      return ListGone();
    if (!(key && watched == m_window) || !OutOfSight())
      return false;
    Finish();
    MoveOn(1);
    return true;
  }

  bool OutOfSight() const { return !m_control->isVisible() && !m_window->focusWidget(); }

  // The drop's list gone from sight: a control still out of sight hands the
  // focus on; one in sight holds it as any greyed control does. False: the
  // list's hide goes on.
  bool ListGone()
  {
    if (OutOfSight()) {
      Finish();
      MoveOn(1);
    } else {
      m_acrossDrop = false;
      m_dropList = nullptr;
    }
    return false;
  }

  // Enabled and in sight again: the focus is given back, unless the drop's
  // row is still awaited, which then is waited for with the focus on.
  void BackInSight()
  {
    if (m_acrossDrop && !m_rowChosen)
      m_held = false;
    else
      Finish();
    if (!m_window->focusWidget())
      GiveBack();
  }

  // Whether the control, gone from sight, hands the focus on: hidden
  // itself, or with its side in the active window but across a drop.
  bool HandsOnHidden() const
  {
    return m_control->isHidden() || (m_window->isActiveWindow() && !m_acrossDrop);
  }

  void HandOn()
  {
    Finish();
    if (m_window->isVisible() && !m_window->focusWidget())
      MoveOn(1);
  }

  // While the menu bar has the focus, the user's keys and clicks go to it
  // and its menus; after each, whether the menu bar was left.
  void WatchTheBar(const QEvent *event)
  {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
      break;
    default:
      return;
    }
    if (std::exchange(m_barCheckQueued, true))
      return;
    QMetaObject::invokeMethod(this, [this] { AfterTheBar(); }, Qt::QueuedConnection);
  }

  // The menu bar left with the focus still on it (it had no control to give
  // it back to): the focus taken from it, the hold takes up what changed
  // meanwhile as it stands, and the control, still greyed, is told.
  void AfterTheBar()
  {
    m_barCheckQueued = false;
    if (m_done || !m_bar || !m_control || !m_window)
      return;
    QMenuBar *bar = m_bar;
    if (m_window->focusWidget() == bar && (bar->activeAction() || QApplication::activePopupWidget()))
      return;
    m_bar = nullptr;
    if (m_window->focusWidget() == bar)
      Quietly([bar] { bar->clearFocus(); });
    if (m_acrossDrop && m_dropList && m_window->isVisible() && !m_dropList->isVisible()) {
      ListGone();
      if (m_done)
        return;
    }
    if (m_control->isEnabled() && m_control->isVisible())
      BackInSight();
    else if (!m_control->isVisible() && HandsOnHidden())
      HandOn();
    else
      TellWhenSeen();
  }

  // Before the drop's row is in: the control that has the focus and goes
  // out of sight with its side keeps its place, before Qt hands the focus
  // on (the hide reaches the control first); hidden itself, it lets Qt
  // hand the focus on as for any hidden control.
  void WaitForTheDrop(QObject *watched, QEvent *event)
  {
    if (watched != m_control || event->type() != QEvent::Hide || event->spontaneous())
      return;
    if (m_control->isHidden() || m_window->focusWidget() != m_control) {
      Finish();
      return;
    }
    // For the user the focus stays where it was: nothing is told.
    Quietly([this] { m_control->clearFocus(); });
    m_held = true;
  }

  void Finish()
  {
    m_done = true;
    deleteLater();
  }

  // The focus back on the control: told only where assistive technology
  // was told of another focus meanwhile; where it still stands on the
  // control, the control's enabling is all that changed.
  void GiveBack()
  {
    givingBack = true;
    if (m_readerHere)
      Quietly([this] { m_control->setFocus(Qt::OtherFocusReason); });
    else
      m_control->setFocus(Qt::OtherFocusReason);
    givingBack = false;
  }

  // Gives the focus to the next control that takes Tab after (or before)
  // the held one; false when there is none.
  bool MoveOn(int step)
  {
    for (QWidget *next = m_control; (next = step > 0 ? next->nextInFocusChain() : next->previousInFocusChain())
                                    != m_control.data();) {
      if (TakesTabFocus(next, m_window)) {
        next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
      }
    }
    return false;
  }

  QPointer<QWidget> m_control;
  QPointer<QWidget> m_window;
  // The control Qt has just focused because the window was activated.
  QPointer<QWidget> m_givenByActivation;
  // The list a drop came on, while the drop's row is awaited.
  QPointer<QWidget> m_dropList;
  // The menu bar, which has the focus by Alt meanwhile.
  QPointer<QMenuBar> m_bar;
  bool m_barCheckQueued = false;
  bool m_held;        // false while it waits for the drop, the control still focused
  bool m_acrossDrop;  // out of sight for a drop's row, it keeps its place in the active window too
  bool m_rowChosen = false;  // the drop's row was chosen
  bool m_done = false;
  // Whether assistive technology stands on the control, the focus it was
  // told last: so it does when the control is greyed out with the focus.
  bool m_readerHere = true;
  bool m_tellWaits = false;  // a tell is queued for when the step is over
};

HeldFocus *WaitingFor(const QWidget *control)
{
  for (HeldFocus *hold : std::as_const(Holds())) {
    if (hold->WaitsFor(control))
      return hold;
  }
  return nullptr;
}

} // namespace

namespace FocusMoves {

bool IsMovedHere(const QEvent *event)
{
  if (event->type() != QEvent::FocusIn)
    return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !givingBack;
}

bool IsPressOnEnabled(const QObject *watched, const QEvent *event)
{
  if (event->type() != QEvent::MouseButtonPress)
    return false;
  const auto *control = qobject_cast<const QWidget *>(watched);
  return !control || control->isEnabled();
}

void SetEnabledInPlace(QWidget *control, bool enabled)
{
  if (!enabled && control->isEnabled()) {
    QWidget *focused = control->window()->focusWidget();
    if (focused && (focused == control || control->isAncestorOf(focused))) {
      // Cleared first, the focus has nowhere to move on to. It stays on the
      // control for the user, so assistive technology hears of no move.
      Quietly([focused] { focused->clearFocus(); });
      HeldFocus *hold = WaitingFor(focused);
      if (hold)
        hold->Hold();
      else
        hold = new HeldFocus(focused);
      hold->TellWhenSeen();
    }
  }
  control->setEnabled(enabled);
}

void KeepThroughDrop(QAbstractItemView *target)
{
  QWidget *window = target->window();
  HeldFocus *hold = nullptr;
  for (HeldFocus *each : std::as_const(Holds())) {
    if (each->WaitsIn(window))
      each->RowChosen();  // an earlier drop's watch: this drop's begins
    else if (each->HeldIn(window))
      hold = each;
  }
  if (!hold) {
    QWidget *focused = window->focusWidget();
    // The list the drop lands on stays in sight.
    if (!focused || focused == target || target->isAncestorOf(focused))
      return;
    hold = new HeldFocus(focused, HeldFocus::Begin::AtTheDrop);
  }
  hold->KeepAcrossDrop(target);
  if (QItemSelectionModel *selection = target->selectionModel()) {
    // The page chooses the dropped row: its side is set for it (or reset
    // while it loads) when the choice is handled, which comes first.
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, hold, [hold] { hold->RowChosen(); });
  }
}

QWidget *FocusedControl(const QWidget *window)
{
  if (QWidget *focused = window->focusWidget())
    return focused;
  for (const HeldFocus *hold : std::as_const(Holds())) {
    if (QWidget *held = hold->HeldIn(window))
      return held;
  }
  return nullptr;
}

} // namespace FocusMoves
