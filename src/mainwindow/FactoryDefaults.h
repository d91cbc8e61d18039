// The preference side of "Reset All": every setting back to its factory value,
// the interface-language override removed, the Sync panel's save type back to
// its first entry, the service account emptied and the cache folder purged.
// The main window restores its default layout first and applies the tooltip
// switch to its toolbar afterwards (frmMain::RestoreDefaults).
//
// The settings change in memory only, like every change in the preferences
// window; they reach the store when the main window closes at quit. Only
// "AppleLanguages" (removed) and "iSyncEncodingSave" (0) are written at once.
#pragma once

#include "mainwindow/SettingMirrors.h"

class KxPrefs;

namespace FactoryDefaults {

// A setting's factory value: its start-up default, except for coloured list
// rows, which the factory settings switch on.
QVariant FactoryValue(const SettingMirrors::Row &row);

void Apply(const SettingMirrors &mirrors, KxPrefs &prefs, const PanelLookup &panels);

} // namespace FactoryDefaults
