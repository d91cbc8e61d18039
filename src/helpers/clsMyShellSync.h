// The Sync panel's runner: "dump" and "suggest" requests of quorsync, "info"
// and "ldetect" requests of quoros. Tag: the subtitle file's path. Its
// completion hands the answer to the handler the panel sets.
#pragma once

#include "helpers/PanelShellRunner.h"

class clsMyShellSync final : public PanelShellRunner<clsMyShellSync>
{
};
