#include "controls/DrawnControlAccessible.h"

#include "controls/AccessibleRenew.h"
#include "controls/Canvas.h"
#include "controls/FocusHeldAccessible.h"
#include "controls/KxLabel.h"

#include <QApplication>
#include <QTimer>

namespace {

// What Expose gave a widget, kept as its child so that it goes with it.
class ExposedParts final : public QObject
{
public:
  ExposedParts(QWidget *widget, DrawnControlAccessible::Parts parts) : QObject(widget), m_parts(std::move(parts))
  {
    setObjectName(QStringLiteral("quor_accessible_parts"));
  }
  DrawnControlAccessible::Parts m_parts;
};

const ExposedParts *PartsOf(const QObject *object)
{
  return object->findChild<ExposedParts *>(QStringLiteral("quor_accessible_parts"), Qt::FindDirectChildrenOnly);
}

QAccessibleInterface *DrawnFactory(const QString &, QObject *object)
{
  // The factories are asked for the most derived class first, so a drawn
  // control of any kind gets here before the generic widget interface.
  auto *widget = qobject_cast<QWidget *>(object);
  if (widget && (qobject_cast<Canvas *>(object) || qobject_cast<KxLabel *>(object) || PartsOf(object)))
    return new DrawnControlAccessible(widget);
  return nullptr;
}

// The top window of a window's family: the one its parents end at.
const QWidget *FamilyRoot(const QWidget *widget)
{
  while (widget->parentWidget())
    widget = widget->parentWidget();
  return widget;
}

// Whether the window lies inside the modal window: the window itself, or
// one opened from it.
bool OpenedFrom(const QWidget *window, const QWidget *modal)
{
  for (const QWidget *at = window; at; at = at->parentWidget()) {
    if (at == modal)
      return true;
  }
  return false;
}

// Whether a modal window keeps input from the control's window, as it
// keeps the mouse and the keys: one modal to the whole application, or one
// modal to the control's family of windows.
bool BlockedByModal(const QWidget *control)
{
  const QWidget *modal = QApplication::activeModalWidget();
  const QWidget *window = control->window();
  if (!modal || OpenedFrom(window, modal))
    return false;
  return modal->windowModality() == Qt::ApplicationModal || FamilyRoot(modal) == FamilyRoot(window);
}

} // namespace

DrawnControlAccessible::DrawnControlAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

void DrawnControlAccessible::Install()
{
  static const bool installed = [] {
    QAccessible::installFactory(DrawnFactory);
    // Every window has drawn controls: the focus a greyed control keeps is
    // told from here on, for Qt's controls as for the drawn ones.
    FocusHeldAccessible::Install();
    return true;
  }();
  Q_UNUSED(installed);
}

void DrawnControlAccessible::Expose(QWidget *widget, Parts parts)
{
  Install();
  new ExposedParts(widget, std::move(parts));
  Renew(widget);
}

void DrawnControlAccessible::TellValue(QWidget *widget)
{
  const ExposedParts *parts = PartsOf(widget);
  if (!QAccessible::isActive() || !parts || !parts->m_parts.value)
    return;
  QAccessibleValueChangeEvent changed(widget, parts->m_parts.value());
  QAccessible::updateAccessibility(&changed);
}

void DrawnControlAccessible::TellUsable(QWidget *canvas)
{
  if (!QAccessible::isActive())
    return;
  QAccessible::State changed;
  changed.disabled = true;
  QAccessibleStateChangeEvent event(canvas, changed);
  QAccessible::updateAccessibility(&event);
}

void DrawnControlAccessible::Renew(QWidget *widget)
{
  RenewAccessible<DrawnControlAccessible>(widget);
}

bool DrawnControlAccessible::Pressable() const
{
  const ExposedParts *parts = PartsOf(widget());
  if (parts && parts->m_parts.press)
    return !parts->m_parts.pressable || parts->m_parts.pressable();
  if (const auto *canvas = qobject_cast<const Canvas *>(widget()))
    return bool(canvas->fnMouseDown);
  return false;
}

