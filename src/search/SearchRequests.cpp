/*
 * Builds the argument lists for the helper's list, get, guessit and info commands. Each adds the
 * session arguments for its first argument and the host override after -s. Only list and get end
 * with account arguments: list takes the separate form and get the joined one.
 */
#include "search/SearchRequests.h"

#include "state/Globals.h"
#include "helpers/HelperArgs.h"

namespace SearchRequests {

QStringList List(const QString &imdbId)
{
  // The search languages go as one comma-joined value after -l: "en" and "fr" give "en,fr".
  return QStringList{QStringLiteral("list"), QStringLiteral("-i"), imdbId}
         << HelperArgs::QuorosSession(imdbId) << QStringLiteral("-l")
         << Globals::sGlbSearchLangs.join(QLatin1Char(',')) << QStringLiteral("-s") << HelperArgs::HostOverride()
         << HelperArgs::AccountSeparate();
}

QStringList Get(const QString &idSubtitleFile, const QString &savePath, const QString &suggestedName)
{
  QStringList args{QStringLiteral("get"), idSubtitleFile, savePath, QStringLiteral("-g"), suggestedName};
  args << HelperArgs::QuorosSession(idSubtitleFile) << QStringLiteral("-s") << HelperArgs::HostOverride();
  // -o is added only when the global overwrite preference is set.
  if (Globals::bGlbOverWrite)
    args << QStringLiteral("-o");
  return args << HelperArgs::AccountJoined();
}

QStringList GuessIt(const QString &text)
{
  return QStringList{QStringLiteral("guessit"), text} << HelperArgs::QuorosSession(text) << QStringLiteral("-s")
                                                     << HelperArgs::HostOverride();
}

QStringList Info(const QString &videoPath)
{
  return QStringList{QStringLiteral("info"), videoPath, QStringLiteral("-g"), videoPath}
         << HelperArgs::QuorosSession(videoPath) << QStringLiteral("-s") << HelperArgs::HostOverride();
}

QString SuggestedName(const QString &releaseName, const QString &iso639, bool includeLangCode)
{
  QString name = releaseName;
  // A release name is the service's text: it must not lead the file
  // into another folder.
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  // NUL characters are dropped as well as slashes replaced: "a/b" with "en" and includeLangCode
  // set gives "a_b.en.srt".
  name.remove(QChar(0));
  if (includeLangCode)
    name += QLatin1Char('.') + iso639;
  return name + QStringLiteral(".srt");
}

} // namespace SearchRequests
