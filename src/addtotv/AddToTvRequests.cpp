// Building the Add-to-TV page's probe and identification requests.
#include "addtotv/AddToTvRequests.h"

#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"

namespace AddToTvRequests {

QStringList GetInfo(const QString &videoPath)
{
  // GetInfo and ExtractSubs end with the check value built from kQuorconv and the video, Dump with
  // kQuorsync and the subtitle.
  return {QStringLiteral("getinfo"), videoPath, QStringLiteral("-d"), HelperAnswer::Delimiter(),
          HelperArgs::CheckValue(QString::fromLatin1(HelperArgs::kQuorconv), videoPath)};
}

namespace {

// A request of the service helper about one file: the word, the file, "-g",
// the file, the session part, "-s" and the override.
QStringList AboutFile(const QString &word, const QString &path)
{
  // The file is named twice, as the subject and after "-g"; the session arguments from HelperArgs
  // follow, then "-s" and the host override.
  return QStringList{word, path, QStringLiteral("-g"), path}
         << HelperArgs::QuorosSession(path) << QStringLiteral("-s") << HelperArgs::HostOverride();
}

} // namespace

QStringList Info(const QString &videoPath)
{
  return AboutFile(QStringLiteral("info"), videoPath);
}

QStringList InfoIds(const QString &videoPath, const QString &first, const QString &second, const QString &third)
{
  // Unlike Info, the video appears only after "-g"; the three texts follow "-i" untouched, even
  // when empty.
  return QStringList{QStringLiteral("info"), QStringLiteral("-i"), first, second, third, QStringLiteral("-g"),
                     videoPath}
         << HelperArgs::QuorosSession(videoPath) << QStringLiteral("-s") << HelperArgs::HostOverride();
}

QStringList Dump(const QString &subtitlePath)
{
  // "-l" stands before the delimiter where the converter's requests use "-d".
  return {QStringLiteral("dump"), subtitlePath, QStringLiteral("-l"), HelperAnswer::Delimiter(),
          HelperArgs::CheckValue(QString::fromLatin1(HelperArgs::kQuorsync), subtitlePath)};
}

QStringList LDetect(const QString &subtitlePath)
{
  return AboutFile(QStringLiteral("ldetect"), subtitlePath);
}

QStringList ExtractSubs(const QString &videoPath, const QString &folder, const QString &prefix)
{
  // The folder and prefix are passed as given, so the extracted files' names depend on them alone.
  return {QStringLiteral("extractsubs"), videoPath, QStringLiteral("-o"), folder, QStringLiteral("-p"), prefix,
          QStringLiteral("-d"), HelperAnswer::Delimiter(),
          HelperArgs::CheckValue(QString::fromLatin1(HelperArgs::kQuorconv), videoPath)};
}

} // namespace AddToTvRequests
