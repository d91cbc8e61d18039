/*
 * Builds the table of stored settings and the load, save and ready passes over it. Each Row pairs
 * a key and kind with closures: a start-up default, a getter and setter on the running value, and
 * optionally a ready hook and a range check. Global rows capture a reference to a Globals
 * variable; panel rows look their panel up through fnPanel on every call and share a held value
 * for when the panel does not exist; the iProcessDelay row drives the panels' work timers. Load
 * sets each row from Stored, Save writes each valid get, and Ready replays held values into a page
 * built later.
 */
#include "mainwindow/SettingMirrors.h"

#include "pages/ConversionPage.h"
#include "state/AppInfo.h"
#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "controls/KxMouseTip.h"
#include "util/KxNotification.h"
#include "pages/FeaturePanel.h"
#include "pages/PanelRegistry.h"

#include <QTimer>

#include <limits>
#include <memory>

namespace {

using Kind = SettingMirrors::Kind;

// Mirror accessors of a variable of Globals.
template <class T>
std::function<QVariant()> reads(const T &variable)
{
  // Captures the variable by reference, so each call reads its value at that moment.
  return [&variable] { return QVariant::fromValue(variable); };
}

template <class T>
std::function<void(const QVariant &)> writes(T &variable)
{
  // value<T>() converts the variant; one that cannot be converted yields a default-constructed T.
  return [&variable](const QVariant &v) { variable = v.value<T>(); };
}

KxNotification &notification()
{
  // Each call resolves the queue again, so the rows reach the application's queue whenever it
  // exists.
  if (!AppInfo::oNotification) {
    // A window made without the application object (a test's) keeps its
    // notification settings in a queue of its own.
    static KxNotification standalone;
    return standalone;
  }
  return *AppInfo::oNotification;
}

} // namespace

QString SettingMirrors::DefaultHostOverride()
{
  // Also the start-up default of the sHostOverride row.
  return QStringLiteral("http://dev.vellumcatalog.example/xml-rpc");
}

