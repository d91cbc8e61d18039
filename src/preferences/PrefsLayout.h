// Making the preferences window's controls at their design places. Places
// are given in page coordinates, as the design draws them, also for the
// children of a group box; Place converts them for the control's parent.
// Each control gets its name and the accessible name of its caption.
#pragma once

#include <QRect>
#include <QString>

class KxAutoSizeButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;
class btnHelp;

namespace PrefsLayout {

// Marks a widget as a page: its children's places are counted from it.
void MarkPage(QWidget *page);
// Sets the geometry given in page coordinates.
void Place(QWidget *control, const QRect &onPage);

QGroupBox *Group(QWidget *parent, const char *name, const QString &caption, const QRect &onPage);
QCheckBox *Check(QWidget *parent, const char *name, const QString &caption, const QRect &onPage);
QRadioButton *Radio(QWidget *parent, const char *name, const QString &caption, const QRect &onPage);
QLabel *Label(QWidget *parent, const char *name, const QString &text, const QRect &onPage);
// A label's new text; its accessible name follows it.
void SetText(QLabel *label, const QString &text);
btnHelp *Help(QWidget *parent, const char *name, const QString &tip, const QRect &onPage);
KxAutoSizeButton *AutoButton(QWidget *parent, const char *name, const QString &text, const QRect &onPage,
                             int margin, int minimumWidth);

// Checks the box as the value stands and writes each change back to it.
void BindSwitch(QCheckBox *box, bool &value);

} // namespace PrefsLayout
