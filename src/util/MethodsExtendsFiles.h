// The MethodsExtends extension of files. It needs no widget, so it sits below
// them; the extensions of controls and windows are in controls/MethodsExtends.h.
#pragma once

#include <QString>

namespace MethodsExtends {

// Whether an application is registered to open the file; with excludeSelf
// an application that is this program counts as none.
bool fiFileHasDefaultApp(const QString &file, bool excludeSelf);

} // namespace MethodsExtends