// Rows are appended in the order Load and Save walk them; Limit runs after all rows exist because
// it only finds rows already added.
SettingMirrors::SettingMirrors(PanelLookup panels) : fnPanel(std::move(panels))
{
  using namespace Globals;
  using PanelRegistry::kAddToTV;
  using PanelRegistry::kDownload;
  using PanelRegistry::kSync;

  // Built directly so that its default reads sGlbSearchLangsDefault at each call, where AddGlobal
  // would keep a copy taken now.
  oRows.append({QStringLiteral("sSearchLangs"), Kind::TextList,
                [] { return QVariant(Globals::sGlbSearchLangsDefault); }, reads(sGlbSearchLangs),
                writes(sGlbSearchLangs)});
  // The watch folders live as a property of the Download panel.
  AddPanel(QStringLiteral("sWatchFolders"), Kind::TextList, QStringList(), kDownload, "sPrefWatchFolders");
  AddGlobal(QStringLiteral("bEnableWatchFolders"), Kind::Boolean, false, reads(bGlbWatchFoldersEnable),
            writes(bGlbWatchFoldersEnable));
  AddGlobal(QStringLiteral("sLastOpenedPath"), Kind::Text, QString(), reads(sGlbLastOpenPath),
            writes(sGlbLastOpenPath));
  AddGlobal(QStringLiteral("bCheckForUpdates"), Kind::Boolean, true, reads(bGlbCheckForUpdates),
            writes(bGlbCheckForUpdates));
  AddGlobal(QStringLiteral("bAutoSave"), Kind::Boolean, true, reads(bGlbAutoSave), writes(bGlbAutoSave));
  AddGlobal(QStringLiteral("bOverwrite"), Kind::Boolean, true, reads(bGlbOverWrite), writes(bGlbOverWrite));
  AddGlobal(QStringLiteral("bIncLangCode"), Kind::Boolean, false, reads(bGlbIncludeLangCode),
            writes(bGlbIncludeLangCode));
  // Inserted here to keep iProcessDelay in this place of the load and save order.
  AddProcessDelay();
  AddGlobal(QStringLiteral("bHostOverride"), Kind::Boolean, false, reads(bGlbHostOverride),
            writes(bGlbHostOverride));
  AddGlobal(QStringLiteral("sHostOverride"), Kind::Text, DefaultHostOverride(), reads(sGlbHostOverride),
            writes(sGlbHostOverride));
  AddPanel(QStringLiteral("sSyncEncodingOpen"), Kind::Text, QStringLiteral("UTF8"), kSync, "sPrefSyncEncodingOpen");
  AddPanel(QStringLiteral("sMetaEncodingOpen"), Kind::Text, QStringLiteral("UTF8"), kAddToTV,
           "sPrefSyncEncodingOpen");
  AddGlobal(QStringLiteral("bVideoPlayerForeground"), Kind::Boolean, true, reads(bGlbPlayerForeground),
            writes(bGlbPlayerForeground));
  // Two keys may name the same property on different pages; each row keeps its own held value.
  AddPanel(QStringLiteral("bStripHtmlMeta"), Kind::Boolean, false, kAddToTV, "bStripHtml");
  AddPanel(QStringLiteral("bStripHtmlSync"), Kind::Boolean, false, kSync, "bStripHtml");
  AddPanel(QStringLiteral("bStripSpacesMeta"), Kind::Boolean, false, kAddToTV, "bStripSpaces");
  AddPanel(QStringLiteral("bStripSpacesSync"), Kind::Boolean, false, kSync, "bStripSpaces");
  // With details set, the property is sought on the ConversionSettings object of a ConversionPage,
  // not on the panel.
  AddPanel(QStringLiteral("iMetaChapters"), Kind::Integer, 0, kAddToTV, "iMetaChapterMinutes", true);
  AddPanel(QStringLiteral("bOptimizeFiles"), Kind::Boolean, true, kAddToTV, "bOptimize", true);
  AddPanel(QStringLiteral("bMoveToTrash"), Kind::Boolean, false, kAddToTV, "bMovetoTrash", true);
  AddPanel(QStringLiteral("iMetaConcurrentconversions"), Kind::Integer, 1, kAddToTV, "iMetaMaxConcurrentConvs", true);
  AddGlobal(QStringLiteral("bLangPrioDownload"), Kind::Boolean, true, reads(bGlbLangPrioDownload),
            writes(bGlbLangPrioDownload));
  AddPanel(QStringLiteral("iHearingImpaired"), Kind::Integer, 0, kDownload, "iPrefHI");
  AddGlobal(QStringLiteral("bShowColors"), Kind::Boolean, false, reads(bGlbShowFancyColors),
            writes(bGlbShowFancyColors));
  // Goes through notification() on every call instead of capturing a queue now.
  AddGlobal(QStringLiteral("bNotifications"), Kind::Boolean, true, [] { return QVariant(notification().bEnabled); },
            [](const QVariant &v) { notification().bEnabled = v.toBool(); });
  AddGlobal(QStringLiteral("bNotificationSounds"), Kind::Boolean, true, [] { return QVariant(notification().bSound); },
            [](const QVariant &v) { notification().bSound = v.toBool(); });
  AddGlobal(QStringLiteral("iOpenVidFilesWith"), Kind::Integer, 0, reads(iGlbOpenVidFilesWith),
            writes(iGlbOpenVidFilesWith));
  AddGlobal(QStringLiteral("iOpenSubFilesWith"), Kind::Integer, 1, reads(iGlbOpenSubFilesWith),
            writes(iGlbOpenSubFilesWith));
  // The tooltip switch that NSToolbarMain::SetTips reads.
  AddGlobal(QStringLiteral("bShowToolTips"), Kind::Boolean, true, reads(KxMouseTip::kxTipsEnabled),
            writes(KxMouseTip::kxTipsEnabled));

  // Bounds are inclusive: between(1, 5) accepts 1 and 5 and rejects 0.
  const auto between = [](qint64 low, qint64 high) { return [low, high](qint64 v) { return v >= low && v <= high; }; };
  // Only the listed values load; a stored 3, for example, loads as the default 0.
  Limit(QStringLiteral("iMetaChapters"),
        [](qint64 v) { return QList<qint64>{0, 1, 2, 5, 10, 15, 30}.contains(v); });
  Limit(QStringLiteral("iMetaConcurrentconversions"), between(1, 5));
  Limit(QStringLiteral("iHearingImpaired"), between(0, 2));
  // Rejects 0 and negatives, which then load as the default.
  Limit(QStringLiteral("iProcessDelay"), between(1, std::numeric_limits<int>::max()));
}

