#include "helpers/clsMyShellMain.h"

#include "helpers/HelperAnswer.h"
#include "helpers/VcSession.h"

void clsMyShellMain::Event_Completed(const QByteArray &output)
{
  VcSession::instance().ShellCompleted(HelperAnswer::Text(output), IDPid, Tag);
}
