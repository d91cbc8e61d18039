// A control's accessible name set where its shown text is set. Qt announces
// every assignment of a name, also of the same one, so a name set again
// unchanged (a refresh, a work's every pass) would be read out again: it is
// set only when it changes.
#pragma once

#include <QString>
#include <QWidget>

namespace AccessibleName {

inline void Follow(QWidget *control, const QString &name)
{
  if (control->accessibleName() != name)
    control->setAccessibleName(name);
}

} // namespace AccessibleName
