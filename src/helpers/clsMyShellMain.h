// The main window's runner: the "login" requests of the session. Its
// completion hands the answer to the session's parser (VcSession::ShellCompleted)
// as the helper wrote it: an answer of blanks only clears the log-in error, and
// a helper that wrote nothing changes nothing (the next tick tries again).
#pragma once

#include "helpers/ShellRunner.h"

class clsMyShellMain final : public ShellRunner<clsMyShellMain>
{
protected:
  void Event_Completed(const QByteArray &output) override;
  bool AnswersForSilentHelper() const override { return false; }
};
