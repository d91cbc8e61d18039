// Where the service's data comes from, for every program that serves it (the
// service helper and the web site stand-in): the catalogue file that
// QUOROS_CATALOGUE names, else the demo catalogue of the source tree,
// together with the subtitles uploaded earlier, which the state file beside
// it keeps.
#pragma once
#include "Catalogue.h"

#include <QString>

namespace CatalogueSource {

// QUOROS_CATALOGUE, or the demo catalogue.
QString path();

// Loads the catalogue and the uploads of its state file; false with an
// error text when the catalogue cannot be read.
bool load(Catalogue &catalogue, QString &error);

} // namespace CatalogueSource
