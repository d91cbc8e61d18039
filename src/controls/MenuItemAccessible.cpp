/*
 * Gives marked menu items an accessible interface of their own. Mark installs a factory once and
 * tags the action with a property, and the factory answers only for tagged actions that belong to
 * a menu. The interface reads the item's text through Caption and Shortcut, takes its parent,
 * window and screen rectangle from the menu that holds the action, and presses it by triggering
 * the action. The action is held through a QPointer, so each query first checks that the action
 * and its menu still exist.
 */
#include "controls/MenuItemAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QVariant>
#include <QWindow>

namespace {

constexpr char kMenuItemMark[] = "quorMenuItemCaption";

// The first menu among the objects the action is associated with. An action added to no menu has
// none, and then the interface is invalid and the factory declines it.
QMenu *MenuOf(const QAction *item)
{
  const QList<QObject *> owners = item->associatedObjects();
  for (QObject *owner : owners) {
    if (auto *menu = qobject_cast<QMenu *>(owner))
      return menu;
  }
  return nullptr;
}

class MenuItemInterface final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
  explicit MenuItemInterface(QAction *item) : m_item(item) {}

  bool isValid() const override { return m_item && MenuOf(m_item); }
  QObject *object() const override { return m_item; }
  QWindow *window() const override
  {
    const QMenu *menu = Menu();
    return menu ? menu->window()->windowHandle() : nullptr;
  }

  QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(Menu()); }
  QAccessibleInterface *child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  QAccessibleInterface *focusChild() const override { return nullptr; }

  QString text(QAccessible::Text t) const override
  {
    if (!m_item)
      return {};
    if (t == QAccessible::Name)
      return MenuItemAccessible::Caption(m_item->text());
    if (t == QAccessible::Accelerator)
      return MenuItemAccessible::Shortcut(m_item->text());
    return {};
  }
  void setText(QAccessible::Text, const QString &) override {}

  QRect rect() const override
  {
    const QMenu *menu = Menu();
    if (!menu)
      return {};
    // actionGeometry is in the menu's own coordinates, so shifting it by the menu's global origin
    // gives the screen rectangle that assistive technology expects.
    return menu->actionGeometry(m_item).translated(menu->mapToGlobal(QPoint(0, 0)));
  }

  QAccessible::Role role() const override
  {
    return m_item && m_item->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }

  QAccessible::State state() const override
  {
    QAccessible::State state;
    const QMenu *menu = Menu();
    if (!m_item || !menu)
      return state;
    state.invisible = !menu->isVisible() || !m_item->isVisible();
    state.focused = menu->activeAction() == m_item;
    state.hotTracked = menu->style()->styleHint(QStyle::SH_Menu_MouseTracking) != 0;
    // Separators read as disabled, which matches actionNames offering them no press.
    state.disabled = m_item->isSeparator() || !m_item->isEnabled();
    state.checkable = m_item->isCheckable();
    state.checked = m_item->isChecked();
    return state;
  }

  void *interface_cast(QAccessible::InterfaceType type) override
  {
    // Only the action interface is offered, and it is what lets a screen reader press the item.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
  }

  QStringList actionNames() const override
  {
    if (!m_item || !m_item->isEnabled() || m_item->isSeparator())
      return {};
    return {pressAction()};
  }

  void doAction(const QString &action) override
  {
    // As Qt's own menu items do: the menu's run (PopupMenuRun) takes the
    // trigger as the choice.
    if (action == pressAction() && m_item && m_item->isEnabled())
      m_item->trigger();
  }

  QStringList keyBindingsForAction(const QString &action) const override
  {
    if (action != pressAction() || !m_item)
      return {};
    const QString shortcut = MenuItemAccessible::Shortcut(m_item->text());
    return shortcut.isEmpty() ? QStringList() : QStringList{shortcut};
  }

private:
  QMenu *Menu() const { return m_item ? MenuOf(m_item) : nullptr; }

  QPointer<QAction> m_item;
};

QAccessibleInterface *MenuItemFactory(const QString &, QObject *object)
{
  auto *item = qobject_cast<QAction *>(object);
  // Unmarked actions get nullptr, so other factories or Qt's own description serve them.
  if (item && item->property(kMenuItemMark).toBool() && MenuOf(item))
    return new MenuItemInterface(item);
  return nullptr;
}

} // namespace

namespace MenuItemAccessible {

void Mark(QAction *item)
{
  // The function-local static installs the factory once, on the first Mark, however many items are
  // marked.
  static const bool installed = [] {
    QAccessible::installFactory(MenuItemFactory);
    return true;
  }();
  Q_UNUSED(installed)
  item->setProperty(kMenuItemMark, true);
}

QString Caption(const QString &text)
{
  // With no tab, indexOf gives -1 and left(-1) keeps the whole text.
  const QString caption = text.left(text.indexOf(QLatin1Char('\t')));
  QString plain;
  plain.reserve(caption.size());
  for (qsizetype at = 0; at < caption.size(); ++at) {
    // An '&' is dropped and the character after it is kept as it is: "Re&load" gives "Reload", and
    // "A&&B" gives "A&B". A trailing '&' stays.
    if (caption.at(at) == QLatin1Char('&') && at + 1 < caption.size())
      ++at;
    plain += caption.at(at);
  }
  return plain;
}

QString Shortcut(const QString &text)
{
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  // "Reload Item\tEnter" gives "Enter". Everything after the first tab is kept, and text with no
  // tab gives an empty string.
  return tab < 0 ? QString() : text.mid(tab + 1);
}

} // namespace MenuItemAccessible
