#include "i18n/AppLanguage.h"

#include <QLocale>

namespace {

// The first two characters of a locale name; the C locale, which has no
// language of its own, reads as English.
QString TwoLetters(const QString &localeName)
{
  if (localeName == QLatin1String("C") || localeName == QLatin1String("POSIX"))
    return QStringLiteral("en");
  return localeName.left(2);
}

} // namespace

namespace AppLanguage {

QStringList PreferredLanguages()
{
  return QLocale::system().uiLanguages();
}

QString FromPreferred(const QStringList &preferred)
{
  if (preferred.isEmpty())
    return QStringLiteral("en");
  const QString code = TwoLetters(preferred.first());
  return code == QLatin1String("nb") ? QStringLiteral("no") : code;
}

QString Current()
{
  static const QString current = FromPreferred(PreferredLanguages());
  return current;
}

QString System()
{
  return TwoLetters(QLocale().name());
}

} // namespace AppLanguage
