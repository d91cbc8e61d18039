// Preferences kept as one JSON object in a file of the user's config folder.
// Changes are written atomically (a complete new file replaces the old one)
// shortly after they are made, and at the latest when the store is destroyed
// or the application quits. A file that cannot be read or is not a JSON object
// is moved aside, never overwritten, and the store starts empty.
#pragma once

#include "platform/PreferencesStore.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>

class JsonPreferencesStore : public QObject, public PreferencesStore
{
  Q_OBJECT
public:
  explicit JsonPreferencesStore(const QString &filePath, QObject *parent = nullptr);
  ~JsonPreferencesStore() override;

  // The file of the application: preferences.json in its config folder.
  static QString defaultFilePath();

  QJsonValue value(const QString &key) const override;
  void setValue(const QString &key, const QJsonValue &value) override;
  void remove(const QString &key) override;

  // Writes pending changes now. False when they could not be written.
  bool flush();

  QString filePath() const { return m_filePath; }
  // Where an unusable file found at start was moved; empty when none was.
  QString setAsidePath() const { return m_setAsidePath; }

private:
  void load();
  void setAside(const QString &why);
  void scheduleWrite();

  QString m_filePath;
  QString m_setAsidePath;
  QJsonObject m_values;
  QTimer m_writeTimer;
  bool m_dirty = false;
  bool m_writable = true;
};