void SettingMirrors::Limit(const QString &key, std::function<bool(qint64)> inRange)
{
  // Every row with the key gets the check; an unknown key changes nothing.
  for (Row &row : oRows) {
    if (row.key == key)
      row.inRange = std::move(inRange);
  }
}

void SettingMirrors::AddGlobal(const QString &key, Kind kind, QVariant def, std::function<QVariant()> get,
                               std::function<void(const QVariant &)> set)
{
  // The default is copied into the closure, so it stays fixed for this row.
  oRows.append({key, kind, [def] { return def; }, std::move(get), std::move(set)});
}

void SettingMirrors::AddPanel(const QString &key, Kind kind, QVariant def, int page, const char *property,
                              bool details)
{
  // The object that holds the property, when it exists and declares it.
  auto holder = [panels = fnPanel, page, property, details]() -> QObject * {
    // The lookup can give null when the page is not built.
    FeaturePanel *panel = panels(page);
    auto *converting = dynamic_cast<ConversionPage *>(panel);
    // A details row on a panel that is not a ConversionPage finds no object.
    QObject *object = details ? (converting ? converting->ConversionSettings() : nullptr) : panel;
    // A missing property is treated like a missing panel, so the accessors fall back to the held
    // value.
    if (!object || object->metaObject()->indexOfProperty(property) < 0)
      return nullptr;
    return object;
  };
  // The value for the panel while it does not exist.
  auto held = std::make_shared<QVariant>();
  // The held value is shared by the getter, setter and ready hook of this one row.
  oRows.append({key, kind, [def] { return def; },
                [holder, property, held] {
                  QObject *object = holder();
                  // Until the setter runs, held is invalid, so Save skips the key of a panel that
                  // was never built.
                  return object ? object->property(property) : *held;
                },
                [holder, property, held](const QVariant &v) {
                  *held = v;
                  // The held copy is updated even when the panel exists, so a later Ready still
                  // hands over the latest value.
                  if (QObject *object = holder())
                    object->setProperty(property, v);
                },
                [holder, property, held, page](int built) {
                  // Acts only for this row's own page and only once a value has been set.
                  QObject *object = built == page && held->isValid() ? holder() : nullptr;
                  if (object)
                    object->setProperty(property, *held);
                }});
}

