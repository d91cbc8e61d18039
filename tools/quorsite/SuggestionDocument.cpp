/*
 * Answers the site's suggestion addresses. The path must match /suggests/<one
 * character>/<key>.json, and the key must begin with that character; otherwise the answer is 404.
 * Movies and series in the catalogue whose key begins with the asked key become rows, in catalogue
 * order and at most eight. The answer is JSONP named after the key, or 403 when there is no row.
 */
#include "SuggestionDocument.h"

#include "Catalogue.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace SuggestionDocument {
namespace {

const QRegularExpression &suggestionPath()
{
  static const QRegularExpression path(QStringLiteral("^/suggests/([a-z0-9-])/([a-z0-9-]+)\\.json$"));
  return path;
}

QString keyOf(const QString &title)
{
  // Lower case comes before the drop, so capitals survive as letters: "Blade Runner 2049" gives
  // "bladerunner2049".
  static const QRegularExpression dropped(QStringLiteral("[^a-z0-9\\-]"));
  return title.toLower().remove(dropped);
}

// The most rows one document lists, as the real service does.
constexpr int kMostRows = 8;

} // namespace

bool isSuggestionPath(const QString &path)
{
  return suggestionPath().match(path).hasMatch();
}

SitePages::Answer answer(const Catalogue &catalogue, const QString &path)
{
  const QRegularExpressionMatch match = suggestionPath().match(path);
  const QString key = match.captured(2);
  // "/suggests/t/titan.json" passes because "titan" begins with "t", while
  // "/suggests/x/titan.json" gets 404.
  if (!match.hasMatch() || !key.startsWith(match.captured(1)))
    return {404, "text/plain", "not found\n"};
  QJsonArray rows;
  for (const Title &title : catalogue.titles()) {
    const bool movie = title.kind == QLatin1String("movie");
    if ((!movie && title.kind != QLatin1String("series")) || !keyOf(title.title).startsWith(key))
      continue;
    rows.append(QJsonObject{{QStringLiteral("l"), title.title},
                            {QStringLiteral("id"), QStringLiteral("tt%1").arg(title.imdb, 7, 10, QLatin1Char('0'))},
                            {QStringLiteral("q"), movie ? QStringLiteral("feature") : QStringLiteral("TV Series")}});
    if (rows.size() == kMostRows)
      break;
  }
  if (rows.isEmpty())
    return {403, "text/plain", "forbidden\n"};
  const QJsonObject document{{QStringLiteral("v"), 1}, {QStringLiteral("q"), key}, {QStringLiteral("d"), rows}};
  const QByteArray body = "imdb$" + key.toUtf8() + "(" + QJsonDocument(document).toJson(QJsonDocument::Compact) + ")";
  return {200, "application/javascript; charset=UTF-8", body};
}

} // namespace SuggestionDocument
