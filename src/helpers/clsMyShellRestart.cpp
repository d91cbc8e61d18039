/*
 * Starts the helper detached and logs the request with its process id.
 */
#include "helpers/clsMyShellRestart.h"

bool clsMyShellRestart::Submit(const QString &helperName, const QStringList &args, const QString &)
{
  const QString helper = MethodsTools::GetHelperApp(helperName);
  // Stays 0 when the start fails.
  qint64 pid = 0;
  const bool started = QProcess::startDetached(helper, args, QString(), &pid);
  DebugLog::RequestEntry(helperName, args, pid);
  return started;
}
