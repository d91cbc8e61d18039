// How the bytes of a subtitle preview page are read as text. The page's own
// character-set declaration is not trusted; the encoding is chosen from the
// bytes: the encoding guesser first, then the detector's "UTF-8", then the
// default encodings of the subtitle's language, and the detector's answer
// last. The language's defaults are looked up on the main thread
// (LanguageDefaults); the rest is safe on any thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace SubsPreviewEncoding {

// The choice for one page: an encoding key of the utility library
// ("UTF8", "WindowsLatin2", ...), or, when key is empty, the character set
// the detector named (an IANA-style name, possibly empty as well).
struct Choice
{
  QString key;
  QString detectedCharset;
};

// The default encoding names of the language with that two-letter code, in
// their order and trimmed (Globals::dicGlbSupportedLangsDefaultsMapping);
// none for a language without any. Main thread.
QStringList LanguageDefaults(const QString &lang639_1);

// Chooses the encoding of the body of a page for a subtitle whose language
// has these default encodings.
Choice Choose(const QByteArray &body, const QStringList &defaultEncodings);

// The characters of the body read in the chosen encoding. A detected
// character set that cannot be read, or none at all, reads the bytes as
// UTF-8 (malformed sequences become U+FFFD).
QString Decode(const QByteArray &body, const Choice &choice);

// Choose, then Decode.
QString Read(const QByteArray &body, const QStringList &defaultEncodings);

} // namespace SubsPreviewEncoding
