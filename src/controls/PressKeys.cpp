#include "controls/PressKeys.h"

#include "controls/DrawnControlAccessible.h"
#include "controls/FocusMoves.h"

#include <QShortcut>
#include <QWidget>

void PressKeys::Take(QWidget *control, QKeyCombination keys, QWidget *page, std::function<void()> press, Read read)
{
  auto *shortcut = new QShortcut(QKeySequence(keys), page);
  // The window's keys, asked where the focus is: a greyed-out control that
  // keeps the focus leaves the window without a focused control, and the
  // key still belongs to the page it is on. A hidden page takes none.
  shortcut->setContext(Qt::WindowShortcut);
  if (read == Read::AsPressAction)
    DrawnControlAccessible::SetKeys(control, QKeySequence(keys));
  QObject::connect(shortcut, &QShortcut::activated, control, [control, page, press = std::move(press)] {
    const QWidget *focused = FocusMoves::FocusedControl(page->window());
    if (control->isVisible() && control->isEnabled() && focused && (focused == page || page->isAncestorOf(focused)))
      press();
  });
}
