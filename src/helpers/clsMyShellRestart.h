// The relaunch runner: the "start" request of quoros, which starts the
// application again after this copy has quit. The helper must outlive the
// application, so it is started detached: it is never listed, counted or
// killed, and its answer is not read.
#pragma once

#include "helpers/ShellRunner.h"

class clsMyShellRestart final : public ShellRunner<clsMyShellRestart>
{
public:
  // Starts the helper detached; false when it could not be started.
  static bool Submit(const QString &helperName, const QStringList &args, const QString &tag);

protected:
  void Event_Completed(const QByteArray &) override {}
};
