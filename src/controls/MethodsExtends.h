// Small extensions of popups, controls, windows and files, called like
// methods of the object they extend (which is their first argument).
#pragma once
#include "util/MethodsExtendsFiles.h"

#include <QString>

class QComboBox;
class QPoint;
class QWidget;

namespace MethodsExtends {

// Selects the first row whose text equals text, ignoring case; no match
// leaves the selection as it was.
void popSelectByText(QComboBox *popup, const QString &text);

// The same by the text form of each row's tag (its item data); a row
// without a tag counts as the empty text.
void popSelectByRowTag(QComboBox *popup, const QString &tag);

// Whether the pointer lies within the control's rectangle, edges included
// (W + 1 by H + 1 points). Visibility and covering windows are not looked at.
bool rectMouseIsOver(const QWidget *control);

// The same rule for a point in the control's own coordinates (a press's,
// drag's or release's position): the far column x = W and row y = H count as
// over. Every drawn control that decides by the pointer's place uses it.
bool rectPointIsOver(const QWidget *control, const QPoint &at);

// Screen position of the control's top-left corner.
qint64 trueLeft(const QWidget *control);
qint64 trueTop(const QWidget *control);

// Whether the control that has the keyboard focus in the control's window
// bears the control's name (ignoring case); unnamed controls compare by
// identity.
bool rectHasFocus(const QWidget *control);

// Whether the pointer lies within the window's frame, title bar included.
bool winMouseIsOver(const QWidget *window);

// Records how the window wants to appear: as an alert or as a document.
// The window manager decides the animation itself, so nothing else changes.
void winAnimate(QWidget *window, bool alert);

} // namespace MethodsExtends
