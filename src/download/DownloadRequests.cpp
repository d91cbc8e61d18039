/*
 * Assembles the helper's argument lists. Each starts with a shared prefix of request word, video
 * and session. Per-request flags are read from Globals at the time of the call, and the account
 * arguments come last. The file also checks subtitle ids and language codes, and derives a
 * subtitle's save path beside its video.
 */
#include "download/DownloadRequests.h"

#include "state/Globals.h"
#include "helpers/HelperArgs.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace DownloadRequests {
namespace {

// The request word, the video, and the options "getbest" and "list" share up
// to the language list.
QStringList Search(const QString &word, const QString &videoPath)
{
  // The video path is given twice, as the request's target and as the value of -g. The languages
  // go as one comma-joined field, so {"en","fr"} becomes "en,fr".
  return QStringList{word, videoPath, QStringLiteral("-g"), videoPath}
         << HelperArgs::QuorosSession(videoPath) << QStringLiteral("-l")
         << Globals::sGlbSearchLangs.join(QLatin1Char(','));
}

} // namespace

QStringList GetBest(const QString &videoPath, qint64 hearingImpaired)
{
  QStringList args = Search(QStringLiteral("getbest"), videoPath);
  if (Globals::bGlbLangPrioDownload)
    args << QStringLiteral("--langpriority");
  // Only 0 leaves -h out. Any value other than 0 and 1, such as 5 or -1, is sent as "-h 2".
  if (hearingImpaired == 1)
    args << QStringLiteral("-h") << QStringLiteral("1");
  else if (hearingImpaired != 0)
    args << QStringLiteral("-h") << QStringLiteral("2");
  args << QStringLiteral("-s") << HelperArgs::HostOverride();
  if (Globals::bGlbOverWrite)
    args << QStringLiteral("-o");
  if (Globals::bGlbIncludeLangCode)
    args << QStringLiteral("--langcode");
  return args << HelperArgs::AccountSeparate();
}

QStringList List(const QString &videoPath)
{
  return Search(QStringLiteral("list"), videoPath) << QStringLiteral("-s") << HelperArgs::HostOverride()
                                                   << HelperArgs::AccountSeparate();
}

QStringList Get(const QString &idSubtitleFile, const QString &savePath, const QString &videoPath)
{
  // Get builds its session from the subtitle id, whereas the search requests build theirs from the
  // video path.
  QStringList args{QStringLiteral("get"), idSubtitleFile, savePath, QStringLiteral("-g"), videoPath};
  args << HelperArgs::QuorosSession(idSubtitleFile) << QStringLiteral("-s") << HelperArgs::HostOverride();
  if (Globals::bGlbOverWrite)
    args << QStringLiteral("-o");
  return args << HelperArgs::AccountJoined();
}

QString FileNameLangCode(const QString &code)
{
  // The pattern is compiled once. "en" and "por" pass, while "pt-BR", "e1" and "" give the empty
  // text.
  static const QRegularExpression letters(QStringLiteral("^[A-Za-z]{2,3}$"));
  return letters.match(code).hasMatch() ? code : QString();
}

bool IsSubtitleId(const QString &id)
{
  // Only ASCII digits count, so a sign or a non-ASCII digit is refused: "123" passes, but "12a"
  // and "" do not.
  return !id.isEmpty() && std::all_of(id.cbegin(), id.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<QString> SavePath(const QString &videoPath, const QString &langCode, bool includeLangCode)
{
  const QFileInfo video(videoPath);
  // A folder, or a path that ends in a separator, has no file name to build on.
  if (videoPath.isEmpty() || video.isDir() || video.fileName().isEmpty())
    return std::nullopt;
  // Only the last extension is dropped: "a.b.mkv" gives "a.b", while "movie", which has no dot,
  // stays whole.
  QStringList pieces = video.fileName().split(QLatin1Char('.'));
  if (pieces.size() >= 2)
    pieces.removeLast();
  QString name = pieces.join(QLatin1Char('.'));
  const QString code = FileNameLangCode(langCode);
  // A code that does not fit is dropped silently: "pt-BR" gives "movie.srt" even with
  // includeLangCode set.
  if (includeLangCode && !code.isEmpty())
    name += QLatin1Char('.') + code;
  // For example, "/v/movie.mkv" with "en" and includeLangCode gives "/v/movie.en.srt", in the
  // platform's native separators.
  return QDir::toNativeSeparators(video.dir().filePath(name + QStringLiteral(".srt")));
}

} // namespace DownloadRequests
