// The rules of the preferred-languages list and of the language picker,
// kept apart from their widgets: which catalogue languages become rows, what
// the rows write back, which row is selected after a removal, and what the
// picker offers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct structLanguages;

// One row of a language list: English name, native name, ISO 639-2 code.
struct LanguageRow
{
  QString name;
  QString nativeName;
  QString code;
  bool operator==(const LanguageRow &) const = default;
};

using LanguageCatalogue = QList<std::shared_ptr<structLanguages>>;

namespace LanguageListRules {

// The rows for the stored codes, in their order: every catalogue language of
// a code (ignoring case) gets a row, which holds the catalogue's code; a code
// the catalogue lacks gets none.
QList<LanguageRow> RowsForCodes(const QStringList &codes, const LanguageCatalogue &catalogue);

// The codes that the rows write back; the default languages when no row is left.
QStringList WrittenBack(const QList<LanguageRow> &rows, const QStringList &defaults);

// "(n)" for n rows.
QString CountText(qsizetype rows);

// The row selected after removing row `removed`, with `remaining` rows left:
// the row now in its place, or the last one; -1 when none is left.
int SelectionAfterRemove(int removed, int remaining);

// What the picker offers: the catalogue without the languages already
// chosen and without the "xx" entry; while a prefix is typed, only the
// languages whose English name begins with it (ignoring case). Sorted by
// English name.
QList<LanguageRow> PickerRows(const LanguageCatalogue &catalogue, const QStringList &chosenCodes,
                              const QString &prefix);

} // namespace LanguageListRules
