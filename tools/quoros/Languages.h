// The subtitle languages the service knows: the three-letter id (ISO 639-2/B
// and the service's own codes such as "pob") and the two-letter code.
#pragma once
#include <QString>

namespace Languages {

// The two-letter code of a three-letter id, or an empty string.
QString twoLetterOf(const QString &threeLetter);
bool isKnown(const QString &threeLetter);

} // namespace Languages
