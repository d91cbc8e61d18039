// The rows of the interface-language popup: the system's language first (as
// "English name - native name" when the application speaks it, else plain
// "English"), a separator, then every other interface language the catalogue
// names. The tags are the two-letter codes.
#pragma once

#include <QList>
#include <QString>

struct AppLanguageRow
{
  QString text;
  QString code;
  bool separator = false;
};

namespace AppLanguageRows {

// The rows from the language catalogue in Globals.
QList<AppLanguageRow> Build();
// The row of the interface language in force (Globals::sGlbLanguageApp),
// else 0.
int Selected(const QList<AppLanguageRow> &rows);

// A text of the relaunch question in the language in force and in the one
// chosen: "Cancel - Abbrechen", and "Cancel - Cancel" where the chosen
// language has no translation of it.
QString InBoth(const QString &current, const QString &chosen);

} // namespace AppLanguageRows
