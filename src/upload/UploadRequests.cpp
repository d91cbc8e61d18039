/*
 * Builds the argument lists for the service helper's three verbs: the verb, its paths, then
 * trailing options. Each value is one list entry, passed with no quoting.
 */
#include "upload/UploadRequests.h"

#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "state/records/structUpload.h"

namespace UploadRequests {
namespace {

// The session part, "-s", the endpoint override and the account.
QStringList Tail(const QString &subtitlePath)
{
  // The session arguments come first, then "-s" with the endpoint override and the account.
  return HelperArgs::QuorosSession(subtitlePath) << QStringLiteral("-s") << HelperArgs::HostOverride()
                                                 << HelperArgs::AccountSeparate();
}

} // namespace

QStringList CheckSubHash(const QString &subtitlePath)
{
  return QStringList{QStringLiteral("chksubhash"), subtitlePath} + Tail(subtitlePath);
}

QStringList TryUpload(const QString &videoPath, const QString &subtitlePath)
{
  return QStringList{QStringLiteral("tryupload"), videoPath, subtitlePath} + Tail(subtitlePath);
}

// Unlike the checks, upload carries no session part but a check value for the subtitle. An empty
// comment sends no "-c", and the hearing flag stands alone.
QStringList Upload(const structUpload &item)
{
  const QString quoros = QString::fromLatin1(HelperArgs::kQuoros);
  QStringList args{QStringLiteral("upload"),    item.fiMovieFilename, item.fiSubFilename,
                   QStringLiteral("-i"),        HelperAnswer::ImdbId7(item.sImdb),
                   QStringLiteral("-l"),        item.sSubLang,
                   QStringLiteral("-d"),        HelperAnswer::Delimiter(),
                   HelperArgs::CheckValue(quoros, item.fiSubFilename)};
  if (!item.sUserComment.isEmpty())
    args << QStringLiteral("-c") << item.sUserComment;
  if (item.bHI)
    args << QStringLiteral("--hearingimp");
  return args << QStringLiteral("-s") << HelperArgs::HostOverride() << HelperArgs::AccountSeparate();
}

} // namespace UploadRequests
