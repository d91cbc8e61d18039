// Building the Add-to-TV page's probe and identification requests.
#include "addtotv/AddToTvRequests.h"

#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"

namespace AddToTvRequests {

QStringList GetInfo(const QString &videoPath)
{
  return {QStringLiteral("getinfo"), videoPath, QStringLiteral("-d"), HelperAnswer::Delimiter(),
          HelperArgs::CheckValue(QString::fromLatin1(HelperArgs::kQuorconv), videoPath)};
}

QStringList Info(const QString &videoPath)
{
  return QStringList{QStringLiteral("info"), videoPath, QStringLiteral("-g"), videoPath}
         << HelperArgs::QuorosSession(videoPath) << QStringLiteral("-s") << HelperArgs::HostOverride();
}

} // namespace AddToTvRequests
