// The main window's runner: the "login" requests of the session. Its
// completion hands the answer to the session's parser (VcSession::ShellCompleted).
#pragma once

#include "helpers/ShellRunner.h"

class clsMyShellMain final : public ShellRunner<clsMyShellMain>
{
protected:
  void Event_Completed(const QByteArray &output) override;
};
