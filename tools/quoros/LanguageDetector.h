// Detects the language of a subtitle text from its script and, for texts in
// Latin letters, from its most common words. Answers the three-letter id the
// service uses ("ger", "ell", "pob"), or "und" when it cannot tell.
#pragma once
#include <QString>

namespace LanguageDetector {

QString detect(const QString &text);

} // namespace LanguageDetector