// The period of the six work timers; saved from the Download panel's.
void SettingMirrors::AddProcessDelay()
{
  // Collects the get-info timer of each built panel, plus its uploads timer when it has one.
  auto timers = [panels = fnPanel] {
    QList<QTimer *> list;
    for (int page : {PanelRegistry::kDownload, PanelRegistry::kSearch, PanelRegistry::kUpload, PanelRegistry::kSync,
                     PanelRegistry::kAddToTV}) {
      if (FeaturePanel *panel = panels(page)) {
        list << panel->tmrProcessGetInfo();
        if (QTimer *uploads = panel->tmrProcessUploads())
          list << uploads;
      }
    }
    return list;
  };
  // The period last set, for the pages built later; the Download panel's
  // timer, where it exists, has the period the preferences set since.
  auto held = std::make_shared<qint64>(0);
  // A page being built takes the Download panel's current period; the Download panel itself takes
  // the held one. Example: Download built at 250 ms, Ready(kSync) gives 250.
  auto period = [panels = fnPanel, held](int built) -> qint64 {
    FeaturePanel *download = built == PanelRegistry::kDownload ? nullptr : panels(PanelRegistry::kDownload);
    return download ? download->tmrProcessGetInfo()->interval() : *held;
  };
  auto setTimers = [](FeaturePanel *panel, qint64 ms) {
    // Clamped to the int range: 3,000,000,000 becomes 2,147,483,647.
    const int interval = int(qMin<qint64>(ms, std::numeric_limits<int>::max()));
    panel->tmrProcessGetInfo()->setInterval(interval);
    if (QTimer *uploads = panel->tmrProcessUploads())
      uploads->setInterval(interval);
  };
  oRows.append({QStringLiteral("iProcessDelay"), Kind::Integer, [] { return QVariant(kProcessDelayDefault); },
                [period] {
                  // -1 matches no page, so the Download panel is consulted; 0 means neither a
                  // panel nor a loaded value, and Save then skips the key.
                  const qint64 ms = period(-1);
                  return ms > 0 ? QVariant(ms) : QVariant();
                },
                [timers, held](const QVariant &v) {
                  // A period of 0 or less would make the timers spin or stop:
                  // such a stored value counts as the default.
                  qint64 ms = v.toLongLong();
                  // A stored 0, for example, becomes 100.
                  if (ms <= 0)
                    ms = kProcessDelayDefault;
                  *held = ms;
                  for (QTimer *timer : timers())
                    timer->setInterval(int(qMin<qint64>(ms, std::numeric_limits<int>::max())));
                },
                [panels = fnPanel, period, setTimers](int built) {
                  // Runs for every page built; period and lookup cover pages without timers by
                  // giving 0 or null.
                  const qint64 ms = period(built);
                  FeaturePanel *panel = panels(built);
                  if (panel && ms > 0)
                    setTimers(panel, ms);
                }});
}

const SettingMirrors::Row *SettingMirrors::Find(const QString &key) const
{
  for (const Row &row : oRows) {
    if (row.key == key)
      return &row;
  }
  return nullptr;
}

QVariant SettingMirrors::Stored(const KxPrefs &prefs, const Row &row)
{
  // The default is computed at each call.
  const QVariant def = row.startupDefault();
  switch (row.kind) {
  case Kind::Text: return prefs.LoadKey(row.key, def.toString());
  case Kind::Integer: {
    // For example, iHearingImpaired stored as 7 fails between(0, 2) and loads as 0.
    const qint64 v = prefs.LoadKey(row.key, def.toLongLong());
    return !row.inRange || row.inRange(v) ? QVariant(v) : def;
  }
  case Kind::Boolean: return prefs.LoadKey(row.key, def.toBool());
  case Kind::TextList: return prefs.LoadKey(row.key, def.toStringList());
  }
  // Reached only for a kind outside the enumeration.
  return def;
}

void SettingMirrors::Load(const KxPrefs &prefs) const
{
  // Panel rows whose panel is not built keep the value in their held copy.
  for (const Row &row : oRows)
    row.set(Stored(prefs, row));
}

void SettingMirrors::Ready(int page) const
{
  for (const Row &row : oRows) {
    // Rows with no ready hook (the Globals ones) are skipped.
    if (row.ready)
      row.ready(page);
  }
}

void SettingMirrors::Save(KxPrefs &prefs) const
{
  for (const Row &row : oRows) {
    const QVariant v = row.get();
    // An invalid value leaves the stored key untouched.
    if (!v.isValid())
      continue;
    switch (row.kind) {
    case Kind::Text: prefs.SaveKey(row.key, v.toString()); break;
    case Kind::Integer: prefs.SaveKey(row.key, v.toLongLong()); break;
    case Kind::Boolean: prefs.SaveKey(row.key, v.toBool()); break;
    case Kind::TextList: prefs.SaveKey(row.key, v.toStringList()); break;
    }
  }
}
