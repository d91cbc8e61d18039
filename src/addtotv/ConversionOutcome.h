// How a converter run ended, chosen from what is known once its process is
// gone. A run whose last chunk of output begins with "error" failed; so did
// a converter that crashed or ended with a non-zero status, whatever it
// wrote last, and one that never wrote a chunk the progress table knows:
// such a run converted nothing we can tell of. Every other end is finished:
// where the converter put the video, and under which name it filed the copy
// in the TV library, is the converter's own affair, so neither the output
// file nor the library is looked at.
#pragma once
#include <QMetaType>
#include <QByteArray>
#include <QString>

struct ConverterRunEnd
{
  bool bClosing = false;       // the application is closing
  bool bStopped = false;       // the user stopped this run
  bool bPageStopped = false;   // the page stopped all its work
  bool bNormalExit = false;    // ended by itself, not by a signal or a failed start
  int iExitCode = -1;
  QByteArray oLastChunk;       // the last chunk of standard output read; empty when none came
  bool bSpokeProgress = false; // wrote at least one chunk the progress table knows
  bool bReportedAdding = false;  // wrote its adding step ("osascript: Adding to")
};

namespace ConversionOutcome {

// Duplicate and Unprepared end a run before its converter starts (the title
// is in the library already; the job could not write its files); Choose
// never answers them.
enum class Outcome { Closing, Stopped, PageStopped, Failed, Finished, Duplicate, Unprepared };

// Why a run failed, for the debug log; None for a run that did not fail.
enum class Cause { None, Crashed, ExitStatus, ErrorChunk, NoProgress };

Cause FailureCause(const ConverterRunEnd &end);
Outcome Choose(const ConverterRunEnd &end);
// The debug log's line naming a cause the converter's own output does not
// tell; empty for None and for an error chunk, which says so itself.
QString CauseText(Cause cause);

// Whether the chunk begins with "error", letter case ignored: at its very
// start, not after blanks or further on.
bool BeginsWithError(const QByteArray &chunk);

} // namespace ConversionOutcome

Q_DECLARE_METATYPE(ConversionOutcome::Outcome)
Q_DECLARE_METATYPE(ConverterRunEnd)
