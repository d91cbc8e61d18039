// The subtitle languages the service knows: the three-letter id (ISO 639-2/B
// and the service's own codes such as "pob") and the two-letter code.
#pragma once
#include <QString>

namespace Languages {

// The two-letter code of a three-letter id, or an empty string.
QString twoLetterOf(const QString &threeLetter);
// The same for a code of a video's track, which may also be a terminology
// code ("deu" as well as "ger").
QString twoLetterOfAny(const QString &code);
bool isKnown(const QString &threeLetter);

} // namespace Languages
