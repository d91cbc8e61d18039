#include "addtotv/ConversionOutcome.h"

#include <QList>

namespace ConversionOutcome {

bool HasErrorLine(const QByteArray &output)
{
  const QList<QByteArray> lines = output.split('\n');
  for (const QByteArray &line : lines) {
    if (line.left(5).compare("error", Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

Cause FailureCause(const ConverterRunEnd &end)
{
  if (!end.bNormalExit)
    return Cause::Crashed;
  if (end.iExitCode != 0)
    return Cause::ExitStatus;
  if (end.oOutput.trimmed().isEmpty())
    return Cause::NoOutput;
  if (HasErrorLine(end.oOutput))
    return Cause::ErrorLine;
  if (!end.bOutputIsMp4)
    return Cause::NotMp4;
  if (!end.bImported)
    return Cause::NotImported;
  return Cause::None;
}

Outcome Choose(const ConverterRunEnd &end)
{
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
  case Cause::None: return {};
  case Cause::Crashed: return QStringLiteral("the converter did not end by itself");
  case Cause::ExitStatus: return QStringLiteral("the converter ended with a non-zero status");
  case Cause::NoOutput: return QStringLiteral("the converter wrote nothing");
  case Cause::ErrorLine: return QStringLiteral("the converter reported an error");
  case Cause::NotMp4: return QStringLiteral("the output file is no MP4");
  case Cause::NotImported: return QStringLiteral("the TV library does not hold the converted video");
  }
  return {};
}

} // namespace ConversionOutcome
