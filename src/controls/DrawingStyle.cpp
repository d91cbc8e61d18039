/*
 * Finds the drawing style beneath one proxy layer and builds a new instance of it by name through
 * Qt's style factory.
 */
#include "controls/DrawingStyle.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>

namespace DrawingStyle {

QString Name()
{
  const QStyle *style = QApplication::style();
  if (const auto *proxy = qobject_cast<const QProxyStyle *>(style); proxy && proxy->baseStyle())
    style = proxy->baseStyle();
  return style->name();
}

QStyle *NewCopy()
{
  return QStyleFactory::create(Name());
}

} // namespace DrawingStyle
