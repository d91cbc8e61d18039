// The Sync page's argument vectors.
#include "sync/SyncRequests.h"

#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"

namespace SyncRequests {

namespace {
// The constant is built once and passed to every check value below.
const QString kQuorsync = QString::fromLatin1(HelperArgs::kQuorsync);
} // namespace

QStringList Dump(const QString &subtitlePath)
{
  // The check value is computed from the subtitle path.
  return {QStringLiteral("dump"), subtitlePath, QStringLiteral("-l"), HelperAnswer::Delimiter(),
          HelperArgs::CheckValue(kQuorsync, subtitlePath)};
}

QStringList DetectLanguage(const QString &subtitlePath)
{
  // The subtitle path is passed twice, after the command and after "-g", and it also keys the
  // session part.
  return QStringList{QStringLiteral("ldetect"), subtitlePath, QStringLiteral("-g"), subtitlePath}
         << HelperArgs::QuorosSession(subtitlePath) << QStringLiteral("-s") << HelperArgs::HostOverride();
}

QStringList Info(const QString &videoPath, const QString &subtitlePath)
{
  // Here the session part is keyed by the video, while "-g" still carries the subtitle.
  return QStringList{QStringLiteral("info"), videoPath, QStringLiteral("-g"), subtitlePath}
         << HelperArgs::QuorosSession(videoPath) << QStringLiteral("-s") << HelperArgs::HostOverride();
}

QStringList Suggest(const QString &videoPath, const QString &temporarySrt, const QString &cacheFolder, qint64 n)
{
  // The number n travels as decimal text after "-a", and the check value comes from the video
  // path.
  return {QStringLiteral("suggest"), videoPath, temporarySrt, QStringLiteral("-c"), cacheFolder,
          QStringLiteral("-a"), QString::number(n), QStringLiteral("-l"), HelperAnswer::Delimiter(),
          HelperArgs::CheckValue(kQuorsync, videoPath)};
}

} // namespace SyncRequests
