// The table of encoding keys ("UTF8", "WindowsLatin1", "MacCyrillic", ...):
// which character set each key stands for, through one ICU converter name
// per key, and which keys are offered to the user for a subtitle's bytes.
#pragma once
#include <QList>
#include <QString>
#include <QStringView>

namespace EncodingCatalogue {

struct Entry
{
  const char *key;          // the key as stored in records and preferences
  const char *converter;    // ICU converter name; nullptr where ICU has none
  bool offered;             // part of the catalogue offered for subtitles
  const char *fixedInternetName; // shown in the label instead of ICU's name
};

// Every key, case-insensitive; nullptr for a key that is not in the table.
const Entry *find(QStringView key);

// All entries of the table (offered and DOS-only), in table order.
const QList<const Entry *> &all();

// The offered entries in ascending byte order of their keys.
const QList<const Entry *> &offered();

// Whether ICU can convert the entry's character set.
bool hasConverter(const Entry &entry);

// The key with blanks between its words: "DOSChineseSimplif" gives
// "DOS Chinese Simplif", "KOI8_R" gives "KOI8_ R".
QString displayName(QStringView key);

// The text inside the label's parentheses: the fixed text where the entry
// has one, else the internet name of its character set.
QString internetName(const Entry &entry);

// "Display Name (internet name)".
QString label(const Entry &entry);

} // namespace EncodingCatalogue
