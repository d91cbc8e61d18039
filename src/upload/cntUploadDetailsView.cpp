// The Upload details pane's refresh from the selected item, its reset and
// its colours.
#include "upload/cntUploadDetails.h"

#include "controls/FocusMoves.h"
#include "upload/UploadDetailsRules.h"
#include "upload/UploadListModel.h"
#include "upload/cntUpload.h"

#include "controls/Canvas.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"
#include "state/Globals.h"
#include "state/records/structLanguages.h"
#include "state/records/structUpload.h"
#include "title/SubtitleDetailsPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QScopedValueRollback>

// Empties and hides the pane: the approval box is unticked and hidden, the link labels and video
// values go back to the not-applicable text, and the video button reads Select but is disabled.
// The pane is then enabled in place while hidden.
void cntUploadDetails::ClrUploadDetails()
{
  m_page.cbApprove()->setChecked(false);
  ResetValues();
  m_cbHI->setChecked(false);
  SetVideoButton(false, Loc::kGenSelect());
  m_page.lblApproveTxt()->hide();
  m_page.cbApprove()->hide();
  hide();
  FocusMoves::SetEnabledInPlace(this, true);
}

// Touches only values, never visibility or enabled state, so UpdUploadDetails can call it on a
// pane that stays shown without moving the keyboard focus.
void cntUploadDetails::ResetValues()
{
  for (KxLabel *link : {m_lblSubtitle, m_lblVideo, m_lblIMDb}) {
    link->setKxText(Loc::kGenNotApplicableAbbreviation());
    SubtitleDetailsPane::SetLink(link, false);
  }
  m_lblSubtitleTxt->setKxToolTip(QString());
  bVideoAtt = false;
  m_lblVideoDuration->setText(Loc::kGenNotApplicableAbbreviation());
  m_lblVideoRes->setText(Loc::kGenNotApplicableAbbreviation());
}

// The pane, the approval box and every editor keep their visibility and
// enabled state unless the item's state changes them: hiding or disabling
// a control that holds the keyboard focus would move the focus away from
// the user's typing at every answer, tick and arrival of metadata. A pane
// that shows stays shown and takes the new values in place.
void cntUploadDetails::UpdUploadDetails()
{
  // The file list repaints on every refresh, also when the refresh ends by clearing the pane.
  m_page.lbxFileDrop()->viewport()->update();
  const int row = m_page.lbxFileDrop()->ListIndex();
  if (!m_page.Rows()->IsRow(row)) {
    ClrUploadDetails();
    return;
  }
  // The row's status alone chooses the layout: whether the pane shows, whether the approval box
  // shows and is ticked, and whether the editors take input.
  const UploadDetailsRules::Layout layout = UploadDetailsRules::LayoutFor(m_page.Rows()->Row(row).iStatus);
  // A layout that is not shown clears the pane, but the code below still runs, so the subtitle
  // link and the item's values are written into the hidden pane all the same.
  if (!layout.bShown) {
    ClrUploadDetails();
  } else {
    ResetValues();
    m_page.cbApprove()->setChecked(layout.bApproved);
    m_page.lblApproveTxt()->setVisible(layout.bApprovalShown);
    m_page.cbApprove()->setVisible(layout.bApprovalShown);
    setVisible(true);
    FocusMoves::SetEnabledInPlace(this, layout.bEditable);
  }
  // This is set after both branches because ResetValues, which each branch runs, sets it false.
  bVideoAtt = layout.bNeedsVideo;

  const QString subtitle = m_page.Rows()->Row(row).sPath;
  m_lblSubtitle->setKxText(QFileInfo(subtitle).fileName());
  SubtitleDetailsPane::SetLink(m_lblSubtitle, true);
  m_lblSubtitle->kxFolderItemTag = subtitle;
  m_lblSubtitleTxt->setKxToolTip(QDir::toNativeSeparators(subtitle));
  // FillValues fails only for a row that has no item yet; the video button then stays disabled
  // with Select.
  if (!FillValues(row))
    SetVideoButton(false, Loc::kGenSelect());
  // The three marks repaint once the values they sit beside are in place.
  for (Canvas *mark : {m_cvsAttLang, m_cvsAttVideo, m_cvsAttIMDb})
    mark->update();
}

