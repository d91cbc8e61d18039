// Each radio button of a group its own Tab stop, an exclusive radio group
// all the same, chosen by the arrow keys.
#include "controls/RadioStops.h"

#include <QKeyEvent>
#include <QRadioButton>

namespace {

// -1 for Up and Left, 1 for Down and Right, 0 for any other key or a key
// with Control, Alt or Shift.
int ArrowStep(const QKeyEvent *key)
{
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier))
    return 0;
  switch (key->key()) {
  case Qt::Key_Up:
  case Qt::Key_Left:
    return -1;
  case Qt::Key_Down:
  case Qt::Key_Right:
    return 1;
  default:
    return 0;
  }
}

// Tab or Shift+Tab as the widgets take them.
bool IsTabKey(const QKeyEvent *key)
{
  return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
         && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab);
}

} // namespace

RadioStops *RadioStops::Bind(const QList<QRadioButton *> &buttons)
{
  return new RadioStops(buttons);
}

RadioStops::RadioStops(const QList<QRadioButton *> &buttons) : QObject(buttons.value(0))
{
  for (QRadioButton *button : buttons) {
    // An exclusive group of its parent's radio buttons: the role of a
    // radio button to assistive technology, whose toggle cannot uncheck.
    button->setAutoExclusive(true);
    button->setFocusPolicy(Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus));
    button->installEventFilter(this);
    m_buttons << button;
  }
}

bool RadioStops::eventFilter(QObject *watched, QEvent *event)
{
  // Qt takes the Tab focus from the other buttons each time one gets the
  // focus; it is given back before a Tab leaves the focused button and
  // whenever the focus leaves it otherwise.
  if (event->type() == QEvent::FocusOut) {
    TakeTabAgain();
  } else if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (IsTabKey(key)) {
      TakeTabAgain();
    } else if (const int step = ArrowStep(key)) {
      QRadioButton *next = Neighbour(qobject_cast<const QRadioButton *>(watched), step);
      if (!next)
        return false;
      if (!next->isChecked())
        next->click();
      next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

void RadioStops::TakeTabAgain() const
{
  for (QWidget *button : m_buttons) {
    if (button)
      button->setFocusPolicy(Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus));
  }
}

QRadioButton *RadioStops::Neighbour(const QRadioButton *from, int step) const
{
  qsizetype start = 0;
  while (start < m_buttons.size() && m_buttons.at(start).data() != static_cast<const QWidget *>(from))
    ++start;
  if (start == m_buttons.size())
    return nullptr;
  for (qsizetype at = start + step; at >= 0 && at < m_buttons.size(); at += step) {
    auto *button = qobject_cast<QRadioButton *>(m_buttons.at(at).data());
    if (button && button->isEnabled() && button->isVisibleTo(button->window()))
      return button;
  }
  return nullptr;
}
