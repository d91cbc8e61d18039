// The application's main window, for the few windows below it that must
// place themselves over it or hide it (the preview, the crash report). They
// find it by its name, since they sit in a layer below the main window.
#pragma once

class QWidget;

namespace MainWindowLookup {

// The top-level window named "frmMain"; null while there is none.
QWidget *Find();

} // namespace MainWindowLookup
