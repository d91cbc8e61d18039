// The details pane of the Download panel: the selected video and subtitle as
// nine rows of caption and value (video file, subtitle found, saved as, best
// match, language, hearing impaired, IMDb id, uploader rank, number of
// downloads) with the buttons "Save Subtitle" and "Play Video". The values,
// links and buttons are filled by the panel's refresh (DownloadRightSide);
// the pane itself handles the links, the tooltips and the buttons.
//
//   auto *details = new cntDownloadDetails(cvsRightPanel);
//   details->SetArtState(&artState);          // colours for SetColors
//   connect(details, &cntDownloadDetails::SaveSubtitle, panel, &cntDownload::ShellLaunchGet);
#pragma once

#include <QWidget>

class KxAutoSizeButton;
class KxLabel;
class QGroupBox;
class QLabel;
struct TitleArtState;

class cntDownloadDetails : public QWidget
{
  Q_OBJECT

public:
  static constexpr int kDesignWidth = 534;
  static constexpr int kDesignHeight = 192;

  explicit cntDownloadDetails(QWidget *parent = nullptr);

  // The panel state whose colours SetColors applies; none: black values and
  // dark grey captions.
  void SetArtState(const TitleArtState *state) { m_art = state; }

  // Captions take cArtTextColor4, values cArtTextColor1, row by row.
  void SetColors();

  QGroupBox *gbSubDetails() const { return m_gbSubDetails; }
  QLabel *lblDownLoads() const { return m_lblDownLoads; }
  QLabel *lblUploaderRank() const { return m_lblUploaderRank; }
  QLabel *lblHearingImpaired() const { return m_lblHearingImpaired; }
  QLabel *lblLanguage() const { return m_lblLanguage; }
  QLabel *lblBestMatch() const { return m_lblBestMatch; }
  QLabel *lblSubtitleFoundTxt() const { return m_lblSubtitleFoundTxt; }
  QLabel *lblBestMatchTxt() const { return m_lblBestMatchTxt; }
  QLabel *lblLanguageTxt() const { return m_lblLanguageTxt; }
  QLabel *lblHearingImpairedTxt() const { return m_lblHearingImpairedTxt; }
  QLabel *lblImdbIdTxt() const { return m_lblImdbIdTxt; }
  QLabel *lblUploaderRankTxt() const { return m_lblUploaderRankTxt; }
  QLabel *lblDownLoadsTxt() const { return m_lblDownLoadsTxt; }
  KxLabel *lblSubtitleSavedAs() const { return m_lblSubtitleSavedAs; }
  KxLabel *lblSubtitleSavedAsTxt() const { return m_lblSubtitleSavedAsTxt; }
  KxAutoSizeButton *btnSaveSubtitle() const { return m_btnSaveSubtitle; }
  KxAutoSizeButton *btnPlayVideo() const { return m_btnPlayVideo; }
  KxLabel *lblSubtitleFound() const { return m_lblSubtitleFound; }
  KxLabel *lblImdbId() const { return m_lblImdbId; }
  KxLabel *lblYourVideo() const { return m_lblYourVideo; }
  KxLabel *lblYourVideoTxt() const { return m_lblYourVideoTxt; }

signals:
  // "Save Subtitle" was clicked: the panel fetches the selected subtitle.
  void SaveSubtitle();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void CreateControls();
  void OpenControls();
  // Names the control, puts it at its place in the pane's design size and
  // locks it to those edges of its parent (EdgeLocks).
  template <class Control>
  Control *Add(Control *control, const char *name, const QRect &design, int edges);

  // A value label: its full text as the tooltip while it is cut short.
  static void ValueLabel_MouseEnter(KxLabel *label);
  // A caption label: the path of its file as the tooltip.
  static void CaptionLabel_MouseEnter(KxLabel *label);
  // A file link: reveal on a contextual click, else open.
  void FileLink_MouseDown(KxLabel *label, bool bringToFront);
  // The video opens with its player in front only when the user wants it.
  void lblYourVideo_MouseDown();
  // The saved subtitle always opens in front.
  void lblSubtitleSavedAs_MouseDown();
  void lblImdbId_MouseDown();
  void btnPlayVideo_Action();

  const TitleArtState *m_art = nullptr;
  // The kind of the last press on a link label, seen before the label acts.
  bool m_bContextualPress = false;

  QGroupBox *m_gbSubDetails = nullptr;
  QLabel *m_lblDownLoads = nullptr;
  QLabel *m_lblUploaderRank = nullptr;
  QLabel *m_lblHearingImpaired = nullptr;
  QLabel *m_lblLanguage = nullptr;
  QLabel *m_lblBestMatch = nullptr;
  QLabel *m_lblSubtitleFoundTxt = nullptr;
  QLabel *m_lblBestMatchTxt = nullptr;
  QLabel *m_lblLanguageTxt = nullptr;
  QLabel *m_lblHearingImpairedTxt = nullptr;
  QLabel *m_lblImdbIdTxt = nullptr;
  QLabel *m_lblUploaderRankTxt = nullptr;
  QLabel *m_lblDownLoadsTxt = nullptr;
  KxLabel *m_lblSubtitleSavedAs = nullptr;
  KxLabel *m_lblSubtitleSavedAsTxt = nullptr;
  KxAutoSizeButton *m_btnSaveSubtitle = nullptr;
  KxAutoSizeButton *m_btnPlayVideo = nullptr;
  KxLabel *m_lblSubtitleFound = nullptr;
  KxLabel *m_lblImdbId = nullptr;
  KxLabel *m_lblYourVideo = nullptr;
  KxLabel *m_lblYourVideoTxt = nullptr;
};
