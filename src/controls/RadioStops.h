// Radio buttons of one group that are each a Tab stop of their own, where a
// page's tab order lists every button. Qt makes the buttons of an exclusive
// group one Tab stop: the one that had the focus last keeps the Tab focus and
// the others lose it. Here every button keeps it, and the buttons stay an
// exclusive group of radio buttons, to the toolkit and to assistive
// technology alike: one checked at most, a click or a toggle on the checked
// one leaves it checked, checking one unchecks the others. The arrow keys
// move to the previous (Up, Left) or next (Down, Right) enabled button of the
// group, in the order given, and choose it, wherever the focus came from.
//
//   RadioStops::Bind({m_rbShiftUp, m_rbShiftDown});  // siblings, in Tab order
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QRadioButton;
class QWidget;

class RadioStops : public QObject
{
public:
  // Binds the buttons, which share their parent and no other radio button
  // of that parent belongs to another group. The binding lives as long as
  // the first button.
  static RadioStops *Bind(const QList<QRadioButton *> &buttons);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  explicit RadioStops(const QList<QRadioButton *> &buttons);

  // Gives every button its Tab focus back after Qt took it from the ones
  // that did not get the focus.
  void TakeTabAgain() const;
  // The enabled, shown button before (step -1) or after (step 1) the given
  // one; none at either end.
  QRadioButton *Neighbour(const QRadioButton *from, int step) const;

  // Held as widgets: a button being destroyed still sends its focus-out
  // while only its widget part is left.
  QList<QPointer<QWidget>> m_buttons;
};
