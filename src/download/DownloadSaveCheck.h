// Which saved file of a helper's answer the Download page believes. A
// `subtitle` or `savedsrt` record names the file the helper wrote; the page
// counts it as saved, shows it, opens it and hands it to the Sync page, so
// it accepts only the file it asked for:
//   "get"      the save path the page sent;
//   "getbest"  a file in the video's folder named after the video, with a
//              subtitle extension (the helper chooses the language part).
// The file must exist as a regular file (not a link, not a folder). Helpers
// write a line end or the delimiter inside a field as each chooses
// (HelperAnswer::Writes), so a file whose path holds one is found again
// under its own name.
// Runs on the worker that reads the answer: it reads only its arguments and
// the file system.
#pragma once

#include <QString>

namespace DownloadSaveCheck {

// What the request asked for: the save path of a "get", or the video of a
// "getbest" or "list".
struct Asked
{
  bool bGet = false;
  QString sPath;
};

struct Verdict
{
  QString sPath;    // the file accepted; empty when none
  QString sReason;  // why the named file was refused, for the debug log
};

// The file the page may take as saved, for the path the answer names.
Verdict Accept(const Asked &asked, const QString &named, const QString &delimiter);

} // namespace DownloadSaveCheck
