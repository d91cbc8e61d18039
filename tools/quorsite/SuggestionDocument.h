// The title-suggestion documents of the site stand-in: for the address
// /suggests/<first character>/<key>.json, a JSONP answer that lists the
// catalogue's movies ("feature") and series ("TV Series") whose key begins
// with the asked key, or 403 when none does (as the real service refuses a
// key it has nothing for). The key of a title is its name in lower case
// with everything but a-z, 0-9 and "-" dropped.
#pragma once

#include "SitePages.h"

#include <QString>

class Catalogue;

namespace SuggestionDocument {

// Whether the path is a suggestion document's address.
bool isSuggestionPath(const QString &path);
// The answer for that path.
SitePages::Answer answer(const Catalogue &catalogue, const QString &path);

} // namespace SuggestionDocument
