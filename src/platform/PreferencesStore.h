// The application's preferences database: typed values under text keys. Every
// change is taken at the moment of the call; the store persists by itself.
#pragma once

#include <QJsonValue>
#include <QString>

class PreferencesStore
{
public:
  virtual ~PreferencesStore() = default;

  // The value under the key; an undefined value when the key is absent.
  virtual QJsonValue value(const QString &key) const = 0;
  virtual void setValue(const QString &key, const QJsonValue &value) = 0;
  virtual void remove(const QString &key) = 0;

  bool contains(const QString &key) const { return !value(key).isUndefined(); }
};
