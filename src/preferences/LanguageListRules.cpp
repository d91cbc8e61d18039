// The preferred-languages list and the picker: rows, write-back and filter.
#include "preferences/LanguageListRules.h"

#include "state/records/structLanguages.h"

#include <algorithm>

namespace {

LanguageRow RowOf(const structLanguages &lang)
{
  return {lang.sLangName, lang.sLangNameNative, lang.sLang639_2};
}

} // namespace

namespace LanguageListRules {

QList<LanguageRow> RowsForCodes(const QStringList &codes, const LanguageCatalogue &catalogue)
{
  QList<LanguageRow> rows;
  for (const QString &code : codes) {
    for (const auto &lang : catalogue) {
      // The inner loop does not stop at a match, so duplicate catalogue codes give a row each;
      // null catalogue entries are skipped.
      if (lang && lang->sLang639_2.compare(code, Qt::CaseInsensitive) == 0)
        rows << RowOf(*lang);
    }
  }
  return rows;
}

QStringList WrittenBack(const QList<LanguageRow> &rows, const QStringList &defaults)
{
  QStringList codes;
  for (const LanguageRow &row : rows)
    codes << row.code;
  // An empty list is never written back: removing every row restores the defaults.
  return codes.isEmpty() ? defaults : codes;
}

QString CountText(qsizetype rows)
{
  return QStringLiteral("(%1)").arg(rows);
}

int SelectionAfterRemove(int removed, int remaining)
{
  if (remaining <= 0)
    return -1;
  // Removing row 4 with 4 rows left selects row 3; removing row 1 with 4 left keeps row 1.
  return std::min(removed, remaining - 1);
}

QList<LanguageRow> PickerRows(const LanguageCatalogue &catalogue, const QStringList &chosenCodes,
                              const QString &prefix)
{
  QList<LanguageRow> rows;
  for (const auto &lang : catalogue) {
    // chosenCodes is matched case-sensitively here, unlike the codes in RowsForCodes.
    if (!lang || lang->sLang639_1 == QLatin1String("xx") || chosenCodes.contains(lang->sLang639_2))
      continue;
    if (!prefix.isEmpty() && !lang->sLangName.startsWith(prefix, Qt::CaseInsensitive))
      continue;
    rows << RowOf(*lang);
  }
  // A stable sort keeps catalogue order among names equal apart from case.
  std::stable_sort(rows.begin(), rows.end(), [](const LanguageRow &a, const LanguageRow &b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  });
  return rows;
}

} // namespace LanguageListRules
