/*
 * Fills the language globals derived from the catalogue: four code-and-name dictionaries from
 * oGlbSupportedLangs, the system and interface languages, the default search languages and the
 * fallback encodings per language. Build runs these steps in order. Each dictionary is cleared
 * before it is refilled, so a repeated Build gives the same tables.
 */
#include "i18n/LangTables.h"

#include "state/Globals.h"
#include "state/records/structLanguages.h"
#include "i18n/AppLanguage.h"
#include "i18n/LangCatalogue.h"

namespace {

// The encodings to try, most preferred first and separated by "," without
// blanks, for a subtitle whose encoding cannot be detected, by its language.
// The names are those the utility library's encoding functions resolve. A few
// entries have no catalogue row; many catalogue languages have no entry.
struct DefaultEncoding
{
  const char *lang639_1;
  const char *encodings;
};

// Looked up by two-letter code; a comma-separated value lists fallbacks, e.g. "sr" tries
// WindowsLatin2, then WindowsCyrillic.
constexpr DefaultEncoding kDefaultEncodings[] = {
  {"af", "WindowsLatin1"},
  {"ar", "WindowsArabic"},
  {"be", "WindowsCyrillic"},
  {"bg", "WindowsCyrillic"},
  {"bs", "ISOLatin2"},
  {"ca", "WindowsLatin1"},
  {"cs", "WindowsLatin2,ISOLatin2"},
  {"da", "WindowsLatin1"},
  {"de", "WindowsLatin1"},
  {"el", "ISOLatinGreek"},
  {"en", "WindowsLatin1"},
  {"et", "WindowsBalticRim"},
  {"eu", "WindowsLatin1"},
  {"fa", "WindowsArabic"},
  {"fi", "WindowsLatin1"},
  {"fo", "WindowsLatin1"},
  {"fr", "WindowsLatin1"},
  {"ga", "WindowsLatin1"},
  {"gl", "WindowsLatin1"},
  {"he", "WindowsHebrew,ISOLatinHebrew"},
  {"hr", "WindowsLatin2"},
  {"hu", "ISOLatin2"},
  {"is", "WindowsLatin1"},
  {"it", "WindowsLatin1"},
  {"ja", "ShiftJIS"},
  {"kk", "WindowsCyrillic"},
  {"ko", "DOSKorean"},
  {"ku", "WindowsLatin5"},
  {"ky", "WindowsCyrillic"},
  {"lt", "WindowsBalticRim"},
  {"lv", "WindowsBalticRim"},
  {"mk", "WindowsCyrillic"},
  {"mt", "ISOLatin3"},
  {"ms", "WindowsLatin1"},
  {"nl", "WindowsLatin1"},
  {"no", "WindowsLatin1"},
  {"pl", "ISOLatin2"},
  {"pt", "WindowsLatin1"},
  {"pb", "ISOLatin1"},
  {"ro", "ISOLatin2"},
  {"ru", "WindowsCyrillic"},
  {"es", "WindowsLatin1"},
  {"sk", "WindowsLatin2"},
  {"sl", "ISOLatin2"},
  {"sr", "WindowsLatin2,WindowsCyrillic"},
  {"sq", "WindowsLatin1"},
  {"sv", "WindowsLatin1"},
  {"tg", "WindowsCyrillic"},
  {"th", "DOSThai"},
  {"tr", "WindowsLatin5"},
  {"tt", "WindowsCyrillic"},
  {"uk", "WindowsCyrillic"},
  {"vi", "WindowsVietnamese"},
  {"zh", "DOSChineseSimplif"},
  {"zt", "DOSChineseTrad"},
};

void BuildLookupDictionaries()
{
  // Cleared first so entries from an earlier catalogue do not linger.
  Globals::dicGlbSupportedLangs639_1ToName.clear();
  Globals::dicGlbSupportedLangs639_1ToNameNative.clear();
  Globals::dicGlbSupportedLangs639_1To639_2.clear();
  Globals::dicGlbSupportedLangs639_2ToName.clear();
  for (const auto &lang : std::as_const(Globals::oGlbSupportedLangs)) {
    // Each key appears once because both code columns are unique in the catalogue; the
    // undetermined row maps "xx" and "und" to the localized unknown name.
    Globals::dicGlbSupportedLangs639_1ToName.insert(lang->sLang639_1, lang->sLangName);
    Globals::dicGlbSupportedLangs639_1ToNameNative.insert(lang->sLang639_1, lang->sLangNameNative);
    Globals::dicGlbSupportedLangs639_1To639_2.insert(lang->sLang639_1, lang->sLang639_2);
    Globals::dicGlbSupportedLangs639_2ToName.insert(lang->sLang639_2, lang->sLangName);
  }
}

void BuildDefaultEncodings()
{
  Globals::dicGlbSupportedLangsDefaultsMapping.clear();
  // Keys without a catalogue row, such as "fo", are stored too.
  for (const DefaultEncoding &entry : kDefaultEncodings)
    Globals::dicGlbSupportedLangsDefaultsMapping.insert(QString::fromLatin1(entry.lang639_1),
                                                        QString::fromLatin1(entry.encodings));
}

} // namespace

namespace LangTables {

void Build()
{
  BuildLookupDictionaries();
  Globals::sGlbLanguageSystem = AppLanguage::System();
  // Current() is fixed after its first call, so the interface language cannot change within a run.
  Globals::sGlbLanguageApp = AppLanguage::Current();
  // Must follow the line above, which sets the language this line reads.
  Globals::sGlbSearchLangsDefault = SearchLangsDefault(Globals::sGlbLanguageApp);
  BuildDefaultEncodings();
}

QStringList SearchLangsDefault(const QString &appLanguage)
{
  QStringList langs;
  for (const LangCatalogue::Row &row : LangCatalogue::Rows()) {
    // The first matching row wins; e.g. "de" gives ["ger", "eng"], "en" gives ["eng"], "no" gives
    // ["nor", "eng"].
    if (appLanguage == QLatin1String(row.lang639_1)) {
      langs << QString::fromLatin1(row.lang639_2);
      break;
    }
  }
  const QString english = QStringLiteral("eng");
  // English is added last unless it is already present, and it stands alone when no row matches,
  // e.g. "zz" gives ["eng"].
  if (!langs.contains(english))
    langs << english;
  return langs;
}

} // namespace LangTables
