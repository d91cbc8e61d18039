// The Download panel's details pane: the shared rows of a subtitle found
// under the row of the video, and the "Play Video" button.
#include "title/cntDownloadDetails.h"

#include "state/Globals.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "services/DesktopOpen.h"
#include "i18n/Loc.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Edge-lock masks passed to Add: captions take kLeftTop, value labels kLeftTopRight, the two
// buttons kRightBottom and the group box kAll.
constexpr int kLeftTop = EdgeLocks::Left | EdgeLocks::Top;
constexpr int kLeftTopRight = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right;
constexpr int kRightBottom = EdgeLocks::Right | EdgeLocks::Bottom;
constexpr int kAll = EdgeLocks::All;

} // namespace

cntDownloadDetails::cntDownloadDetails(QWidget *parent) : SubtitleDetailsPane(parent)
{
  // The pane takes its design size before any control is added, since every rectangle passed to
  // Add lies within 534 by 192.
  resize(kDesignWidth, kDesignHeight);
  // CreateControls must come first, because OpenControls dereferences m_lblYourVideo,
  // m_lblYourVideoTxt and m_btnPlayVideo, which are null until it sets them.
  CreateControls();
  OpenControls();
}

void cntDownloadDetails::CreateControls()
{
  // The group box covers the whole design area and is the parent of every other control, so the
  // rows below are placed in its coordinates.
  m_gbSubDetails = Add(new QGroupBox(this), "gbSubDetails", {0, 0, 534, 192}, kAll);
  m_gbSubDetails->setFont(KxFonts::System());
  m_gbSubDetails->setFlat(false);
  QWidget *gb = m_gbSubDetails;

  // Values start at x 158, to the right of the 150-wide captions at x 6; rows run 20 pixels apart,
  // from the video at y 7 down to the downloads at y 166.
  m_lblDownLoads = Add(PlainLabel(gb, {}), "lblDownLoads", {158, 166, 240, 20}, kLeftTopRight);
  m_lblUploaderRank = Add(PlainLabel(gb, {}), "lblUploaderRank", {158, 146, 250, 20}, kLeftTopRight);
  m_lblHearingImpaired = Add(PlainLabel(gb, {}), "lblHearingImpaired", {158, 106, 370, 20}, kLeftTopRight);
  m_lblLanguage = Add(PlainLabel(gb, {}), "lblLanguage", {158, 86, 370, 20}, kLeftTopRight);
  m_lblBestMatch = Add(PlainLabel(gb, {}), "lblBestMatch", {158, 66, 370, 20}, kLeftTopRight);
  m_lblSubtitleFoundTxt = Add(PlainLabel(gb, Loc::kGenSubtitleFound()), "lblSubtitleFoundTxt",
                              {6, 26, 150, 20}, kLeftTop);
  m_lblBestMatchTxt = Add(PlainLabel(gb, Loc::kGenBestMatch()), "lblBestMatchTxt", {6, 66, 150, 20}, kLeftTop);
  m_lblLanguageTxt = Add(PlainLabel(gb, Loc::kGenLanguage()), "lblLanguageTxt", {6, 86, 150, 20}, kLeftTop);
  m_lblHearingImpairedTxt = Add(PlainLabel(gb, Loc::kGenHearingImpaired()), "lblHearingImpairedTxt",
                                {6, 106, 150, 20}, kLeftTop);
  m_lblImdbIdTxt = Add(PlainLabel(gb, Loc::kGenIMDbID()), "lblImdbIdTxt", {6, 126, 150, 20}, kLeftTop);
  m_lblUploaderRankTxt = Add(PlainLabel(gb, Loc::kGenUploaderRank()), "lblUploaderRankTxt",
                             {6, 146, 150, 20}, kLeftTop);
  m_lblDownLoadsTxt = Add(PlainLabel(gb, Loc::kGenNumberOfDownloads()), "lblDownLoadsTxt",
                          {6, 166, 150, 20}, kLeftTop);
  m_lblSubtitleSavedAs = Add(LinkLabel(gb, {}), "lblSubtitleSavedAs", {158, 47, 370, 20}, kLeftTopRight);
  m_lblSubtitleSavedAsTxt = Add(LinkLabel(gb, {}), "lblSubtitleSavedAsTxt", {6, 47, 150, 20}, kLeftTop);
  // Save and Play are stacked at x 388, near the bottom right of the group box.
  m_btnSaveSubtitle = Add(Button(gb, Loc::kGenSaveSubtitle()), "btnSaveSubtitle", {388, 166, 140, 20},
                          kRightBottom);
  m_btnPlayVideo = Add(Button(gb, Loc::kGenPlayVideo()), "btnPlayVideo", {388, 144, 140, 20}, kRightBottom);
  // With NoFocus, a click on Play Video does not take the keyboard focus.
  m_btnPlayVideo->setFocusPolicy(Qt::NoFocus);
  m_lblSubtitleFound = Add(LinkLabel(gb, {}), "lblSubtitleFound", {158, 27, 370, 20}, kLeftTopRight);
  m_lblImdbId = Add(LinkLabel(gb, {}), "lblImdbId", {158, 127, 224, 20}, kLeftTopRight);
  m_lblYourVideo = Add(LinkLabel(gb, {}), "lblYourVideo", {158, 7, 370, 20}, kLeftTopRight);
  m_lblYourVideoTxt = Add(LinkLabel(gb, Loc::kGenVideoFile()), "lblYourVideoTxt", {6, 7, 150, 20}, kLeftTop);
}

