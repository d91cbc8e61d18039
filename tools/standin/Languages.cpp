// The language table of the stand-ins, made from the application's catalogue.
#include "Languages.h"

#include "i18n/LangRows.h"

#include <QHash>

namespace Languages {

namespace {

// The application's language catalogue: the service knows the same languages.
const QHash<QString, QString> &table()
{
  static const QHash<QString, QString> codes = [] {
    QHash<QString, QString> map;
    for (const LangCatalogue::Row &row : LangCatalogue::kRows)
      map.insert(QLatin1String(row.lang639_2), QLatin1String(row.lang639_1));
    return map;
  }();
  return codes;
}

// The terminology codes ("deu", "fra") that video files may carry instead.
const QHash<QString, QString> &terminologyTable()
{
  static const QHash<QString, QString> codes = [] {
    QHash<QString, QString> map;
    for (const LangCatalogue::Row &row : LangCatalogue::kRows) {
      if (row.lang639_2T && !map.contains(QLatin1String(row.lang639_2T)))
        map.insert(QLatin1String(row.lang639_2T), QLatin1String(row.lang639_1));
    }
    return map;
  }();
  return codes;
}

} // namespace

QString twoLetterOf(const QString &threeLetter)
{
  return table().value(threeLetter.toLower());
}

QString twoLetterOfAny(const QString &code)
{
  const QString known = twoLetterOf(code);
  return known.isEmpty() ? terminologyTable().value(code.toLower()) : known;
}

bool isKnown(const QString &threeLetter)
{
  return table().contains(threeLetter.toLower());
}

} // namespace Languages
