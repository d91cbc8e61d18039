// The desktop sound theme's event for each of the application's alert sound
// names, in one place: a notification and a sound played on its own must
// sound the same.
#pragma once
#include <QString>

namespace SoundTheme {

// The theme's event name, or empty for a name the application does not use.
// "Pop" marks an action that needs a look, "Submarine" a failure, "Purr" a
// finished job. Names compare ignoring case.
inline QString EventFor(const QString &name)
{
  const auto is = [&name](const char *known) { return name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0; };
  if (is("Pop"))
    return QStringLiteral("dialog-warning");
  if (is("Submarine"))
    return QStringLiteral("dialog-error");
  if (is("Purr"))
    return QStringLiteral("complete");
  return QString();
}

} // namespace SoundTheme
