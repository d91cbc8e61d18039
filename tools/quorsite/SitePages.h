// The pages of the site stand-in, by address: the preview page of a subtitle
// file, a page for each subtitle (the address an upload reports, and the
// same under "file-<id>"), a drawn
// poster for each title (/posters/<IMDb id>.png), the title-suggestion
// documents (/suggests/<c>/<key>.json), a home page
// that lists the catalogue's subtitles, and "not found" for everything else.
// Every answer reads the catalogue anew, so uploads show at once.
#pragma once
#include <QByteArray>

namespace SitePages {

struct Answer
{
  int status = 200;
  QByteArray contentType;
  QByteArray body;
};

// The answer to a GET of the request target ("/en/preview?file=1954001").
Answer answer(const QByteArray &target);

} // namespace SitePages
