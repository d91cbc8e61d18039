/*
 * Gives the application an accessible interface whose children are Qt's usual windows followed by
 * visible popup windows whose accessible root names the application as parent. Each of childCount,
 * indexOfChild and child rebuilds this list on every call.
 */
#include "controls/ApplicationAccessible.h"

#include "controls/AccessibleRenew.h"

#include <QAccessibleObject>
#include <QGuiApplication>
#include <QWindow>

namespace {

class ApplicationInterface final : public QAccessibleApplication
{
public:
  int childCount() const override { return int(Children().size()); }

  int indexOfChild(const QAccessibleInterface *child) const override
  {
    return child ? int(Children().indexOf(child->object())) : -1;
  }

  QAccessibleInterface *child(int index) const override
  {
    const QObjectList children = Children();
    return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                 : nullptr;
  }

private:
  QObjectList Children() const
  {
    QObjectList children;
    for (int i = 0; i < QAccessibleApplication::childCount(); ++i) {
      if (QAccessibleInterface *window = QAccessibleApplication::child(i))
        children << window->object();
    }
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
      if (window->type() != Qt::Popup || !window->isVisible())
        continue;
      QAccessibleInterface *root = window->accessibleRoot();
      QAccessibleInterface *parent = root ? root->parent() : nullptr;
      // A popup whose root has another parent, such as a submenu under its menu, is left where it
      // is.
      if (root && root->object() && parent && parent->object() == object())
        children << root->object();
    }
    return children;
  }
};

QAccessibleInterface *ApplicationFactory(const QString &, QObject *object)
{
  // Answers only for the application object; for every other object it returns null.
  return object && object == QCoreApplication::instance() ? new ApplicationInterface : nullptr;
}

} // namespace

namespace ApplicationAccessible {

void Install()
{
  // The factory is installed only on the first call, but each call drops an interface made
  // earlier, so the next query builds this one.
  static const bool installed = [] {
    QAccessible::installFactory(ApplicationFactory);
    return true;
  }();
  Q_UNUSED(installed)
  RenewAccessible<ApplicationInterface>(QCoreApplication::instance());
}

} // namespace ApplicationAccessible
