// Preferences kept in memory, recording every call, for tests.
#pragma once

#include "platform/PreferencesStore.h"

#include <QJsonObject>
#include <QList>

class PreferencesStoreFake : public PreferencesStore
{
public:
  struct Call
  {
    QString op;  // "set" or "remove"
    QString key;
    QJsonValue value;
  };

  QJsonValue value(const QString &key) const override { return values.value(key); }
  void setValue(const QString &key, const QJsonValue &value) override;
  void remove(const QString &key) override;

  QJsonObject values;
  QList<Call> calls;
};
