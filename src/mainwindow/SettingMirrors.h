// The stored settings that the main window loads when it opens and saves when
// it quits, other than the window frame and the splitters (SplitterLayout) and
// the service account (VcAccount): each key with its kind, its start-up
// default and its mirror, the place where the running application keeps the
// value (a variable of Globals, a property of a panel, the notification
// queue, the tooltip switch, the panels' work timers). Between loading and
// saving, the application and the preferences window use the mirrors only.
//
// A panel that does not exist yet (the window builds its pages when first
// asked for) has its values held here meanwhile: loaded, changed (factory
// defaults) and saved like the others, and handed to the panel once the
// window has built it (Ready).
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "pages/FeaturePanel.h"

#include <functional>

class KxPrefs;

class SettingMirrors
{
public:
  enum class Kind { Text, Integer, Boolean, TextList };

  struct Row
  {
    QString key;
    Kind kind;
    std::function<QVariant()> startupDefault;
    std::function<QVariant()> get;  // an invalid value when the mirror is missing
    std::function<void(const QVariant &)> set;
    // Gives a page built after loading the value held for it; empty for the
    // rows of no page.
    std::function<void(int page)> ready = {};
    // For a number: the values the application can use. A stored value
    // outside them (an edited or damaged file) loads as the default.
    std::function<bool(qint64)> inRange = {};
  };

  // The work interval of the panels, in milliseconds.
  static constexpr qint64 kProcessDelayDefault = 100;
  // The alternative service endpoint offered by default.
  static QString DefaultHostOverride();

  explicit SettingMirrors(PanelLookup panels);

  // The rows, in the order of loading and saving.
  const QList<Row> &Rows() const { return oRows; }
  const Row *Find(const QString &key) const;

  // Sets every mirror to its stored value, or to its default when the key
  // is not stored.
  void Load(const KxPrefs &prefs) const;
  // Stores every mirror that exists, or holds a value, under its key.
  void Save(KxPrefs &prefs) const;
  // Hands a page built after Load the values held for its mirrors, and the
  // work period of the pages built before it.
  void Ready(int page) const;

  // What loading the row gives: the stored value of the row's kind, or the
  // start-up default.
  static QVariant Stored(const KxPrefs &prefs, const Row &row);

private:
  void AddGlobal(const QString &key, Kind kind, QVariant def, std::function<QVariant()> get,
                 std::function<void(const QVariant &)> set);
  void AddPanel(const QString &key, Kind kind, QVariant def, int page, const char *property, bool details = false);
  void AddProcessDelay();
  void Limit(const QString &key, std::function<bool(qint64)> inRange);

  PanelLookup fnPanel;
  QList<Row> oRows;
};
