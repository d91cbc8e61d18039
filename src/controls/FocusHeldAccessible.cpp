#include "controls/FocusHeldAccessible.h"

#include "controls/FocusMoves.h"
#include "controls/ForwardingFace.h"
#include "controls/ViewItemFaces.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace {

// Whether the greyed-out control keeps the focus of its active window.
bool KeepsFocus(const QWidget *control)
{
  return control && !control->isEnabled() && control->isActiveWindow()
         && FocusMoves::FocusedControl(control->window()) == control;
}

// The description Qt or another factory makes of a widget, with the focus a
// greyed-out control keeps, and without the focus Qt reads on a widget
// that only passes it on (a text area's viewport) or on a list's current
// row while another control holds it. The description beneath goes with
// the wrapper.
class HeldFocusFace final : public ForwardingFace
{
public:
  HeldFocusFace(QObject *object, QAccessibleInterface *beneath) : ForwardingFace(beneath), m_object(object)
  {
    if (auto *view = qobject_cast<QAbstractItemView *>(object))
      m_items = std::make_unique<ViewItemFaces>(view, InnerId());
  }
  ~HeldFocusFace() override
  {
    if (Inner())
      QAccessible::deleteAccessibleInterface(InnerId());
  }

  QObject *object() const override { return m_object; }
  QAccessibleInterface *focusChild() const override { return Part(ForwardingFace::focusChild()); }
  QAccessibleInterface *childAt(int x, int y) const override { return Part(ForwardingFace::childAt(x, y)); }
  QAccessibleInterface *child(int index) const override { return Part(ForwardingFace::child(index)); }
  int indexOfChild(const QAccessibleInterface *child) const override
  {
    const QAccessibleInterface *beneath = ViewItemFaces::Beneath(child);
    return beneath ? ForwardingFace::indexOfChild(beneath) : -1;
  }
  QAccessible::State state() const override
  {
    QAccessible::State state = ForwardingFace::state();
    const auto *control = qobject_cast<const QWidget *>(m_object.data());
    if (KeepsFocus(control)) {
      state.focusable = true;
      state.focused = true;
    } else if (state.focused && control != QApplication::focusWidget()) {
      state.focused = false;
    }
    return state;
  }
  void *interface_cast(QAccessible::InterfaceType type) override
  {
    if (type == QAccessible::TableInterface && m_items && m_items->HasTable())
      return static_cast<QAccessibleTableInterface *>(m_items.get());
    return ForwardingFace::interface_cast(type);
  }

private:
  // A list's row, cell or heading as the list hands it out.
  QAccessibleInterface *Part(QAccessibleInterface *part) const { return m_items ? m_items->Wrap(part) : part; }

  QPointer<QObject> m_object;
  std::unique_ptr<ViewItemFaces> m_items;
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

bool HoldsFocus(const QWidget *control)
{
  return control && (control == QApplication::focusWidget() || KeepsFocus(control));
}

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
