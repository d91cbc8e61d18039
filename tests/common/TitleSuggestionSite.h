// A title-suggestion site that answers every key typed with the same titles,
// as the service's JSONP answer: imdb$<key>({"d":[...]}).
//
//   TitleSuggestionSite::AnswerEveryKey(m_site, TitleSuggestionSite::kTwoTitles);
#pragma once

#include "common/LocalHttpServer.h"

#include <QByteArray>

namespace TitleSuggestionSite {

inline constexpr const char *kOneTitle = R"({"l":"The Matrix","id":"tt0133093","q":"feature","y":1999})";
inline constexpr const char *kTwoTitles =
  R"({"l":"The Matrix","id":"tt0133093","q":"feature","y":1999},)"
  R"({"l":"The Matrix Reloaded","id":"tt0234215","q":"feature","y":2003})";

// titles: the entries of the answer's "d" list, joined by commas.
inline void AnswerEveryKey(LocalHttpServer &site, const QByteArray &titles)
{
  site.setFallback([titles](const LocalHttpServer::Request &request) {
    LocalHttpServer::Response r;
    const QByteArray key = request.path.section(QLatin1Char('/'), -1).remove(QStringLiteral(".json")).toUtf8();
    r.contentType = "application/javascript";
    r.body = "imdb$" + key + "({\"d\":[" + titles + "]})";
    return r;
  });
}

} // namespace TitleSuggestionSite
