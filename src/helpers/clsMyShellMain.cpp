#include "helpers/clsMyShellMain.h"

#include "helpers/HelperAnswer.h"
#include "helpers/VcSession.h"

void clsMyShellMain::Event_Completed(const QByteArray &output)
{
  // A helper that wrote nothing leaves the session as it was.
  if (output.isEmpty())
    return;
  VcSession::instance().ShellCompleted(HelperAnswer::Text(output), IDPid, Tag, HelperAnswer::Text(Written()));
}
