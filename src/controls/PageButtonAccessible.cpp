/*
 * Gives marked page buttons an accessible interface that reports the checkable, checked and
 * pressed states, names a button that has no accessible name by its text, and turns both press and
 * toggle into one queued click. Mark installs the factory and FocusHeldAccessible once, tags the
 * button with a property, and then calls RenewAccessible with this interface type for that button.
 */
#include "controls/PageButtonAccessible.h"

#include "controls/AccessibleRenew.h"
#include "controls/FocusHeldAccessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>
#include <QVariant>

namespace {

constexpr char kPageButtonMark[] = "quorPageButton";

class PageButtonInterface final : public QAccessibleWidget
{
public:
  explicit PageButtonInterface(QAbstractButton *button) : QAccessibleWidget(button, QAccessible::Button) {}

  QAccessible::State state() const override
  {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = Button()->isCheckable();
    state.checked = Button()->isChecked();
    state.pressed = Button()->isDown();
    return state;
  }

  QString text(QAccessible::Text t) const override
  {
    // A button showing only its symbol is named where it is made; one
    // with a caption is named by it.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return Button()->text();
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override
  {
    if (!widget()->isEnabled())
      return {};
    // Disabled buttons offer no action. A checkable button offers toggle besides press, and both
    // end in the same click.
    QStringList names{pressAction()};
    if (Button()->isCheckable())
      names << toggleAction();
    return names;
  }

  void doAction(const QString &action) override
  {
    if (action != pressAction() && action != toggleAction())
      return;
    QAbstractButton *button = Button();
    // The click is posted to the event loop with the button as context, so doAction returns first,
    // and a button deleted in the meantime drops the queued click. Enabled is checked again when
    // the click runs.
    QTimer::singleShot(0, button, [button] {
      if (button->isEnabled())
        button->click();
    });
  }

  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  QAbstractButton *Button() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *PageButtonFactory(const QString &, QObject *object)
{
  auto *button = qobject_cast<QAbstractButton *>(object);
  // Unmarked buttons get nullptr and keep whatever description other factories or Qt give them.
  if (button && button->property(kPageButtonMark).toBool())
    return new PageButtonInterface(button);
  return nullptr;
}

} // namespace

namespace PageButtonAccessible {

void Mark(QAbstractButton *button)
{
  // Runs once, at the first Mark, however many buttons are marked.
  static const bool installed = [] {
    QAccessible::installFactory(PageButtonFactory);
    // A greyed control that keeps the focus reads as focused, as every
    // control does.
    FocusHeldAccessible::Install();
    return true;
  }();
  Q_UNUSED(installed)
  button->setProperty(kPageButtonMark, true);
  RenewAccessible<PageButtonInterface>(button);
}

} // namespace PageButtonAccessible