// What each label sets up on itself once it exists: the colon of the
// captions, and the ellipsis and click-on-text of the value labels.
void cntDownloadDetails::OpenControls()
{
  OpenSharedRows();
  // Appends to the caption text set in CreateControls, so OpenControls must run only once or a
  // second colon appears.
  m_lblYourVideoTxt->setKxText(m_lblYourVideoTxt->kxText() + QLatin1Char(':'));
  m_lblYourVideo->setKxEllipsis(true);
  m_lblYourVideo->setKxMouseDownOnText(true);
  connect(m_btnPlayVideo, &QPushButton::clicked, this, &cntDownloadDetails::btnPlayVideo_Action);
  connect(m_lblYourVideo, &KxLabel::MouseDown, this, &cntDownloadDetails::lblYourVideo_MouseDown);
  // The lambdas hand each label to the shared hover handlers, which take the label as their
  // argument.
  connect(m_lblYourVideo, &KxLabel::MouseEnter, this, [this] { ValueLabel_MouseEnter(m_lblYourVideo); });
  connect(m_lblYourVideoTxt, &KxLabel::MouseEnter, this, [this] { CaptionLabel_MouseEnter(m_lblYourVideoTxt); });
  // The pane also sees the video label's events through its event filter.
  m_lblYourVideo->installEventFilter(this);
  // ExposeLink is given the same action as a mouse press on the label.
  ExposeLink(m_lblYourVideo, [this] { lblYourVideo_MouseDown(); });
}

void cntDownloadDetails::SetColors()
{
  // The video row is coloured first, then the base class colours the shared rows.
  m_lblYourVideoTxt->setKxTextColor(CaptionColor());
  m_lblYourVideo->setKxTextColor(ValueColor());
  SubtitleDetailsPane::SetColors();
}

void cntDownloadDetails::lblYourVideo_MouseDown()
{
  // The label carries the file to open, and the global flag decides whether the player comes to
  // the front.
  FileLink_MouseDown(m_lblYourVideo, Globals::bGlbPlayerForeground);
}

void cntDownloadDetails::btnPlayVideo_Action()
{
  // The path comes from the video label's kxFolderItemTag, so the button and the link open the
  // same file; the button has no file of its own.
  DesktopOpen::OpenWithDefaultApp(m_lblYourVideo->kxFolderItemTag, Globals::bGlbPlayerForeground);
}
