#include "controls/FocusHeldAccessible.h"

#include "controls/FocusMoves.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>

namespace {

// Whether the greyed-out control keeps the focus of its active window.
bool KeepsFocus(const QWidget *control)
{
  return control && !control->isEnabled() && control->isActiveWindow()
         && FocusMoves::FocusedControl(control->window()) == control;
}

// The description Qt or another factory makes of a widget, with the focus a
// greyed-out control keeps. The description beneath lives in Qt's cache
// under an id of its own, so that Qt keeps its sub-interfaces as it made
// them; it is found by that id each time and goes with the wrapper.
class HeldFocusFace final : public QAccessibleInterface
{
public:
  HeldFocusFace(QObject *object, QAccessibleInterface *beneath)
    : m_object(object), m_beneath(QAccessible::uniqueId(beneath))
  {}
  ~HeldFocusFace() override
  {
    if (QAccessible::accessibleInterface(m_beneath))
      QAccessible::deleteAccessibleInterface(m_beneath);
  }

  QAccessibleInterface *Inner() const { return QAccessible::accessibleInterface(m_beneath); }

  bool isValid() const override
  {
    const QAccessibleInterface *inner = Inner();
    return inner && inner->isValid();
  }
  QObject *object() const override { return m_object; }
  QWindow *window() const override { return Inner() ? Inner()->window() : nullptr; }
  QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
  relations(QAccessible::Relation match = QAccessible::AllRelations) const override
  {
    return Inner() ? Inner()->relations(match) : QList<QPair<QAccessibleInterface *, QAccessible::Relation>>{};
  }
  QAccessibleInterface *focusChild() const override { return Inner() ? Inner()->focusChild() : nullptr; }
  QAccessibleInterface *childAt(int x, int y) const override { return Inner() ? Inner()->childAt(x, y) : nullptr; }
  QAccessibleInterface *parent() const override { return Inner() ? Inner()->parent() : nullptr; }
  QAccessibleInterface *child(int index) const override { return Inner() ? Inner()->child(index) : nullptr; }
  int childCount() const override { return Inner() ? Inner()->childCount() : 0; }
  int indexOfChild(const QAccessibleInterface *child) const override
  {
    return Inner() ? Inner()->indexOfChild(child) : -1;
  }
  QString text(QAccessible::Text t) const override { return Inner() ? Inner()->text(t) : QString(); }
  void setText(QAccessible::Text t, const QString &text) override
  {
    if (QAccessibleInterface *inner = Inner())
      inner->setText(t, text);
  }
  QRect rect() const override { return Inner() ? Inner()->rect() : QRect(); }
  QAccessible::Role role() const override { return Inner() ? Inner()->role() : QAccessible::NoRole; }
  QAccessible::State state() const override
  {
    QAccessible::State state;
    if (const QAccessibleInterface *inner = Inner())
      state = inner->state();
    if (KeepsFocus(qobject_cast<const QWidget *>(m_object.data()))) {
      state.focusable = true;
      state.focused = true;
    }
    return state;
  }
  QColor foregroundColor() const override { return Inner() ? Inner()->foregroundColor() : QColor(); }
  QColor backgroundColor() const override { return Inner() ? Inner()->backgroundColor() : QColor(); }
  void *interface_cast(QAccessible::InterfaceType type) override
  {
    return Inner() ? Inner()->interface_cast(type) : nullptr;
  }
  void virtual_hook(int id, void *data) override
  {
    if (QAccessibleInterface *inner = Inner())
      inner->virtual_hook(id, data);
  }

private:
  QPointer<QObject> m_object;
  QAccessible::Id m_beneath;
};

// The widget whose description beneath the wrapper is being made: the
// factory stays out of that question.
QObject *unwrapping = nullptr;

QAccessibleInterface *HeldFocusFactory(const QString &, QObject *object)
{
  if (!object || !object->isWidgetType() || object == unwrapping)
    return nullptr;
  QObject *const outer = unwrapping;
  unwrapping = object;
  QAccessibleInterface *beneath = QAccessible::queryAccessibleInterface(object);
  unwrapping = outer;
  return beneath ? new HeldFocusFace(object, beneath) : nullptr;
}

} // namespace

namespace FocusHeldAccessible {

void Install()
{
  // Moved to the front: the factory installed last answers first.
  QAccessible::removeFactory(HeldFocusFactory);
  QAccessible::installFactory(HeldFocusFactory);
}

QAccessibleInterface *Beneath(QAccessibleInterface *face)
{
  auto *wrapper = dynamic_cast<HeldFocusFace *>(face);
  return wrapper ? wrapper->Inner() : face;
}

} // namespace FocusHeldAccessible
