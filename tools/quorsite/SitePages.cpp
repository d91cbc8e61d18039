/*
 * Answers a request target with an HTML page, a PNG poster or a suggestion document, reading the
 * catalogue anew for every answer. answer parses the target as a URL and routes by path: home,
 * suggestion paths, the preview, posters, then subtitle pages. Anything else, and any subtitle or
 * title the catalogue lacks, gets the same 404 page. Every HTML page except the preview goes
 * through sitePage in UTF-8; the preview keeps the subtitle file's own character set.
 */
#include "SitePages.h"

#include "CatalogueSource.h"
#include "PosterPicture.h"
#include "PreviewPage.h"
#include "ImdbId.h"
#include "SuggestionDocument.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

#include <cstdio>

namespace SitePages {
namespace {

const QByteArray kHtmlUtf8 = "text/html; charset=UTF-8";

// A page of the site in UTF-8: a heading and the body given as HTML.
Answer sitePage(int status, const QString &heading, const QString &bodyHtml)
{
  // The heading is escaped here but the body goes in as HTML, so callers escape their own values.
  const QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><title>%1 - Vellumcatalog</title>"
                                      "</head><body><p><a href=\"/\">Vellumcatalog</a> (stand-in site)</p>"
                                      "<h1>%1</h1>\n%2</body></html>\n")
                         .arg(heading.toHtmlEscaped(), bodyHtml);
  return {status, kHtmlUtf8, html.toUtf8()};
}

Answer notFound()
{
  return sitePage(404, QStringLiteral("Not found"), QStringLiteral("<p>There is no such page.</p>\n"));
}

QString titleOf(const Catalogue &catalogue, const Subtitle &subtitle)
{
  const Title *title = catalogue.title(subtitle.imdb);
  if (!title)
    return QString();
  // A title whose seriesImdb names a catalogue title is an episode, shown as "Show S01E05 Name"
  // with season and episode padded to two digits.
  if (const Title *series = catalogue.title(title->seriesImdb))
    return QStringLiteral("%1 S%2E%3 %4")
      .arg(series->title)
      .arg(title->season, 2, 10, QLatin1Char('0'))
      .arg(title->episode, 2, 10, QLatin1Char('0'))
      .arg(title->episodeTitle);
  return title->title;
}

QString subtitleLink(const Subtitle &subtitle)
{
  // The file id is percent-encoded for the address and the release is escaped for the link text.
  return QStringLiteral("<a href=\"/en/subtitles/%1\">%2</a>")
    .arg(QString::fromLatin1(QUrl::toPercentEncoding(subtitle.fileId)), subtitle.release.toHtmlEscaped());
}

Answer home(const Catalogue &catalogue)
{
  QString rows;
  for (const Subtitle &subtitle : catalogue.subtitles()) {
    rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
              .arg(subtitleLink(subtitle), subtitle.language.toHtmlEscaped(),
                   titleOf(catalogue, subtitle).toHtmlEscaped());
  }
  return sitePage(200, QStringLiteral("Subtitles"),
                  QStringLiteral("<table><tr><th>Release</th><th>Language</th><th>Title</th></tr>\n%1</table>\n")
                    .arg(rows));
}

Answer subtitlePage(const Catalogue &catalogue, const QString &fileId)
{
  const Subtitle *subtitle = catalogue.subtitle(fileId);
  if (!subtitle)
    return notFound();
  const QString id = QString::fromLatin1(QUrl::toPercentEncoding(fileId));
  // The preview link carries the same percent-encoded id, which answer decodes again from the
  // query.
  const QString facts = QStringLiteral("<p>%1</p><ul><li>Language: %2</li><li>Downloads: %3</li>"
                                       "<li>Hearing impaired: %4</li></ul>\n"
                                       "<p><a href=\"/en/preview?file=%5\">Preview</a></p>\n")
                          .arg(titleOf(catalogue, *subtitle).toHtmlEscaped(), subtitle->language.toHtmlEscaped())
                          .arg(subtitle->downloads)
                          .arg(subtitle->hearingImpaired ? QStringLiteral("yes") : QStringLiteral("no"), id);
  // The release is passed raw because sitePage escapes the heading itself.
  return sitePage(200, subtitle->release, facts);
}

Answer preview(const Catalogue &catalogue, const QString &fileId)
{
  const Subtitle *subtitle = catalogue.subtitle(fileId);
  if (!subtitle)
    return notFound();
  QByteArray bytes;
  QString error;
  // An unreadable file is logged to standard error but answered as not found.
  if (!catalogue.content(*subtitle, bytes, error)) {
    std::fprintf(stderr, "quorsite: %s\n", qPrintable(error));
    return notFound();
  }
  const PreviewPage::Page page = PreviewPage::build(bytes);
  // The content type names the charset that PreviewPage chose for the page bytes.
  return {200, "text/html; charset=" + page.charset, page.html};
}

// The poster of a title, at the address that the demo catalogue gives as
// its poster: /posters/<IMDb id>.png, or <IMDb id>-square.png for the
// square form of a series.
Answer poster(const Catalogue &catalogue, const QString &imdb, bool square)
{
  // The captured id is digits only, with any "tt" dropped by the pattern. A title without a name
  // is not drawn.
  const Title *title = catalogue.title(ImdbId::parse(imdb));
  if (!title || title->title.isEmpty())
    return notFound();
  return {200, "image/png", PosterPicture::png(title->title, square)};
}

} // namespace

Answer answer(const QByteArray &target)
{
  const QUrl url = QUrl::fromEncoded(target);
  // A target that does not start with "/", or is not a valid URL, is not found before the
  // catalogue is read.
  if (!target.startsWith('/') || !url.isValid())
    return notFound();
  Catalogue catalogue;
  QString error;
  // A catalogue that cannot be read gives a 500 page, with its error logged.
  if (!CatalogueSource::load(catalogue, error)) {
    std::fprintf(stderr, "quorsite: %s\n", qPrintable(error));
    return sitePage(500, QStringLiteral("Out of order"), QStringLiteral("<p>The catalogue cannot be read.</p>\n"));
  }
  const QString path = url.path();
  // These are the three forms of the home address.
  if (path == QLatin1String("/") || path == QLatin1String("/en") || path == QLatin1String("/en/"))
    return home(catalogue);
  // Suggestion paths are checked before the other routes.
  if (SuggestionDocument::isSuggestionPath(path))
    return SuggestionDocument::answer(catalogue, path);
  if (path == QLatin1String("/en/preview"))
    return preview(catalogue, QUrlQuery(url).queryItemValue(QStringLiteral("file"), QUrl::FullyDecoded));
  // Matches "/posters/1954001.png" and "/posters/tt1954001-square.png"; a second capture chooses
  // the square form.
  static const QRegularExpression posterPath(QStringLiteral("^/posters/(?:tt)?([0-9]{1,9})(-square)?\\.png$"));
  if (const QRegularExpressionMatch match = posterPath.match(path); match.hasMatch())
    return poster(catalogue, match.captured(1), match.hasCaptured(2));
  // A subtitle's page: "/en/subtitles/<id>" (the address an upload answers)
  // and "/en/subtitles/file-<id>" (the one the application builds from a
  // subtitle's file id) lead to the same page.
  static const QRegularExpression subtitlePath(QStringLiteral("^/en/subtitles/(?:file-)?([^/]+)(/.*)?$"));
  if (const QRegularExpressionMatch match = subtitlePath.match(path); match.hasMatch())
    return subtitlePage(catalogue, match.captured(1));
  return notFound();
}

} // namespace SitePages
