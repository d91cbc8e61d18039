/*
 * Puts every mirrored setting back to its factory value, then resets the parts that live outside
 * the mirrors. Those are the language override, the TLS flag, the Sync save type (both stored and
 * on the Sync panel), the service credentials held in memory, and the cache folder.
 */
#include "mainwindow/FactoryDefaults.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "helpers/DebugLog.h"
#include "i18n/AppLanguage.h"
#include "pages/PanelRegistry.h"
#include "util/MethodsTools.h"

#include <QComboBox>

namespace FactoryDefaults {

QVariant FactoryValue(const SettingMirrors::Row &row)
{
  if (row.key == QLatin1String("bShowColors"))
    return true;
  return row.startupDefault();
}

void Apply(const SettingMirrors &mirrors, KxPrefs &prefs, const PanelLookup &panels)
{
  for (const SettingMirrors::Row &row : mirrors.Rows())
    row.set(FactoryValue(row));
  // The next start takes the interface language from the system again.
  prefs.RemoveKey(QString::fromLatin1(AppLanguage::kAppleLanguagesKey));
  Globals::bGlbSSLTLS = true;

  prefs.SaveKey(QStringLiteral("iSyncEncodingSave"), qint64(0));
  // The lookup gives null for a Sync panel that does not exist. Then only the stored 0 is reset,
  // and the panel's combo box is left untouched.
  if (FeaturePanel *sync = panels(PanelRegistry::kSync)) {
    if (QComboBox *saveType = sync->popSaveType())
      saveType->setCurrentIndex(0);
  }

  Globals::sGlbVcUsername.clear();
  Globals::sGlbVcPassword.clear();
  DebugLog::NoteSecrets();

  MethodsTools::CacheFolderDelete(Globals::fiGlbCacheFolder, true, 0);
}

} // namespace FactoryDefaults
