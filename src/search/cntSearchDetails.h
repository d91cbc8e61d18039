// The Search page's details pane: the eight rows of the subtitle selected in
// the result list (subtitle found, saved as, best match, language, hearing
// impaired, IMDb id, uploader rank, number of downloads) and the "Save
// Subtitle" button, which saves like Return in the list. The page's
// refresh fills it (ShowValues), shows or hides it and enables the button;
// the pane handles its links and tooltips.
//
//   m_cntDetails = new cntSearchDetails(cvsRightPanel);
//   m_cntDetails->SetArtState(this);
//   connect(m_cntDetails, &cntSearchDetails::SaveSubtitle, this, [this] { ShellLaunchGet(); });
#pragma once

#include "title/SubtitleDetailsPane.h"

class cntSearchDetails : public SubtitleDetailsPane
{
  Q_OBJECT

public:
  static constexpr int kDesignWidth = 534;
  static constexpr int kDesignHeight = 172;

  explicit cntSearchDetails(QWidget *parent = nullptr);

private:
  void CreateControls();
};
