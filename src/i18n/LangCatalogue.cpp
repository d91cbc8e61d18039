/*
 * Builds the run's language records from the static rows once, then hands on to LangTables.
 */
#include "i18n/LangCatalogue.h"

#include "state/Globals.h"
#include "state/records/structLanguages.h"
#include "i18n/LangTables.h"
#include "i18n/Loc.h"

namespace {

QString NameOrUnknown(const char *name)
{
  // Only the undetermined row has null names; it gets the localized "unknown" text.
  return name ? QString::fromUtf8(name) : Loc::kGenUnknown();
}

} // namespace

namespace LangCatalogue {

std::span<const Row> Rows()
{
  return kRows;
}

const QStringList &InterfaceCodes()
{
  // Computed on the first call and kept for the run.
  static const QStringList codes = [] {
    QStringList list;
    for (const Row &row : kRows)
      if (row.isInterface)
        list << QString::fromLatin1(row.lang639_1);
    return list;
  }();
  return codes;
}

void InitLanguages()
{
  // A second call keeps the records built by the first.
  if (!Globals::oGlbSupportedLangs.isEmpty())
    return;
  for (const Row &row : kRows) {
    auto lang = std::make_shared<structLanguages>();
    lang->sLang639_2 = QString::fromLatin1(row.lang639_2);
    lang->sLang639_2T = QString::fromLatin1(row.lang639_2T);
    lang->sLang639_1 = QString::fromLatin1(row.lang639_1);
    lang->sLangName = NameOrUnknown(row.name);
    lang->sLangNameNative = NameOrUnknown(row.nameNative);
    Globals::oGlbSupportedLangs << lang;
  }
  // Build reads oGlbSupportedLangs, so it must run after the loop has filled it.
  Globals::sGlbAppLangsSupported = InterfaceCodes();
  LangTables::Build();
}

} // namespace LangCatalogue
