// The preferences window's control makers.
#include "preferences/PrefsLayout.h"

#include "controls/KxAutoSizeButton.h"
#include "controls/btnHelp.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Dynamic property marking a page widget; Place stops climbing the parents at a widget that
// carries it.
constexpr char kPageProperty[] = "quorPrefsPage";

template <typename T>
T *Named(T *control, const char *name, const QString &accessible)
{
  control->setObjectName(QString::fromLatin1(name));
  control->setAccessibleName(accessible);
  return control;
}

} // namespace

namespace PrefsLayout {

void MarkPage(QWidget *page)
{
  page->setProperty(kPageProperty, true);
}

void Place(QWidget *control, const QRect &onPage)
{
  QPoint offset;
  // Sums the positions of the ancestors below the page. A check box in a group box at (10,40),
  // placed at (20,60), gets (10,20) in its group; without a marked ancestor the sum runs up to the
  // top window.
  for (QWidget *up = control->parentWidget(); up && !up->property(kPageProperty).toBool(); up = up->parentWidget())
    offset += up->pos();
  control->setGeometry(onPage.translated(-offset));
}

// A captioned control of Qt's own at its place.
template <typename T>
T *Captioned(QWidget *parent, const char *name, const QString &caption, const QRect &onPage)
{
  // The caption doubles as the accessible name.
  auto *control = Named(new T(caption, parent), name, caption);
  Place(control, onPage);
  return control;
}

QGroupBox *Group(QWidget *parent, const char *name, const QString &caption, const QRect &onPage)
{
  return Captioned<QGroupBox>(parent, name, caption, onPage);
}

QCheckBox *Check(QWidget *parent, const char *name, const QString &caption, const QRect &onPage)
{
  return Captioned<QCheckBox>(parent, name, caption, onPage);
}

QRadioButton *Radio(QWidget *parent, const char *name, const QString &caption, const QRect &onPage)
{
  return Captioned<QRadioButton>(parent, name, caption, onPage);
}

QLabel *Label(QWidget *parent, const char *name, const QString &text, const QRect &onPage)
{
  return Captioned<QLabel>(parent, name, text, onPage);
}

void SetText(QLabel *label, const QString &text)
{
  label->setText(text);
  label->setAccessibleName(text);
}

btnHelp *Help(QWidget *parent, const char *name, const QString &tip, const QRect &onPage)
{
  // The tip is both the accessible name and the hover text; help buttons take no focus.
  auto *help = Named(new btnHelp(parent), name, tip);
  help->kxTipText = tip;
  help->setFocusPolicy(Qt::NoFocus);
  Place(help, onPage);
  return help;
}

KxAutoSizeButton *AutoButton(QWidget *parent, const char *name, const QString &text, const QRect &onPage,
                             int margin, int minimumWidth)
{
  auto *button = Named(new KxAutoSizeButton(parent), name, text);
  button->kxMargin = margin;
  button->kxMinimumWidth = minimumWidth;
  // With autoDefault off, Enter in the window does not press this button.
  button->setAutoDefault(false);
  button->setKxText(text);
  // The design place holds after the caption sized the button.
  Place(button, onPage);
  return button;
}

void BindSwitch(QCheckBox *box, bool &value)
{
  box->setChecked(value);
  // value is held by reference, so it has to live as long as the box can toggle; the box is the
  // connection's context, so the connection ends with the box.
  QObject::connect(box, &QCheckBox::toggled, box, [&value](bool on) { value = on; });
}

} // namespace PrefsLayout
