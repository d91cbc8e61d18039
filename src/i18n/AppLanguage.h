// The language the application runs in and the language of the system.
#pragma once

#include <QString>
#include <QStringList>

namespace AppLanguage {

// The preference that overrides the system's preferred languages: a list of
// one interface-language code, written by the interface-language choice of
// the preferences and removed by their factory reset.
inline constexpr char kAppleLanguagesKey[] = "AppleLanguages";

// The user's preferred languages, most preferred first, as locale names
// ("de-DE", "en"): the preference "AppleLanguages" when it holds a list,
// otherwise the system's list (QLocale::uiLanguages).
QStringList PreferredLanguages();

// The two-letter interface language of a list of preferred languages: the
// first two characters of its first entry, with "nb" (Norwegian Bokmål)
// becoming "no", the catalogue's code of Norwegian. An empty list, and the
// C locale, count as English.
QString FromPreferred(const QStringList &preferred);

// The interface language in force: decided from PreferredLanguages() at the
// first call and fixed for the rest of the run (a change takes a relaunch).
QString Current();

// The two-letter language of the current locale, as the locale names it.
QString System();

} // namespace AppLanguage
