/*
 * Implements the small MethodsExtends helpers. Combo selection by shown text or by item data goes
 * through one shared search. The pointer and point hit tests all use one inclusive rectangle test.
 * There is also a by-name focus test, and an animation wish stored as a window property.
 */
#include "controls/MethodsExtends.h"

#include "platform/DesktopServices.h"

#include <QComboBox>
#include <QCursor>
#include <QWidget>

namespace MethodsExtends {
namespace {

// Selects the first row whose text (by rowText) equals wanted, ignoring case.
template <class RowText>
void selectFirstEqual(QComboBox *popup, const QString &wanted, RowText rowText)
{
  // The search stops at the first match, so among duplicate texts the lowest index wins.
  for (int i = 0; i < popup->count(); ++i) {
    if (rowText(i).compare(wanted, Qt::CaseInsensitive) == 0) {
      popup->setCurrentIndex(i);
      return;
    }
  }
}

// Inclusive on all four edges: a rectangle of width + 1 by height + 1.
bool containsInclusive(const QPoint &p, qint64 left, qint64 top, qint64 width, qint64 height)
{
  // The width is added to the left edge without subtracting one: for a control 10 wide at x 0,
  // every x from 0 to 10 is accepted, which is eleven columns.
  return left <= p.x() && p.x() <= left + width && top <= p.y() && p.y() <= top + height;
}

} // namespace

void popSelectByText(QComboBox *popup, const QString &text)
{
  selectFirstEqual(popup, text, [popup](int i) { return popup->itemText(i); });
}

void popSelectByRowTag(QComboBox *popup, const QString &tag)
{
  selectFirstEqual(popup, tag, [popup](int i) { return popup->itemData(i).toString(); });
}

qint64 trueLeft(const QWidget *control)
{
  return control->mapToGlobal(QPoint(0, 0)).x();
}

qint64 trueTop(const QWidget *control)
{
  return control->mapToGlobal(QPoint(0, 0)).y();
}

bool rectMouseIsOver(const QWidget *control)
{
  const QPoint origin = control->mapToGlobal(QPoint(0, 0));
  return containsInclusive(QCursor::pos(), origin.x(), origin.y(), control->width(),
                           control->height());
}

bool rectPointIsOver(const QWidget *control, const QPoint &at)
{
  return containsInclusive(at, 0, 0, control->width(), control->height());
}

bool rectHasFocus(const QWidget *control)
{
  const QWidget *focused = control->window()->focusWidget();
  if (!focused)
    return false;
  // Unnamed controls would all match one another through empty names, so identity is used instead.
  if (control->objectName().isEmpty())
    return focused == control;
  // A different widget with the same name, in any letter case, counts as focused.
  return focused->objectName().compare(control->objectName(), Qt::CaseInsensitive) == 0;
}

bool winMouseIsOver(const QWidget *window)
{
  const QRect frame = window->frameGeometry();
  return containsInclusive(QCursor::pos(), frame.left(), frame.top(), frame.width(), frame.height());
}

void winAnimate(QWidget *window, bool alert)
{
  // Only the property is set; nothing here reads it back.
  window->setProperty("quorAnimationBehavior",
                      alert ? QStringLiteral("alert") : QStringLiteral("document"));
}

} // namespace MethodsExtends
