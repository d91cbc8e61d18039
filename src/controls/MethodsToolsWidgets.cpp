#include "controls/MethodsToolsWidgets.h"

#include "controls/OverlayScrollStyle.h"
#include "util/MethodsTools.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QScrollBar>

namespace MethodsTools {

int GetLabelWidth(const QLabel *label)
{
  return GetStringWidthF(label->text(), label->font().family(), label->font().pointSizeF());
}

void SetOverlayScroller(QAbstractScrollArea *area)
{
  if (!area)
    return;
  OverlayScrollStyle *style = OverlayScrollStyle::instance();
  area->setStyle(style);
  area->verticalScrollBar()->setStyle(style);
}

} // namespace MethodsTools
