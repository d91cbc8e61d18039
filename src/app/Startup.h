// The start-up chain: the framework's application, the file types, the
// application object, the single-instance check, App's Open, the main window,
// the files given on the command line, then the event loop.
#pragma once

#include <QStringList>

namespace Startup {

int Main(int argc, char **argv);

void EarlyStartup();
void InitFileTypes();
void NewAppInstance();
void LateStartup();
void MakeDefaultView();

// The files named on the command line, as absolute native paths (file: URLs
// are taken as their local files).
QStringList FilesFromArguments(const QStringList &positional);

} // namespace Startup
