// Notes for the debug log: the stand-ins write them to standard error, each
// line led by the program's own name, so that the log tells the helpers apart.
#pragma once
#include <QString>

namespace Diagnostics {

void note(const QString &text);

} // namespace Diagnostics
