// The Search panel's runner: "list", "get", "guessit" and "info" requests of
// quoros, with the tags the panel chooses. Its completion hands the answer to
// the handler the panel sets.
#pragma once

#include "helpers/PanelShellRunner.h"

class clsMyShellSearch final : public PanelShellRunner<clsMyShellSearch>
{
};
