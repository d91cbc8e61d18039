// The Upload panel's runner: "chksubhash", "tryupload" and "upload" requests of
// quoros. Tag: the subtitle file's path. Its completion hands the answer to
// the handler the panel sets.
#pragma once

#include "helpers/PanelShellRunner.h"

class clsMyShellUpload final : public PanelShellRunner<clsMyShellUpload>
{
};
