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

} // namespace

QString twoLetterOf(const QString &threeLetter)
{
  return table().value(threeLetter.toLower());
}

bool isKnown(const QString &threeLetter)
{
  return table().contains(threeLetter.toLower());
}

} // namespace Languages
