// The runner of the "meta" requests of every panel. Tag: the 7-digit IMDb id
// asked for. Its completion is the one parser of "meta" answers, which fills
// the metadata cache (MetaParser).
//
//   clsMyShellGetMetadata::Submit("quoros", HelperArgs::Meta(id7), id7);
#pragma once

#include "helpers/ShellRunner.h"

class clsMyShellGetMetadata final : public ShellRunner<clsMyShellGetMetadata>
{
protected:
  void Event_Completed(const QByteArray &output) override;
};
