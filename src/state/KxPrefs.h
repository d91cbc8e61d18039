// Typed preferences over the platform's preferences store. Keys are passed on
// as written (case-sensitive store) or folded to lower case; each kind of value
// has its own storage form, so that every value loads back as it was saved:
//
//   text            string
//   integer         number: the low 32 bits taken as unsigned (-1 is 4294967295);
//                   loading sign-extends bit 31 again
//   double          number
//   Boolean         true / false
//   list of texts   array of strings
//   colour          string "&h" + transparency, red, green, blue in hex ("&h00FF8000")
//   currency        string, the amount's decimal text
//   file or folder  string, Base64 of the native path
//   picture         string, Base64 of the PNG data in lines of 76 characters
//
// An absent key loads as the default. A stored value of another kind loads
// as the kind's reading makes of it: a number read as text gives its digits,
// a text read as a number the number it begins with ("12" is 12); where the
// reading finds nothing usable, 0, false, the empty text or an empty list (a
// single text read as a list too). Only a colour without "&h" gives the
// default.
#pragma once

#include "state/Currency.h"

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QStringList>

class PreferencesStore;

class KxPrefs
{
public:
  // `store` null: the platform's store (Platform::preferences()).
  explicit KxPrefs(bool caseSensitive, PreferencesStore *store = nullptr);

  const bool isCaseSensitive;

  QString ChangeCase(const QString &key) const;
  bool HasKey(const QString &key) const;
  void RemoveKey(const QString &key);

  void SaveKey(const QString &key, const QString &value);
  void SaveKey(const QString &key, const char *value) { SaveKey(key, QString::fromUtf8(value)); }
  void SaveKey(const QString &key, qint64 value);
  void SaveKey(const QString &key, int value) { SaveKey(key, qint64(value)); }
  void SaveKey(const QString &key, double value);
  void SaveKey(const QString &key, bool value);
  void SaveKey(const QString &key, const QStringList &value);
  void SaveKey(const QString &key, const QColor &value);
  void SaveKey(const QString &key, const Currency &value);
  void SaveKey(const QString &key, const QFileInfo &value);  // NilObjectException for an empty reference
  void SaveKey(const QString &key, const QImage &value);     // NilObjectException for a null picture

  QString LoadKey(const QString &key, const QString &def) const;
  QString LoadKey(const QString &key, const char *def) const { return LoadKey(key, QString::fromUtf8(def)); }
  qint64 LoadKey(const QString &key, qint64 def) const;
  qint64 LoadKey(const QString &key, int def) const { return LoadKey(key, qint64(def)); }
  double LoadKey(const QString &key, double def) const;
  bool LoadKey(const QString &key, bool def) const;
  QStringList LoadKey(const QString &key, const QStringList &def) const;
  QColor LoadKey(const QString &key, const QColor &def) const;
  Currency LoadKey(const QString &key, const Currency &def) const;
  QFileInfo LoadKey(const QString &key, const QFileInfo &def) const;
  QImage LoadKey(const QString &key, const QImage &def) const;

  // The lookup forms: prefs("key", default) reads, prefs("key") = value writes.
  template <typename T>
  auto operator()(const QString &key, const T &def) const { return LoadKey(key, def); }

  class Entry
  {
  public:
    template <typename T>
    Entry &operator=(const T &value)
    {
      m_prefs.SaveKey(m_key, value);
      return *this;
    }

  private:
    friend class KxPrefs;
    Entry(KxPrefs &prefs, const QString &key) : m_prefs(prefs), m_key(key) {}
    KxPrefs &m_prefs;
    QString m_key;
  };
  Entry operator()(const QString &key) { return Entry(*this, key); }

  // The storage forms, for readers of the preferences file.
  static QString ColorText(const QColor &color);
  static QColor ColorFromText(const QString &text, const QColor &def);

private:
  PreferencesStore &store() const;
  void save(const QString &key, const QJsonValue &value);
  QJsonValue load(const QString &key) const;

  PreferencesStore *m_store;
};
