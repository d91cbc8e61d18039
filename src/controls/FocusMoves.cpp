// The focus reasons of the user's own moves, presses that count, and the
// focus a disabled control keeps.
#include "controls/FocusMoves.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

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

// Holds a disabled control's focus for it: gives the focus back when the
// control is enabled again while nothing else in its window has taken it,
// and Tab meanwhile goes on from the control's place in the tab order
// instead of from the window's first control.
class HeldFocus : public QObject
{
public:
  explicit HeldFocus(QWidget *control) : QObject(control), m_control(control)
  {
    control->installEventFilter(this);
    control->window()->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
      if (now && m_control && now->window() == m_control->window())
        deleteLater();
    });
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    // With no focused control the window itself receives the keys.
    const int step = TabStep(event);
    if (step != 0 && m_control && watched == m_control->window() && !m_control->window()->focusWidget())
      return MoveOn(step);
    if (watched == m_control && event->type() == QEvent::EnabledChange && m_control->isEnabled()) {
      if (!m_control->window()->focusWidget())
        m_control->setFocus(Qt::OtherFocusReason);
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

private:
  // Gives the focus to the next control that takes Tab after (or before)
  // the held one; false when there is none.
  bool MoveOn(int step)
  {
    QWidget *window = m_control->window();
    for (QWidget *next = m_control; (next = step > 0 ? next->nextInFocusChain() : next->previousInFocusChain())
                                    != m_control.data();) {
      if (TakesTabFocus(next, window)) {
        next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
      }
    }
    return false;
  }

  QPointer<QWidget> m_control;
};

} // namespace

namespace FocusMoves {

bool IsMovedHere(const QEvent *event)
{
  if (event->type() != QEvent::FocusIn)
    return false;
  const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

bool IsPressOnEnabled(const QObject *watched, const QEvent *event)
{
  if (event->type() != QEvent::MouseButtonPress)
    return false;
  const auto *control = qobject_cast<const QWidget *>(watched);
  return !control || control->isEnabled();
}

void DisableInPlace(QWidget *control)
{
  if (!control->isEnabled())
    return;
  if (control->window()->focusWidget() == control) {
    // Cleared first, the focus has nowhere to move on to.
    control->clearFocus();
    new HeldFocus(control);
  }
  control->setEnabled(false);
}

void SetEnabledInPlace(QWidget *control, bool enabled)
{
  if (enabled)
    control->setEnabled(true);
  else
    DisableInPlace(control);
}

} // namespace FocusMoves
