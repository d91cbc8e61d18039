// The preferences window's Download Subtitles page: automatic saving,
// overwriting, language codes in file names, first or all languages, and the
// hearing-impaired choice of the Download page.
#include "preferences/frmPreferences.h"

#include "controls/FocusMoves.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/RadioStops.h"
#include "controls/btnHelp.h"
#include "i18n/Loc.h"
#include "preferences/PanelReach.h"
#include "preferences/PreferencesHost.h"
#include "preferences/PrefsLayout.h"
#include "state/Globals.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace {

using PrefsLayout::Check;
using PrefsLayout::Group;
using PrefsLayout::Help;
using PrefsLayout::Radio;

} // namespace

// Three groups are built, and then each control is set from its stored value before its handler is
// connected. Showing the stored settings therefore writes nothing back.
void frmPreferences::CreateDownloadPage(QWidget *page)
{
  o_btnSSOk = MakeOkButton(page, "btnSSOk", 282);

  o_grpFiles = Group(page, "grpFiles", Loc::kTitleDownloadSubtitles() + QLatin1Char(':'), {16, 8, 548, 94});
  o_cbSSAutoSave = Check(o_grpFiles, "cbSSAutoSave", Loc::kPrefsSavingAutoSaveBestMatch(), {36, 30, 488, 20});
  o_cvsSSHlp01 = Help(o_grpFiles, "cvsSSHlp01", Loc::kHelpAutoSaveBestMatch(), {536, 30, 18, 18});
  o_cbSSOverWrite = Check(o_grpFiles, "cbSSOverWrite", Loc::kPrefsSavingOverwriteSrtFiles(), {36, 52, 488, 20});
  o_cvsSSHlp02 = Help(o_grpFiles, "cvsSSHlp02", Loc::kHelpOverwriteOrBackup(), {536, 52, 18, 18});
  o_cbSSSaveWithLangCode =
    Check(o_grpFiles, "cbSSSaveWithLangCode", Loc::kPrefsSavingIncludeLangCodeInFilename(), {36, 74, 488, 20});
  o_cvsSSHlp03 = Help(o_grpFiles, "cvsSSHlp03", Loc::kHelpAlwaysIncludeLangCode(), {536, 74, 18, 18});

  o_grpLanguages = Group(page, "grpLanguages", Loc::kGenLanguages() + QLatin1Char(':'), {16, 106, 548, 70});
  // oAllOrFirst is indexed by the stored flag: 1 means the first available language and 0 means
  // all languages. The buttons are created top to bottom, so 1 comes before 0.
  oAllOrFirst[1] =
    Radio(o_grpLanguages, "rbSSAllOrFirst1", Loc::kPrefsSavingSaveFirstAvailLanguage(), {36, 128, 488, 20});
  oAllOrFirst[0] =
    Radio(o_grpLanguages, "rbSSAllOrFirst0", Loc::kPrefsSavingSaveAllAvailLanguages(), {36, 150, 488, 20});
  o_cvsSSHlp04 = Help(o_grpLanguages, "cvsSSHlp04", Loc::kHelpSaveFirstOrAll(), {536, 128, 18, 18});

  o_grpHI = Group(page, "grpHI", Loc::kPrefsSavingHearingImpaired() + QLatin1Char(':'), {16, 182, 548, 92});
  // Each oHI index is the stored hearing-impaired value: 1 saves only those, 2 does not save them,
  // and 0 has no preference. They are shown in the order 1, 2, 0.
  oHI[1] = Radio(o_grpHI, "rbSSHI1", Loc::kPrefsSavingHearingImpairedOnlySave(), {36, 204, 488, 20});
  oHI[2] = Radio(o_grpHI, "rbSSHI2", Loc::kPrefsSavingHearingImpairedDontSave(), {36, 226, 488, 20});
  oHI[0] = Radio(o_grpHI, "rbSSHI0", Loc::kPrefsSavingHearingImpairedSaveNoPreference(), {36, 248, 488, 20});
  // Each choice its own Tab stop, in the page's order from the top.
  RadioStops::Bind({oAllOrFirst[1], oAllOrFirst[0]});
  RadioStops::Bind({oHI[1], oHI[2], oHI[0]});

  o_cbSSAutoSave->setChecked(Globals::bGlbAutoSave);
  // This is called once by hand because the box is set before the connect. The radios' enabled
  // state must match the stored setting even though no toggle reaches the handler yet.
  cbSSAutoSave_Action();
  connect(o_cbSSAutoSave, &QCheckBox::toggled, this, &frmPreferences::cbSSAutoSave_Action);
  PrefsLayout::BindSwitch(o_cbSSOverWrite, Globals::bGlbOverWrite);
  PrefsLayout::BindSwitch(o_cbSSSaveWithLangCode, Globals::bGlbIncludeLangCode);

  // True checks the "first language" button (index 1) and false checks "all" (index 0). The
  // handlers are not connected yet, so this writes nothing.
  oAllOrFirst[Globals::bGlbLangPrioDownload ? 1 : 0]->setChecked(true);
  for (int index = 0; index < int(oAllOrFirst.size()); ++index) {
    connect(oAllOrFirst[size_t(index)], &QRadioButton::toggled, this, [index](bool on) {
      // Only the button that turns on writes. Picking "all" sends false for index 1 and true for
      // index 0, so the stored flag becomes false once.
      if (on)
        Globals::bGlbLangPrioDownload = index != 0;
    });
  }
  // Any other stored value selects none of the three.
  const qint64 hi = PanelReach::HearingImpaired(HostPanels());
  // For example, a stored 2 checks "don't save", while -1 or 3 leaves all three unchecked.
  if (hi >= 0 && hi < qint64(oHI.size()))
    oHI[size_t(hi)]->setChecked(true);
  for (int index = 0; index < int(oHI.size()); ++index) {
    connect(oHI[size_t(index)], &QRadioButton::toggled, this, [index](bool on) {
      // The button's own index, captured by value, becomes the stored value through the host's
      // panels.
      if (on)
        PanelReach::SetHearingImpaired(HostPanels(), index);
    });
  }
}

// While saving is manual the choices stay visible but cannot change; they
// keep their selection either way.
void frmPreferences::cbSSAutoSave_Action()
{
  // Besides enabling the radios, this is the box's only writer of the global, both at build time
  // and on each toggle.
  Globals::bGlbAutoSave = o_cbSSAutoSave->isChecked();
  // All five radios of both groups follow the box.
  for (QRadioButton *button : {oAllOrFirst[0], oAllOrFirst[1], oHI[0], oHI[1], oHI[2]})
    FocusMoves::SetEnabledInPlace(button, Globals::bGlbAutoSave);
}
