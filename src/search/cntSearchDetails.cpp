// The Search page's details pane: the shared rows of a subtitle found at
// this pane's places, with the button on the last row.
#include "search/cntSearchDetails.h"

#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "i18n/Loc.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Every caption label, at x 6 and 150 wide, uses this lock set. The value labels at x 158 use
// kLeftTopRight, which adds the right edge.
constexpr int kLeftTop = EdgeLocks::Left | EdgeLocks::Top;
constexpr int kLeftTopRight = EdgeLocks::Left | EdgeLocks::Top | EdgeLocks::Right;

} // namespace

// Builds every row and the button once, hidden. ShowSelectedDetails shows the pane only while a
// listed result is selected, and HideMetaSide hides it again.
cntSearchDetails::cntSearchDetails(QWidget *parent) : SubtitleDetailsPane(parent)
{
  // This is the same 534 by 172 that the group box below gets at 0,0, so at design size the box
  // covers the whole pane.
  resize(kDesignWidth, kDesignHeight);
  hide();
  // A saved subtitle goes to the desktop's default for its type, even when
  // that is this program (which then takes it as a file opened with it).
  m_bSavedFileOnlyOtherApps = false;
  CreateControls();
  OpenSharedRows();
}

void cntSearchDetails::CreateControls()
{
  // The box is locked on all edges. Every other control is its child, so their rectangles are
  // measured from the box.
  m_gbSubDetails = Add(new QGroupBox(this), "gbSubDetails", {0, 0, 534, 172}, EdgeLocks::All);
  m_gbSubDetails->setFont(KxFonts::System());
  QWidget *gb = m_gbSubDetails;

  // Rows sit about 20 pixels apart, at y 6, 27, 46, 66, 86, 106, 126 and 146. Value labels start
  // with empty text, which ShowValues fills.
  m_lblDownLoads = Add(PlainLabel(gb, {}), "lblDownLoads", {158, 146, 240, 20}, kLeftTopRight);
  m_lblUploaderRank = Add(PlainLabel(gb, {}), "lblUploaderRank", {158, 126, 250, 20}, kLeftTopRight);
  m_lblHearingImpaired = Add(PlainLabel(gb, {}), "lblHearingImpaired", {158, 86, 370, 20}, kLeftTopRight);
  m_lblLanguage = Add(PlainLabel(gb, {}), "lblLanguage", {158, 66, 370, 20}, kLeftTopRight);
  m_lblSubtitleFoundTxt = Add(PlainLabel(gb, Loc::kGenSubtitleFound()), "lblSubtitleFoundTxt", {6, 6, 150, 20},
                              kLeftTop);
  m_lblLanguageTxt = Add(PlainLabel(gb, Loc::kGenLanguage()), "lblLanguageTxt", {6, 66, 150, 20}, kLeftTop);
  m_lblHearingImpairedTxt = Add(PlainLabel(gb, Loc::kGenHearingImpaired()), "lblHearingImpairedTxt",
                                {6, 86, 150, 20}, kLeftTop);
  m_lblImdbIdTxt = Add(PlainLabel(gb, Loc::kGenIMDbID()), "lblImdbIdTxt", {6, 106, 150, 20}, kLeftTop);
  m_lblUploaderRankTxt = Add(PlainLabel(gb, Loc::kGenUploaderRank()), "lblUploaderRankTxt", {6, 126, 150, 20},
                             kLeftTop);
  m_lblDownLoadsTxt = Add(PlainLabel(gb, Loc::kGenNumberOfDownloads()), "lblDownLoadsTxt", {6, 146, 150, 20},
                          kLeftTop);
  // Both halves of the saved-as row are link labels, and both start with empty text.
  m_lblSubtitleSavedAs = Add(LinkLabel(gb, {}), "lblSubtitleSavedAs", {158, 27, 370, 20}, kLeftTopRight);
  m_lblSubtitleSavedAsTxt = Add(LinkLabel(gb, {}), "lblSubtitleSavedAsTxt", {6, 27, 150, 20}, kLeftTop);
  // The button is locked to the right and bottom edges. At x 388 and 140 wide it ends at 528, the
  // same right edge as the 370-wide values at x 158.
  m_btnSaveSubtitle = Add(Button(gb, Loc::kGenSaveSubtitle()), "btnSaveSubtitle", {388, 146, 140, 20},
                          EdgeLocks::Right | EdgeLocks::Bottom);
  m_lblImdbId = Add(LinkLabel(gb, {}), "lblImdbId", {158, 107, 250, 20}, kLeftTopRight);
  m_lblSubtitleFound = Add(LinkLabel(gb, {}), "lblSubtitleFound", {158, 7, 370, 20}, kLeftTopRight);
  m_lblBestMatchTxt = Add(PlainLabel(gb, Loc::kGenBestMatch()), "lblBestMatchTxt", {6, 46, 150, 20}, kLeftTop);
  m_lblBestMatch = Add(PlainLabel(gb, {}), "lblBestMatch", {158, 46, 370, 20}, kLeftTopRight);
  // A value is read as its value; its row's caption describes it.
  const std::pair<QWidget *, QString> rows[] = {
    {m_lblSubtitleFound, Loc::kGenSubtitleFound()}, {m_lblSubtitleSavedAs, Loc::kGenSavedAs()},
    {m_lblBestMatch, Loc::kGenBestMatch()},         {m_lblLanguage, Loc::kGenLanguage()},
    {m_lblHearingImpaired, Loc::kGenHearingImpaired()}, {m_lblImdbId, Loc::kGenIMDbID()},
    {m_lblUploaderRank, Loc::kGenUploaderRank()},   {m_lblDownLoads, Loc::kGenNumberOfDownloads()}};
  // Each value label's accessible description is its row's caption; for example, m_lblLanguage
  // gets Loc::kGenLanguage(). The caption labels themselves get none.
  for (const auto &[value, caption] : rows)
    value->setAccessibleDescription(caption);
  m_btnSaveSubtitle->setAccessibleName(Loc::kGenSaveSubtitle());
}
