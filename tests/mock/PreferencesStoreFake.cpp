/*
 * Writes and removals change the in-memory values and also append a Call, so tests can check their
 * order.
 */
#include "mock/PreferencesStoreFake.h"

void PreferencesStoreFake::setValue(const QString &key, const QJsonValue &value)
{
  values.insert(key, value);
  calls.append({QStringLiteral("set"), key, value});
}

void PreferencesStoreFake::remove(const QString &key)
{
  values.remove(key);
  calls.append({QStringLiteral("remove"), key, QJsonValue()});
}
