// The focus reasons of the user's own moves, presses that count, and the
// focus a disabled control keeps.
#include "controls/FocusMoves.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Holds a disabled control's focus for it: gives the focus back when the
// control is enabled again while nothing else in its window has taken it.
class HeldFocus : public QObject
{
public:
  explicit HeldFocus(QWidget *control) : QObject(control), m_control(control)
  {
    control->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
      if (now && m_control && now->window() == m_control->window())
        deleteLater();
    });
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (watched == m_control && event->type() == QEvent::EnabledChange && m_control->isEnabled()) {
      if (!m_control->window()->focusWidget())
        m_control->setFocus(Qt::OtherFocusReason);
      deleteLater();
    }
    return QObject::eventFilter(watched, event);
  }

private:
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
