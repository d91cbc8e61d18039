// The start-up chain: the framework's application, the file types, the
// application object, the single-instance check, App's Open, the main window,
// the files given on the command line, then the event loop.
#pragma once

#include <QStringList>

class InstanceChannel;

namespace Startup {

int Main(int argc, char **argv);

void EarlyStartup();
void InitFileTypes();
void NewAppInstance();
void LateStartup();
void MakeDefaultView();
// Takes the hand-overs of later starts: their files are opened with the
// application, which then comes to the front, as it does for a start
// without files.
void ConnectInstanceChannel(InstanceChannel &channel);

// The files named on the command line, as absolute native paths (file: URLs
// are taken as their local files). The arguments are the program's name and
// what follows it once the framework has taken out its own options
// (-platform and the like). The application has no options of its own, so
// every further argument names a file, one that begins with "-" included; a
// first "--" is passed over, as the usual end of options.
QStringList FilesFromCommandLine(const QStringList &arguments);

} // namespace Startup
