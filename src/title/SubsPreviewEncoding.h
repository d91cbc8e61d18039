// How the bytes of a subtitle preview page are read as text. The page's own
// character-set declaration is not trusted; the encoding is chosen from the
// bytes: the encoding guesser first, then the detector's "UTF-8", then the
// default encodings of the subtitle's language, and the detector's answer
// last.
#pragma once

#include <QByteArray>
#include <QString>

namespace SubsPreviewEncoding {

// The choice for one page: an encoding key of the utility library
// ("UTF8", "WindowsLatin2", ...), or, when key is empty, the character set
// the detector named (an IANA-style name, possibly empty as well).
struct Choice
{
  QString key;
  QString detectedCharset;
};

// Chooses the encoding of the body of a page for a subtitle in the language
// with that two-letter code.
Choice Choose(const QByteArray &body, const QString &lang639_1);

// The characters of the body read in the chosen encoding. A detected
// character set that cannot be read, or none at all, reads the bytes as
// UTF-8 (malformed sequences become U+FFFD).
QString Decode(const QByteArray &body, const Choice &choice);

// Choose, then Decode.
QString Read(const QByteArray &body, const QString &lang639_1);

} // namespace SubsPreviewEncoding
