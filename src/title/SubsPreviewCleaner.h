// Turns the service's subtitle preview page into the plain text that the
// preview window shows: read in the right encoding, stripped of markup
// (HTML tags and entities, tags written with entities once or twice, style
// codes in braces), cut before the page's last cue, and with runs of blanks
// folded. Plain functions on their arguments alone, safe on any thread; each
// costs time in proportion to the page's length, whatever the page holds.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace SubsPreviewCleaner {

// Whether the text is a plain decimal number ("12", "-3", "2.5", "1e3").
bool IsNumber(const QString &text);

// The body of a page as clean text; empty when nothing is left.
// defaultEncodings are the default encodings of the subtitle's language
// (SubsPreviewEncoding::LanguageDefaults).
QString Clean(const QByteArray &body, const QStringList &defaultEncodings);

// The steps of Clean after the page was read as text.

// Removes the first UTF-8 byte-order mark that was read as three Latin-1
// characters.
QString RemoveLatin1ByteOrderMark(QString text);

// HTML tags and entities, tags that the entities spelled, tags encoded
// twice and codes in braces. Line breaks of the page stay; a line-break tag
// becomes one line break (together with a line break right after it).
QString RemoveMarkup(const QString &text);

// Every line trimmed, and the lines from the first line of the greatest cue
// number on dropped. A cue line is a number on a line after an empty one
// (or first) that is greater than every cue number before it.
QString DropLastCue(const QString &text);

// Trims the text and folds every run of blanks (U+0020) into one.
QString FoldBlanks(const QString &text);

} // namespace SubsPreviewCleaner
