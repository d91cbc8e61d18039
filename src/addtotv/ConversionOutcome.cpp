/*
 * Reduces a finished converter run to one outcome. Stops by the application, the user or the page
 * come first; otherwise FailureCause decides between failed and finished. CauseText supplies log
 * wording for causes the converter's output does not state.
 */
#include "addtotv/ConversionOutcome.h"

namespace ConversionOutcome {

bool BeginsWithError(const QByteArray &chunk)
{
  // A chunk shorter than five bytes is compared whole, so "err" and an empty chunk never match.
  return chunk.left(5).compare("error", Qt::CaseInsensitive) == 0;
}

Cause FailureCause(const ConverterRunEnd &end)
{
  // The converter's own word first: a run that ends on an error chunk
  // says why, whatever its status.
  if (BeginsWithError(end.oLastChunk))
    return Cause::ErrorChunk;
  if (!end.bNormalExit)
    return Cause::Crashed;
  if (end.iExitCode != 0)
    return Cause::ExitStatus;
  if (!end.bSpokeProgress)
    return Cause::NoProgress;
  return Cause::None;
}

Outcome Choose(const ConverterRunEnd &end)
{
  // A run stopped while the application closes reports Closing, since closing outranks both kinds
  // of stop.
  if (end.bClosing)
    return Outcome::Closing;
  if (end.bStopped)
    return Outcome::Stopped;
  if (end.bPageStopped)
    return Outcome::PageStopped;
  return FailureCause(end) == Cause::None ? Outcome::Finished : Outcome::Failed;
}

QString CauseText(Cause cause)
{
  switch (cause) {
  case Cause::None:
  case Cause::ErrorChunk: return {};
  case Cause::Crashed: return QStringLiteral("the converter did not end by itself");
  case Cause::ExitStatus: return QStringLiteral("the converter ended with a non-zero status");
  case Cause::NoProgress: return QStringLiteral("the converter reported no progress");
  }
  return {};
}

} // namespace ConversionOutcome
