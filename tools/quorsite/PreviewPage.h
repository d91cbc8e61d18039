// The preview page of one subtitle file, as the service's web site serves it
// at /en/preview?file=<id>: the first part of the subtitle's text in an HTML
// page, in the file's own character set, HTML-escaped, with a <br> at the
// end of every line. The part ends at a line end, so its last cue may be cut
// short; the application's cleaning drops that cue.
#pragma once
#include <QByteArray>

namespace PreviewPage {

// A page holds at most this many bytes of the subtitle.
inline constexpr qsizetype kMaxTextBytes = 4096;

struct Page
{
  QByteArray charset; // internet name, for the Content-Type header
  QByteArray html;
};

Page build(const QByteArray &subtitleBytes);

// &, <, > and " as entities. Works on the bytes of any character set in
// which these characters are single ASCII bytes.
QByteArray escaped(const QByteArray &text);

} // namespace PreviewPage
