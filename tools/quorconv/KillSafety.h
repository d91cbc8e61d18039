// What a terminated converter leaves behind: nothing. The ffmpeg child gets
// SIGKILL from the kernel when quorconv dies in any way (see ToolRun); when
// quorconv is asked to end (TERM, INT, HUP, a closed output pipe), its
// handler also kills the child and removes the files of the run that are not
// finished (intermediate files, a half-written output). The handler only
// uses async-signal-safe calls, so the paths are kept as plain bytes.
#pragma once
#include <QString>

#include <sys/types.h>

namespace KillSafety {

void install();
// The child now running (0: none).
void setChild(pid_t pid);
// A file to remove when the run is ended; forget takes it off the list.
void remember(const QString &path);
void forget(const QString &path);
// A chunk written on standard output when the run is ended (empty: none).
void setLastWords(const QByteArray &chunk);

} // namespace KillSafety
