// Qt translators behind the Loc getters: one per interface language, loaded
// the first time a text is asked for in that language and kept for the rest
// of the run. A language without a translation file, and a text that its file
// does not translate, give the English default.
#pragma once

#include <QString>
#include <QStringList>

namespace LocTranslators {

// The text of key (found by its context, English source and key) in the
// interface language lang, the empty text meaning the interface language in
// force; the English source itself when that language has no translation of
// the key. Safe from any thread.
QString Translate(const char *context, const char *source, const char *key, const QString &lang);

// The translation file of one interface language: "quorlight_<code>.qm".
QString FileName(const QString &code);

// Folders searched for translation files, first match wins: the folder named
// by the environment variable QUORLIGHT_TRANSLATIONS when set, the built-in
// resources (":/i18n"), then "translations" beside the executable.
QStringList SearchFolders();

} // namespace LocTranslators
