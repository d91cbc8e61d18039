#include "controls/DeferredIconStyle.h"

#include "controls/DrawingStyle.h"
#include "state/DeferredIcon.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOption>

#include <optional>

DeferredIconStyle::DeferredIconStyle(QStyle *base) : QProxyStyle(base)
{
}

void DeferredIconStyle::Install()
{
  if (qobject_cast<DeferredIconStyle *>(QApplication::style()))
    return;
  QStyle *base = DrawingStyle::NewCopy();
  if (!base)
    return;
  QApplication::setStyle(new DeferredIconStyle(base));
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
  if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
    return QProxyStyle::standardIcon(icon, option, widget);
  // What the option says (the direction the arrow points) is kept; the
  // widget and the object it names may be gone by then.
  std::optional<QStyleOption> kept;
  if (option) {
    kept = *option;
    kept->styleObject = nullptr;
  }
  return DeferredIcon::Make([base = QPointer<QStyle>(baseStyle()), icon, kept] {
    return base ? base->standardIcon(icon, kept ? &*kept : nullptr) : QIcon();
  });
}
