// The catalogue of the subtitle languages that the service knows, and of the
// languages the interface can be shown in.
#pragma once

#include "i18n/LangRows.h"

#include <QStringList>

#include <span>

namespace LangCatalogue {

// The 72 languages, alphabetical by English name (Tagalog after Telugu). The
// undetermined language ("und", "xx") has no names of its own: it is named
// by Loc::kGenUnknown in the interface language when the catalogue is built.
std::span<const Row> Rows();

// The two-letter codes of the 20 interface languages, in catalogue order.
const QStringList &InterfaceCodes();

// The language set-up of the run, on the main thread: fills
// Globals::oGlbSupportedLangs (one record per row, the undetermined language
// named in the interface language in force) and Globals::sGlbAppLangsSupported,
// then the tables of LangTables::Build. Once built, a call returns at once.
void InitLanguages();

} // namespace LangCatalogue
