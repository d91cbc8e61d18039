#include "services/WebHosts.h"

#include "shared/BuiltInDefaults.h"
#include "state/AppInfo.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"

#include <algorithm>

namespace WebHosts {
namespace {

// The setting; without one, the environment's replacement of the built-in
// value (test runs point outside hosts at closed local ports), else the
// built-in value.
QString setting(const char *key, const char *builtIn, const char *environment = nullptr)
{
  QString fallback = QString::fromUtf8(builtIn);
  if (environment)
    fallback = qEnvironmentVariable(environment, fallback);
  if (!Globals::oGlbPrefs)
    return fallback;
  const QString value = Globals::oGlbPrefs->LoadKey(QString::fromLatin1(key), fallback).trimmed();
  return value.isEmpty() ? fallback : value;
}

} // namespace

QString ImdbHost()
{
  return setting(kImdbHostKey, kImdbHostDefault, "QUORLIGHT_IMDB_HOST");
}

QString OmdbHost()
{
  return setting(kOmdbHostKey, kOmdbHostDefault, "QUORLIGHT_OMDB_HOST");
}

QString OmdbApiKey()
{
  return setting(kOmdbApiKeyKey, BuiltInDefaults::kOmdbApiKey);
}

QString PosterHostWord()
{
  return setting(kPosterHostWordKey, kPosterHostWordDefault);
}

QString MakersHost()
{
  return setting(AppInfo::kMakersHostKey, AppInfo::kMakersHostDefault, "QUORLIGHT_MAKERS_HOST");
}

QUrl MakersSite()
{
  return QUrl(QStringLiteral("https://") + MakersHost() + QLatin1Char('/'));
}

QUrl VersionCheckAddress()
{
  const QUrl set(setting(kVersionCheckAddressKey, ""));
  if (IsWebAddress(set))
    return set;
  return QUrl(QStringLiteral("https://") + MakersHost() + QStringLiteral("/versionchk.json"));
}

QString SupportAddress()
{
  return setting(kSupportAddressKey, kSupportAddressDefault);
}

QUrl ImdbTitleAddress(const QString &imdbId)
{
  const bool digits = !imdbId.isEmpty()
                      && std::all_of(imdbId.begin(), imdbId.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
  if (!digits)
    return QUrl();
  // The host setting may carry a port. The title page opens over https only.
  QUrl address(QStringLiteral("https://") + ImdbHost());
  if (!address.isValid() || address.host().isEmpty())
    return QUrl();
  address.setPath(QStringLiteral("/title/tt") + imdbId + QLatin1Char('/'));
  return address;
}

bool IsWebAddress(const QUrl &address)
{
  const QString scheme = address.scheme().toLower();
  return address.isValid() && !address.host().isEmpty()
         && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

namespace {

// A site address from the environment when it is a web address, else from
// the preference when it is one, else the default.
QUrl siteUrl(const char *environment, const char *key, const char *builtIn)
{
  const QUrl named(qEnvironmentVariable(environment));
  if (WebHosts::IsWebAddress(named))
    return named;
  const QString fallback = QString::fromLatin1(builtIn);
  const QUrl set(Globals::oGlbPrefs ? Globals::oGlbPrefs->LoadKey(QString::fromLatin1(key), fallback) : fallback);
  return WebHosts::IsWebAddress(set) ? set : QUrl(fallback);
}

} // namespace

QUrl ServiceSiteUrl()
{
  return siteUrl("QUORLIGHT_SERVICE_SITE", kServiceSiteKey, kServiceSiteDefault);
}

QUrl SuggestSiteUrl()
{
  return siteUrl("QUORLIGHT_SUGGEST_SITE", kSuggestSiteKey, kSuggestSiteDefault);
}

} // namespace WebHosts
