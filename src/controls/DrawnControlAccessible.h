// What assistive technology sees of a drawn control: a canvas of a page or
// another widget that paints itself. A canvas that takes a press (its page
// set fnMouseDown) acts as a button: it is exposed as one, with a press
// action that presses and releases it in its middle, as a click does; a
// canvas that tells its on or off state (fnChecked) is a toggle with that
// state; one drawn dimmed while its press is refused (fnUsable) reads as
// unavailable then. A canvas that takes no press stays what it is, a drawn
// area.
// Another drawn widget is exposed with Expose: as a button with the given
// press, named by what it shows now where that changes.
// A press action returns at once; the press runs right after it, from the
// event loop, so that a dialog or menu it opens never holds up the caller.
// A control that a modal window shuts off takes no press, as it takes no
// click.
// None of this gives a control the keyboard focus.
#pragma once

#include <QAccessibleWidget>
#include <QKeySequence>

#include <functional>

class DrawnControlAccessible final : public QAccessibleWidget
{
public:
  explicit DrawnControlAccessible(QWidget *widget);

  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  QStringList actionNames() const override;
  QStringList keyBindingsForAction(const QString &actionName) const override;
  void doAction(const QString &actionName) override;

  // Makes every canvas, and every widget given to Expose, answer with this
  // interface. Canvases call it; Expose does.
  static void Install();

  // Exposes a drawn widget: a button whose press runs press (none: not
  // pressable; with pressable, only while it says so), named by name (none:
  // its accessible name), in the given role (none: a button where it is
  // pressable). Call it before the widget is first asked for (in its
  // constructor).
  struct Parts
  {
    std::function<void()> press;
    std::function<QString()> name;
    QAccessible::Role role = QAccessible::NoRole;
    std::function<bool()> pressable;
    // What it reads as its value (none: no value).
    std::function<QString()> value = {};
  };
  static void Expose(QWidget *widget, Parts parts);

  // Tells assistive technology the widget's new value, where Expose gave
  // it one; the caller calls it only when what it shows changed.
  static void TellValue(QWidget *widget);

  // Tells assistive technology that a canvas's press became usable or
  // refused (its fnUsable changed); the caller calls it only then.
  static void TellUsable(QWidget *canvas);

  // The keys that do what a press of the widget does (read as the keys of
  // its press action).
  static void SetKeys(QWidget *widget, const QKeySequence &keys);

  // Drops a description made before the widget was fully made; its next
  // one is this. The canvas calls it once made.
  static void Renew(QWidget *widget);

private:
  bool Pressable() const;
  bool Toggle() const;
  void Press();
};
