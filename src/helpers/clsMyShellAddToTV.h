// The Add-to-TV panel's runner: "getinfo" and "extractsubs" of quorconv,
// "info" and "ldetect" of quoros, "dump" of quorsync. Its tag is the file the
// request concerns (the video, or the subtitle file for "ldetect" and "dump")
// as a shared object: removing a video closes exactly the requests tagged
// with that object (CloseTagged), not those of another object for the same
// path. Its completion hands the answer to the handler the panel sets and,
// while debugging is on, writes it to the system log.
#pragma once

#include "helpers/PanelShellRunner.h"

#include <QFileInfo>

#include <memory>

using FileItem = std::shared_ptr<const QFileInfo>;

class clsMyShellAddToTV final : public PanelShellRunner<clsMyShellAddToTV, FileItem>
{
protected:
  void Event_Completed(const QByteArray &output) override;
};