void cntUploadDetails::SetVideoButton(bool enabled, const QString &caption)
{
  // The caption gets three dots added, so the button reads the localised Select or Change followed
  // by "...".
  m_btnSelectVideo->setText(caption + QStringLiteral("..."));
  FocusMoves::SetEnabledInPlace(m_btnSelectVideo, enabled);
}

void cntUploadDetails::SetFieldText(QLineEdit *field, const QString &text)
{
  // Setting a field's own text again would move its caret to the end and
  // drop its undo history.
  if (field->text() != text)
    field->setText(text);
}

// The item's values; the change handlers stand still meanwhile, so nothing
// is written back, and nothing of the item shown before reaches this one.
bool cntUploadDetails::FillValues(int row)
{
  const std::shared_ptr<structUpload> item = m_page.Rows()->Row(row).oItem;
  if (!item)
    return false;
  // While this is set, popLang_Change and txtComment_TextChange return early, and so does
  // txtIMDb_TextChange. The rollback restores the flag on either return.
  const QScopedValueRollback<bool> filling(m_bFilling, true);
  // An item without a known language shows none chosen.
  const int language =
    item->sSubLang.isEmpty() ? -1 : m_popLang->findData(item->sSubLang, Qt::UserRole, Qt::MatchFixedString);
  if (m_popLang->currentIndex() != language)
    m_popLang->setCurrentIndex(language);
  m_cbHI->setChecked(item->bHI);
  SetFieldText(m_txtComment, item->sUserComment);

  m_lblVideo->kxFolderItemTag = item->fiMovieFilename;
  if (!item->fiMovieFilename.isEmpty()) {
    m_lblVideo->setKxText(QFileInfo(item->fiMovieFilename).fileName());
    SubtitleDetailsPane::SetLink(m_lblVideo, true);
    m_lblVideoTxt->setKxToolTip(QDir::toNativeSeparators(item->fiMovieFilename));
    SetVideoButton(true, Loc::kGenChange());
  } else {
    // A row without a video gets the prompt and an enabled Select button only in the needs-video
    // state. Every other status shows an empty name and a disabled button.
    const bool needsVideo = item->iStatus == UploadListModel::kNeedsVideo;
    m_lblVideo->setKxText(needsVideo ? Loc::kUpldSelectVideoForSubtitle() : QString());
    m_lblVideoTxt->setKxToolTip(QString());
    SetVideoButton(needsVideo, Loc::kGenSelect());
  }

  // The first-reported id is kept here so that txtIMDb_TextChange can put it back when the user
  // empties the field.
  sImdbOriginal = item->sImdbOriginal;
  SetFieldText(m_txtIMDb, item->sImdb);
  // The IMDb id and the title search take input only while the row is waiting.
  const bool imdbEditable = item->iStatus == UploadListModel::kWaiting;
  FocusMoves::SetEnabledInPlace(m_txtIMDb, imdbEditable);
  FocusMoves::SetEnabledInPlace(m_txtIMDbSearch, imdbEditable);
  m_lblVideoDuration->setText(UploadDetailsRules::DurationText(item->iMovieTimeMs));
  m_lblVideoRes->setText(UploadDetailsRules::ResolutionText(item->iMovieWidth, item->iMovieHeight));
  // The pane's own enabled state, just set from the layout, decides whether editors or plain
  // labels show.
  ShowEditable(isEnabled(), *item);
  ShowImdb(*item);
  return true;
}

