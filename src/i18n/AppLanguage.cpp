#include "i18n/AppLanguage.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"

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
  const QString key = QString::fromLatin1(kAppleLanguagesKey);
  // Texts may be asked for before the application has made its store; the
  // preference then comes straight from the platform's store.
  const QStringList chosen = Globals::oGlbPrefs ? Globals::oGlbPrefs->LoadKey(key, QStringList())
                                                : KxPrefs(true).LoadKey(key, QStringList());
  return chosen.isEmpty() ? QLocale::system().uiLanguages() : chosen;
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
