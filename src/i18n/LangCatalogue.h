// The catalogue of the subtitle languages that the service knows, and of the
// languages the interface can be shown in.
#pragma once

#include <QStringList>

#include <span>

namespace LangCatalogue {

// One language. Both three-letter codes, the two-letter code as the service
// names it, the English name and the language's own name (UTF-8).
struct Row
{
  const char *lang639_2;  // unique; most rows the bibliographic ISO 639-2 code
  const char *lang639_1;  // unique; the service's two-letter code
  const char *name;       // null for the undetermined language
  const char *lang639_2T; // ISO 639-2 terminology code, shared by a few rows
  const char *nameNative; // null for the undetermined language
  bool isInterface;       // the interface can be shown in this language
};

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