void cntUploadDetails::ShowEditable(bool editable, const structUpload &item)
{
  // Each editor and its read-only label are shown in turn, never both at once.
  m_popLang->setVisible(editable);
  m_cbHI->setVisible(editable);
  m_txtComment->setVisible(editable);
  m_btnSelectVideo->setVisible(editable);
  m_lblSubLanguage->setVisible(!editable);
  m_lblHi->setVisible(!editable);
  m_lblComment->setVisible(!editable);
  if (editable) {
    // The video's name ends 12 points before the button.
    const QRect group = m_gbVideo->geometry();
    // For instance, a group 534 wide, a label at x 100 and a button 90 wide give 534 - 100 - 12 -
    // 90 = 332.
    m_lblVideo->resize(group.width() - m_lblVideo->x() - 12 - m_btnSelectVideo->width(), m_lblVideo->height());
    update();
    return;
  }
  // In read-only mode, each value label runs from its editor's left edge to 5 points inside the
  // group's right edge, on its caption's line.
  const int right = m_gbSubtitle->width() - 5;
  const auto put = [right](QLabel *value, const QWidget *at, const QWidget *caption, const QString &text) {
    value->setGeometry(at->x(), caption->y(), right - at->x(), value->height());
    value->setText(text);
  };
  // When no supported language matches the item's code, the label keeps the text it had before.
  QString language = m_lblSubLanguage->text();
  for (const std::shared_ptr<structLanguages> &lang : std::as_const(Globals::oGlbSupportedLangs)) {
    if (lang->sLang639_2.compare(item.sSubLang, Qt::CaseInsensitive) == 0) {
      language = lang->sLangName;
      break;
    }
  }
  put(m_lblSubLanguage, m_popLang, m_lblSubLanguageTxt, language);
  // Both the HI value and the comment line up with the comment field's left edge.
  put(m_lblHi, m_txtComment, m_lblHiTxt, item.bHI ? QStringLiteral("Yes") : QStringLiteral("No"));
  put(m_lblComment, m_txtComment, m_lblCommentTxt,
      item.sUserComment.isEmpty() ? Loc::kGenNotApplicableAbbreviation() : item.sUserComment);
  // In read-only mode, the video name is as wide as the subtitle link above it.
  m_lblVideo->resize(m_lblSubtitle->width(), m_lblVideo->height());
  update();
}

void cntUploadDetails::ShowImdb(const structUpload &item)
{
  // The id field takes input only when both it and the pane are enabled; otherwise a link label
  // takes its place.
  const bool editable = m_txtIMDb->isEnabled() && isEnabled();
  m_txtIMDb->setVisible(editable);
  m_lblIMDbSearchTxt->setVisible(editable);
  m_txtIMDbSearch->setVisible(editable);
  m_lblIMDb->setVisible(!editable);
  if (editable)
    return;
  // A read-only id field has no search, so the suggestion list is hidden with it.
  ShowSuggestionList(false);
  m_lblIMDb->setGeometry(m_txtIMDb->x(), m_lblIMDbTxt->y(), m_txtIMDb->width(), m_lblIMDb->height());
  // Only a known id becomes a link; lblIMDb_MouseDown ignores the not-applicable text.
  const bool known = !item.sImdb.isEmpty();
  m_lblIMDb->setKxText(known ? item.sImdb : Loc::kGenNotApplicableAbbreviation());
  SubtitleDetailsPane::SetLink(m_lblIMDb, known);
}

void cntUploadDetails::SetColors()
{
  // Captions take the page's fourth art colour, and values its first, for both kinds of label.
  const QColor caption = m_page.cArtTextColor4;
  const QColor value = m_page.cArtTextColor1;
  for (KxLabel *label : {m_lblSubtitleTxt, m_lblVideoTxt})
    label->setKxTextColor(caption);
  for (KxLabel *label : {m_lblSubtitle, m_lblVideo, m_lblIMDb})
    label->setKxTextColor(value);
  for (QLabel *label : {m_lblSubLanguageTxt, m_lblHiTxt, m_lblCommentTxt, m_lblIMDbTxt, m_lblIMDbSearchTxt,
                        m_lblVideoDurationTxt, m_lblVideoResTxt})
    SubtitleDetailsPane::SetTextColor(label, caption);
  for (QLabel *label : {m_lblSubLanguage, m_lblHi, m_lblComment, m_lblVideoDuration, m_lblVideoRes})
    SubtitleDetailsPane::SetTextColor(label, value);
}
