// The interface-language popup's rows from the catalogue.
#include "preferences/AppLanguageRows.h"

#include "state/Globals.h"

namespace {

QString Caption(const QString &code)
{
  // A code missing from either catalogue leaves that half empty around the " - ".
  return Globals::dicGlbSupportedLangs639_1ToName.value(code) + QStringLiteral(" - ")
         + Globals::dicGlbSupportedLangs639_1ToNameNative.value(code);
}

} // namespace

namespace AppLanguageRows {

QList<AppLanguageRow> Build()
{
  const QString system = Globals::sGlbLanguageSystem;
  const bool spoken = Globals::sGlbAppLangsSupported.contains(system);
  QList<AppLanguageRow> rows;
  // The first row carries the system code even when the application lacks that language and the
  // caption shows the English entry.
  rows << AppLanguageRow{spoken ? Caption(system) : Globals::dicGlbSupportedLangs639_1ToName.value(QStringLiteral("en")),
                         system, false};
  rows << AppLanguageRow{QString(), QString(), true};
  for (const QString &code : Globals::sGlbAppLangsSupported) {
    // With an unsupported system language the first row already stands for English, so "en" is not
    // listed again; codes without an English name are skipped.
    if (code == system || (!spoken && code == QLatin1String("en"))
        || !Globals::dicGlbSupportedLangs639_1ToName.contains(code))
      continue;
    rows << AppLanguageRow{Caption(code), code, false};
  }
  return rows;
}

QString InBoth(const QString &current, const QString &chosen)
{
  return current + QStringLiteral(" - ") + chosen;
}

int Selected(const QList<AppLanguageRow> &rows)
{
  for (int i = 0; i < rows.size(); ++i) {
    // Row 0 is never matched here; since Build leaves the system code out of the later rows, a
    // language in force equal to the system's falls through to 0.
    if (!rows.at(i).separator && i > 0 && rows.at(i).code == Globals::sGlbLanguageApp)
      return i;
  }
  return 0;
}

} // namespace AppLanguageRows
