#include "helpers/ShellProcess.h"

#include "state/Globals.h"
#include "helpers/DebugLog.h"
#include "helpers/HelperAnswer.h"

#include <QScopeGuard>

#include <sys/resource.h>

#include <utility>

bool ShellProcess::IsRunning() const
{
  return state() != QProcess::NotRunning;
}

void ShellProcess::Close()
{
  bClosed = true;
  if (IsRunning())
    kill();  // Finished() follows and lets the object go
  else
    deleteLater();
}

QString ShellProcess::StartFailedText(const QString &helperName)
{
  return QStringLiteral("Unable to locate helper executable: ") + helperName;
}

QString ShellProcess::CrashedText(const QString &helperName)
{
  return QStringLiteral("Error Code 5: ") + helperName + QStringLiteral(" stopped unexpectedly");
}

QString ShellProcess::NoAnswerText(const QString &helperName)
{
  return QStringLiteral("Error Code 5: ") + helperName + QStringLiteral(" ended without an answer");
}

void ShellProcess::Launch(const QString &helperName, const QString &helperPath, const QStringList &args)
{
  sHelperName = helperName;
  // Once the application closes, nothing new starts: a helper started now
  // would outlive it. The request ends unanswered, as every answer does then.
  if (Globals::bGlbIsClosing) {
    QMetaObject::invokeMethod(this, [this] { Complete(QByteArray()); }, Qt::QueuedConnection);
    return;
  }
  setProgram(helperPath);
  setArguments(args);
  setStandardInputFile(QProcess::nullDevice());
  // Helpers run at a lower priority than the window: with every core busy,
  // dozens of them would otherwise take the processor time that the main
  // thread needs to stay responsive. They still use every idle core.
  setChildProcessModifier([] { ::setpriority(PRIO_PROCESS, 0, kHelperNiceness); });
  // The output is taken as it comes, also when nobody asked for the pieces:
  // a long answer is then gathered while the helper still writes it, and
  // the end finds little left to copy.
  connect(this, &QProcess::readyReadStandardOutput, this, [this] { ReadChunk(); });
  connect(this, &QProcess::finished, this, [this](int, QProcess::ExitStatus status) { Finished(status); });
  connect(this, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart)
      StartFailed();
  });
  start();
  IDPid = processId();
}

void ShellProcess::StreamOutput(std::function<void(const QByteArray &chunk)> onChunk)
{
  fnChunk = std::move(onChunk);
}

void ShellProcess::ReadChunk()
{
  const QByteArray chunk = readAllStandardOutput();
  if (chunk.isEmpty())
    return;
  oStreamed += chunk;
  if (fnChunk && !bClosed && !bDone && !Globals::bGlbIsClosing)
    fnChunk(chunk);
}

void ShellProcess::Finished(QProcess::ExitStatus status)
{
  ReadChunk();  // a last piece that came with the end is a piece too
  QByteArray output = std::exchange(oStreamed, {});
  oWritten = output;
  LogStandardError();
  if (AnswersForSilentHelper()) {
    if (status == QProcess::CrashExit) {
      // A helper that died in mid-line: the record still starts a line of
      // its own, or it would become part of the helper's last record (a
      // cue's text, a tag).
      if (!output.isEmpty() && !output.endsWith('\n'))
        output += '\n';
      output += HelperAnswer::ErrorRecord(CrashedText(sHelperName));
    }
    else if (QByteArrayView(output).trimmed().isEmpty())
      output = HelperAnswer::ErrorRecord(NoAnswerText(sHelperName));
  }
  Complete(output);
}

void ShellProcess::StartFailed()
{
  // Completions never run inside Submit: the failure is reported from the
  // event loop, like any other end of a request.
  QMetaObject::invokeMethod(
    this, [this] { Complete(HelperAnswer::ErrorRecord(StartFailedText(sHelperName))); }, Qt::QueuedConnection);
}

void ShellProcess::Complete(const QByteArray &output)
{
  if (bDone)
    return;
  bDone = true;
  Leave();
  auto release = qScopeGuard([this] { deleteLater(); });
  if (bClosed || Globals::bGlbIsClosing)
    return;
  Event_Completed(output);
}

void ShellProcess::LogStandardError()
{
  const QByteArray errors = readAllStandardError();
  if (errors.isEmpty() || !DebugLog::IsOn())
    return;
  DebugLog::Append(QLatin1String(DebugLog::kRule) + QLatin1Char('\n') + QString::number(IDPid)
                   + QStringLiteral(" (standard error):\n") + QString::fromUtf8(errors) + QLatin1Char('\n'));
}
