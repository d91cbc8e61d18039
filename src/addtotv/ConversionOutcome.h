// How a converter run ended, chosen from what is known once its process is
// gone. A run counts as finished only when every proof holds: the converter
// exited normally with status 0, no line of its output begins with "error",
// its output file is an MP4, and the TV library lists the copy imported from
// that file at the file's size. Anything less is a failed run.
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
  QByteArray oOutput;          // the whole standard output
  bool bOutputIsMp4 = false;
  bool bImported = false;      // the library lists the copy, at the output's size
};

namespace ConversionOutcome {

// Duplicate and Unprepared end a run before its converter starts (the title
// is in the library already; the job could not write its files); Choose
// never answers them.
enum class Outcome { Closing, Stopped, PageStopped, Failed, Finished, Duplicate, Unprepared };

// Why a run failed, for the debug log; empty for a run that did not fail.
enum class Cause { None, Crashed, ExitStatus, NoOutput, ErrorLine, NotMp4, NotImported };

Cause FailureCause(const ConverterRunEnd &end);
Outcome Choose(const ConverterRunEnd &end);
QString CauseText(Cause cause);

// Whether a line of the output begins with "error" (letter case ignored).
bool HasErrorLine(const QByteArray &output);

} // namespace ConversionOutcome

Q_DECLARE_METATYPE(ConversionOutcome::Outcome)
Q_DECLARE_METATYPE(ConverterRunEnd)
