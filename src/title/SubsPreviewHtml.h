// The text of a preview page's HTML, read in one pass whose cost grows with
// the page's length only, however its tags nest: tags, comments and
// declarations go, the contents of head, title, script and style go, and
// character references become their characters. White space stays as the
// page wrote it; block elements (paragraphs, divisions, headings, list items,
// table cells ...) begin lines of their own, a line-break tag is one line
// break and a rule an empty line, the way a rich-text view with preserved
// white space lays such a page out. Safe on any thread.
#pragma once

#include <QString>
#include <QStringView>

namespace SubsPreviewHtml {

// The page's text. No-break spaces stay no-break spaces.
QString ToPlainText(QStringView html);

} // namespace SubsPreviewHtml
