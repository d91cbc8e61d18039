/*
 * Finds the catalogue file and loads it together with the uploads from its state file. The
 * catalogue must load first, because the state file lies in its folder.
 */
#include "CatalogueSource.h"

#include "StateStore.h"

namespace CatalogueSource {

QString path()
{
  const QString named = qEnvironmentVariable("QUOROS_CATALOGUE");
  // An unset or empty variable both fall back to the built-in demo catalogue.
  return named.isEmpty() ? QStringLiteral(QUOROS_DEFAULT_CATALOGUE) : named;
}

bool load(Catalogue &catalogue, QString &error)
{
  if (!catalogue.load(path(), error))
    return false;
  catalogue.addUploads(StateStore::uploads(StateStore(StateStore::pathFor(catalogue.folder())).read()));
  return true;
}

} // namespace CatalogueSource
