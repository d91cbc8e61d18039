// The Upload details pane's refresh from the selected item, its reset and
// its colours.
#include "upload/cntUploadDetails.h"

#include "upload/UploadDetailsRules.h"
#include "upload/UploadListModel.h"
#include "upload/cntUpload.h"

#include "controls/Canvas.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "controls/MethodsExtends.h"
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

void cntUploadDetails::ClrUploadDetails()
{
  m_page.cbApprove()->setChecked(false);
  for (KxLabel *link : {m_lblSubtitle, m_lblVideo, m_lblIMDb}) {
    link->setKxText(Loc::kGenNotApplicableAbbreviation());
    SubtitleDetailsPane::SetLink(link, false);
  }
  m_lblSubtitleTxt->setKxToolTip(QString());
  m_cbHI->setChecked(false);
  m_btnSelectVideo->setText(Loc::kGenSelect() + QStringLiteral("..."));
  m_btnSelectVideo->setEnabled(false);
  bVideoAtt = false;
  m_lblVideoDuration->setText(Loc::kGenNotApplicableAbbreviation());
  m_lblVideoRes->setText(Loc::kGenNotApplicableAbbreviation());
  m_page.lblApproveTxt()->hide();
  m_page.cbApprove()->hide();
  hide();
  setEnabled(true);
}

void cntUploadDetails::UpdUploadDetails()
{
  ClrUploadDetails();
  m_page.lbxFileDrop()->viewport()->update();
  const int row = m_page.lbxFileDrop()->ListIndex();
  if (!m_page.Rows()->IsRow(row))
    return;
  const UploadDetailsRules::Layout layout = UploadDetailsRules::LayoutFor(m_page.Rows()->Row(row).iStatus);
  bVideoAtt = layout.bNeedsVideo;
  m_page.cbApprove()->setChecked(layout.bApproved);
  m_page.lblApproveTxt()->setVisible(layout.bApprovalShown);
  m_page.cbApprove()->setVisible(layout.bApprovalShown);
  setVisible(layout.bShown);
  setEnabled(layout.bEditable);

  const QString subtitle = m_page.Rows()->Row(row).sPath;
  m_lblSubtitle->setKxText(QFileInfo(subtitle).fileName());
  SubtitleDetailsPane::SetLink(m_lblSubtitle, true);
  m_lblSubtitle->kxFolderItemTag = subtitle;
  m_lblSubtitleTxt->setKxToolTip(QDir::toNativeSeparators(subtitle));
  FillValues(row);
  for (Canvas *mark : {m_cvsAttLang, m_cvsAttVideo, m_cvsAttIMDb})
    mark->update();
}

// The item's values; the change handlers stand still meanwhile, so nothing
// is written back, and nothing of the item shown before reaches this one.
void cntUploadDetails::FillValues(int row)
{
  const std::shared_ptr<structUpload> item = m_page.Rows()->Row(row).oItem;
  if (!item)
    return;
  const QScopedValueRollback<bool> filling(m_bFilling, true);
  // An item without a known language shows none chosen.
  m_popLang->setCurrentIndex(-1);
  if (!item->sSubLang.isEmpty())
    MethodsExtends::popSelectByRowTag(m_popLang, item->sSubLang);
  m_cbHI->setChecked(item->bHI);
  m_txtComment->setText(item->sUserComment);

  m_lblVideo->kxFolderItemTag = item->fiMovieFilename;
  if (!item->fiMovieFilename.isEmpty()) {
    m_lblVideo->setKxText(QFileInfo(item->fiMovieFilename).fileName());
    SubtitleDetailsPane::SetLink(m_lblVideo, true);
    m_lblVideoTxt->setKxToolTip(QDir::toNativeSeparators(item->fiMovieFilename));
    m_btnSelectVideo->setEnabled(true);
    m_btnSelectVideo->setText(Loc::kGenChange() + QStringLiteral("..."));
  } else {
    const bool needsVideo = item->iStatus == UploadListModel::kNeedsVideo;
    m_lblVideo->setKxText(needsVideo ? Loc::kUpldSelectVideoForSubtitle() : QString());
    m_lblVideoTxt->setKxToolTip(QString());
    m_btnSelectVideo->setEnabled(needsVideo);
  }

  sImdbOriginal = item->sImdbOriginal;
  m_txtIMDb->setText(item->sImdb);
  const bool imdbEditable = item->iStatus == UploadListModel::kWaiting;
  m_txtIMDb->setEnabled(imdbEditable);
  m_txtIMDbSearch->setEnabled(imdbEditable);
  m_lblVideoDuration->setText(UploadDetailsRules::DurationText(item->iMovieTimeMs));
  m_lblVideoRes->setText(UploadDetailsRules::ResolutionText(item->iMovieWidth, item->iMovieHeight));
  ShowEditable(isEnabled(), *item);
  ShowImdb(*item);
}

void cntUploadDetails::ShowEditable(bool editable, const structUpload &item)
{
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
    m_lblVideo->resize(group.width() - m_lblVideo->x() - 12 - m_btnSelectVideo->width(), m_lblVideo->height());
    update();
    return;
  }
  const int right = m_gbSubtitle->width() - 5;
  const auto put = [right](QLabel *value, const QWidget *at, const QWidget *caption, const QString &text) {
    value->setGeometry(at->x(), caption->y(), right - at->x(), value->height());
    value->setText(text);
  };
  QString language = m_lblSubLanguage->text();
  for (const std::shared_ptr<structLanguages> &lang : std::as_const(Globals::oGlbSupportedLangs)) {
    if (lang->sLang639_2.compare(item.sSubLang, Qt::CaseInsensitive) == 0) {
      language = lang->sLangName;
      break;
    }
  }
  put(m_lblSubLanguage, m_popLang, m_lblSubLanguageTxt, language);
  put(m_lblHi, m_txtComment, m_lblHiTxt, item.bHI ? QStringLiteral("Yes") : QStringLiteral("No"));
  put(m_lblComment, m_txtComment, m_lblCommentTxt,
      item.sUserComment.isEmpty() ? Loc::kGenNotApplicableAbbreviation() : item.sUserComment);
  m_lblVideo->resize(m_lblSubtitle->width(), m_lblVideo->height());
  update();
}

void cntUploadDetails::ShowImdb(const structUpload &item)
{
  const bool editable = m_txtIMDb->isEnabled() && isEnabled();
  m_txtIMDb->setVisible(editable);
  m_lblIMDbSearchTxt->setVisible(editable);
  m_txtIMDbSearch->setVisible(editable);
  m_lblIMDb->setVisible(!editable);
  if (editable)
    return;
  ShowSuggestionList(false);
  m_lblIMDb->setGeometry(m_txtIMDb->x(), m_lblIMDbTxt->y(), m_txtIMDb->width(), m_lblIMDb->height());
  const bool known = !item.sImdb.isEmpty();
  m_lblIMDb->setKxText(known ? item.sImdb : Loc::kGenNotApplicableAbbreviation());
  SubtitleDetailsPane::SetLink(m_lblIMDb, known);
}

void cntUploadDetails::SetColors()
{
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
