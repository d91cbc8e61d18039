/*
 * Finds the main window by walking the top-level widgets and returning the first whose object name
 * matches.
 */
#include "controls/MainWindowLookup.h"

#include <QApplication>
#include <QWidget>

namespace MainWindowLookup {

QWidget *Find()
{
  for (QWidget *window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String("frmMain"))
      return window;
  }
  return nullptr;
}

} // namespace MainWindowLookup