bool DrawnControlAccessible::Toggle() const
{
  const auto *canvas = qobject_cast<const Canvas *>(widget());
  return canvas && canvas->fnMouseDown && canvas->fnChecked;
}

QAccessible::Role DrawnControlAccessible::role() const
{
  const ExposedParts *parts = PartsOf(widget());
  if (parts && parts->m_parts.role != QAccessible::NoRole)
    return parts->m_parts.role;
  if (Pressable())
    return QAccessible::Button;
  // A drawn text reads as a text, as a label of the toolkit does.
  return qobject_cast<const KxLabel *>(widget()) ? QAccessible::StaticText : QAccessibleWidget::role();
}

QAccessible::State DrawnControlAccessible::state() const
{
  QAccessible::State state = QAccessibleWidget::state();
  if (const auto *canvas = qobject_cast<const Canvas *>(widget()); canvas && canvas->fnUsable && !canvas->fnUsable())
    state.disabled = true;
  if (Toggle()) {
    state.checkable = true;
    state.checked = static_cast<const Canvas *>(widget())->fnChecked();
  }
  return state;
}

QString DrawnControlAccessible::text(QAccessible::Text t) const
{
  const ExposedParts *parts = PartsOf(widget());
  if (parts && parts->m_parts.name && t == QAccessible::Name)
    return parts->m_parts.name();
  if (parts && parts->m_parts.value && t == QAccessible::Value)
    return parts->m_parts.value();
  const QString own = QAccessibleWidget::text(t);
  // A drawn text without a name of its own is named by what it shows.
  if (const auto *label = qobject_cast<const KxLabel *>(widget()); label && t == QAccessible::Name && own.isEmpty())
    return label->kxText();
  return own;
}

QStringList DrawnControlAccessible::actionNames() const
{
  if (!Pressable())
    return QAccessibleWidget::actionNames();
  QStringList names{pressAction()};
  if (Toggle())
    names << toggleAction();
  return names;
}

namespace {
constexpr char kKeysProperty[] = "quorPressKeys";
}

void DrawnControlAccessible::SetKeys(QWidget *widget, const QKeySequence &keys)
{
  widget->setProperty(kKeysProperty, keys.toString(QKeySequence::NativeText));
}

QStringList DrawnControlAccessible::keyBindingsForAction(const QString &actionName) const
{
  const QString keys = widget()->property(kKeysProperty).toString();
  if (actionName == pressAction() && !keys.isEmpty())
    return {keys};
  return QAccessibleWidget::keyBindingsForAction(actionName);
}

void DrawnControlAccessible::doAction(const QString &actionName)
{
  if (actionName != pressAction() && actionName != toggleAction())
    return;
  // The press runs once the caller has its answer: what it opens (a dialog,
  // a menu) may run an event loop of its own, and a screen reader waiting
  // for the action to return would wait until that closes.
  // The control may be gone by then (the call goes with it) or changed.
  QWidget *target = widget();
  QTimer::singleShot(0, target, [target] {
    auto *face = dynamic_cast<DrawnControlAccessible *>(
        FocusHeldAccessible::Beneath(QAccessible::queryAccessibleInterface(target)));
    if (face && face->Pressable() && target->isEnabled())
      face->Press();
  });
}

void DrawnControlAccessible::Press()
{
  // A press reaches no control that a modal window shuts off, as a click
  // would not.
  if (BlockedByModal(widget()))
    return;
  const ExposedParts *parts = PartsOf(widget());
  if (parts && parts->m_parts.press) {
    parts->m_parts.press();
    return;
  }
  // The page's own press and release, as a click in the middle makes them;
  // the release may take the page (and this canvas) away.
  auto *canvas = static_cast<Canvas *>(widget());
  const QPoint middle = canvas->rect().center();
  const std::function<void(const QPoint &)> release = canvas->fnMouseUp;
  if (canvas->fnMouseDown(middle) && release)
    release(middle);
}
