// The outside web hosts that the metadata side reaches, and the key of the
// OMDb service. Each is a setting with a built-in default, so a user (or a
// test with its local server) can point it elsewhere:
//
//   "sImdbHost"        www.imdb.com      IMDb title pages
//   "sOmdbHost"        www.omdbapi.com   OMDb season lists (host[:port])
//   "sOmdbApiKey"      the built-in key  OMDb key
//   "sPosterHostWord"  tumblr            image host whose "_500" posters
//                                        also come in a "_1280" size
//   "sServiceSite"     the service's site (an http or https address)
//   "sMakersHost"      www.quorlight.com the makers' site (host[:port])
//   "sVersionCheckAddress"  the version document, by default
//                      https://<makers' host>/versionchk.json
//   "sSupportAddress"  support@quorlight.com  where mail to the makers goes
//   "sSuggestSite"     the IMDb title-suggestion site (an http or https
//                      address)
//
// Without a setting, QUORLIGHT_IMDB_HOST and QUORLIGHT_OMDB_HOST replace the
// built-in hosts for a run (the tests point them at closed local ports).
#pragma once

#include <QString>
#include <QUrl>

namespace WebHosts {

inline constexpr const char *kImdbHostKey = "sImdbHost";
inline constexpr const char *kImdbHostDefault = "www.imdb.com";
inline constexpr const char *kOmdbHostKey = "sOmdbHost";
inline constexpr const char *kOmdbHostDefault = "www.omdbapi.com";
inline constexpr const char *kOmdbApiKeyKey = "sOmdbApiKey";
inline constexpr const char *kPosterHostWordKey = "sPosterHostWord";
inline constexpr const char *kPosterHostWordDefault = "tumblr";

inline constexpr const char *kServiceSiteKey = "sServiceSite";
inline constexpr const char *kServiceSiteDefault = "https://www.vellumcatalog.example";

QString ImdbHost();
QString OmdbHost();
QString OmdbApiKey();
QString PosterHostWord();

// https://<IMDb host>/title/tt<id>/ with the id as given; an empty address
// (which nothing opens) unless the id is decimal digits only, since ids come
// from answers and typed fields.
QUrl ImdbTitleAddress(const QString &imdbId);

// The service's web site: QUORLIGHT_SERVICE_SITE when it is an http or
// https address (a run against a local stand-in of the site), else the
// preference when it is one, else the default.
QUrl ServiceSiteUrl();

inline constexpr const char *kVersionCheckAddressKey = "sVersionCheckAddress";
inline constexpr const char *kSupportAddressKey = "sSupportAddress";
inline constexpr const char *kSupportAddressDefault = "support@quorlight.com";

// The makers' host: the setting, else QUORLIGHT_MAKERS_HOST, else the
// built-in host.
QString MakersHost();
// The makers' home page (https).
QUrl MakersSite();
// The version document: the setting when it is an http or https address,
// else https://<makers' host>/versionchk.json.
QUrl VersionCheckAddress();
// The mail address of the makers' support.
QString SupportAddress();
inline constexpr const char *kSuggestSiteKey = "sSuggestSite";
inline constexpr const char *kSuggestSiteDefault = "https://v2.sg.media-imdb.com";

// The title-suggestion site, chosen like the service's site:
// QUORLIGHT_SUGGEST_SITE, else the preference, else the default.
QUrl SuggestSiteUrl();

// Whether the address may be fetched or opened: http or https only.
bool IsWebAddress(const QUrl &address);

} // namespace WebHosts
