// What assistive technology sees of a scroll bar: a scroll bar with its
// value, as the toolkit shows it, and named after the area it scrolls (the
// debug log's text, a list, a preview) unless it was given a name of its
// own. The toolkit leaves it unnamed, so a reader met nameless bars as soon
// as a text grew long enough to scroll.
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class QScrollBar;

class ScrollBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
  explicit ScrollBarAccessible(QScrollBar *bar);

  // Makes every scroll bar made from now on answer with this interface.
  static void Install();

  QString text(QAccessible::Text t) const override;
  void *interface_cast(QAccessible::InterfaceType t) override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant &value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

private:
  QScrollBar *Bar() const;
};
