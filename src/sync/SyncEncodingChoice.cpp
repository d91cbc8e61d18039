// Choosing the preview's encoding.
#include "sync/SyncEncodingChoice.h"

#include <QStringList>

namespace SyncEncodingChoice {

namespace {

// The guess that means no encoding was found; it is compared ignoring case.
const QString kNothingFound = QStringLiteral("Nothing Found");

// The key as `valid` spells it, or empty when it is not valid.
QString ValidKey(const QString &key, const QMap<QString, QString> &valid)
{
  if (key.isEmpty())
    return QString();
  // A linear scan, because the map's own lookup is case-sensitive. The first matching key in the
  // map's order wins; for example, "utf8" returns "UTF8" when the map spells it that way.
  for (auto it = valid.keyBegin(); it != valid.keyEnd(); ++it)
    if (it->compare(key, Qt::CaseInsensitive) == 0)
      return *it;
  return QString();
}

} // namespace

QString Choose(const Inputs &inputs, const QMap<QString, QString> &valid)
{
  QString choice = inputs.sSelected.isEmpty() ? inputs.sGuess : inputs.sSelected;
  // Only this marker makes the language defaults count, tried in their listed order; for example,
  // "A, B" tries "A" and then "B".
  if (choice.compare(kNothingFound, Qt::CaseInsensitive) == 0) {
    for (const QString &piece : inputs.sLanguageDefaults.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      if (const QString key = ValidKey(piece.trimmed(), valid); !key.isEmpty())
        return key;
    }
  }
  if (const QString key = ValidKey(choice, valid); !key.isEmpty())
    return key;
  for (const QString &candidate : {inputs.sPreferred, QStringLiteral("WindowsANSI"), QStringLiteral("WindowsLatin1"),
                                   QStringLiteral("WindowsLatin2"), QStringLiteral("WindowsLatin5"),
                                   QStringLiteral("MacRoman")}) {
    if (const QString key = ValidKey(candidate, valid); !key.isEmpty())
      return key;
  }
  // Returned even when `valid` has no such key.
  return QStringLiteral("UTF8");
}

} // namespace SyncEncodingChoice
