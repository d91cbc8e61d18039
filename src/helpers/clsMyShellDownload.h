// The Download panel's runner: "getbest", "list" and "get" requests of
// quoros. Tag: the video's path, or for "get" the candidate's number as decimal
// text. Its completion hands the answer to the handler the panel sets.
#pragma once

#include "helpers/PanelShellRunner.h"

class clsMyShellDownload final : public PanelShellRunner<clsMyShellDownload>
{
};
