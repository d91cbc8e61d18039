// What the application derives from the language catalogue: lookups between
// codes and names, the interface language, the default preferred subtitle
// languages and the default text encodings per language.
#pragma once

#include <QString>
#include <QStringList>

namespace LangTables {

// The rest of the language set-up, once the catalogue is in
// Globals::oGlbSupportedLangs (LangCatalogue::InitLanguages calls it): the
// four lookup dictionaries between codes and names, the system and interface
// languages, the default search languages and the default encodings.
void Build();

// The default preferred subtitle languages for an interface language (a
// two-letter code): the three-letter code of the first catalogue row with
// that code, then "eng" unless that was English. "eng" alone when no row has
// the code.
QStringList SearchLangsDefault(const QString &appLanguage);

} // namespace LangTables
