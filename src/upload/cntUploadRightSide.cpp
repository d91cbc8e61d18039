// The Upload page's right side: the refresh for the selected row (title
// lines, metadata text, cover and colours, which pane shows), the approval
// box, the status strip and the painting of the canvas behind it all.
#include "upload/cntUpload.h"

#include "upload/UploadListModel.h"

#include "controls/Canvas.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "controls/StatusStrip.h"
#include "helpers/HelperAnswer.h"
#include "services/DesktopOpen.h"
#include "state/Globals.h"
#include "title/TitleSidePaint.h"

#include <QCheckBox>
#include <QUrl>

namespace {
// The band and its text show through a little.
constexpr StatusStrip::Look kStripLook{0.85, 4};
} // namespace

std::shared_ptr<structUpload> cntUpload::SelectedItem() const
{
  const int row = m_lbxFileDrop->ListIndex();
  return m_rows->IsRow(row) ? m_rows->Row(row).oItem : nullptr;
}

QString cntUpload::SelectedImdbId() const
{
  const int row = m_lbxFileDrop->ListIndex();
  return m_rows->IsRow(row) ? dicIMDbIndex.value(m_rows->Row(row).sPath) : QString();
}

void cntUpload::UpdMetaData()
{
  m_metaSide->ForgetPoster();
  const int row = m_lbxFileDrop->ListIndex();
  const bool selected = m_rows->IsRow(row);
  if (selected)
    m_metaSide->ResetColors();
  const QString id = SelectedImdbId();
  const std::shared_ptr<structMetaData> meta =
    !id.isEmpty() && HelperAnswer::LeadingNumber(id) != 0 ? Globals::dicGlbMetaData.value(id) : nullptr;
  if (meta)
    m_metaSide->Show(*meta);
  else
    m_metaSide->ShowNoTitle();
  m_lblApproveTxt->setKxTextColor(cArtTextColor1);

  const qint64 status = selected ? m_rows->Row(row).iStatus : -1;
  const bool exists = status == UploadListModel::kUploaded || status == UploadListModel::kExistsTried
                      || status == UploadListModel::kExists;
  m_cntExists->setVisible(selected && exists);
  m_cntDetails->setVisible(selected && !exists && status != UploadListModel::kQueued);
  UpdApprovalControls();
  m_cvsRightPanel->update();
  m_cvsStatus->update();
}

// The approval box and its caption show for an item waiting for approval or
// approved, checked when approved. Set silently: only a click acts.
void cntUpload::UpdApprovalControls()
{
  const std::shared_ptr<structUpload> item = SelectedItem();
  const qint64 status = item ? item->iStatus : -1;
  const bool show = status == UploadListModel::kWaitingImdb || status == UploadListModel::kWaiting
                    || status == UploadListModel::kApproved;
  m_cbApprove->setChecked(show && status == UploadListModel::kApproved);
  m_cbApprove->setVisible(show);
  m_lblApproveTxt->setVisible(show);
}

void cntUpload::cbApprove_Action()
{
  ToggleApproved();
  m_cbApprove->setFocus();
}

bool cntUpload::lblApproveTxt_MouseDown()
{
  ToggleApproved();
  return false;
}

void cntUpload::cvsRightPanel_Paint(QPainter &g)
{
  TitleSidePaint::PaintRightPanel(g, m_cvsRightPanel->size(), *this, std::nullopt);
}

void cntUpload::cvsStatus_Paint(QPainter &g)
{
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_rows->IsRow(row)) {
    m_cvsStatus->setEnabled(false);
    return;
  }
  m_cvsStatus->setEnabled(true);
  const UploadListRow &r = m_rows->Row(row);
  const StatusStrip::Style style = UploadListModel::StripStyle(r.iStatus);
  m_cvsStatus->setToolTip(
    StatusStrip::Paint(g, m_cvsStatus->size(), style, style.bBand ? r.sStatusText : QString(), kStripLook));
}

bool cntUpload::cvsStatus_MouseDown(const QPoint &)
{
  const std::shared_ptr<structUpload> item = SelectedItem();
  if (!item)
    return false;
  // Only an http or https address is opened.
  if (item->iStatus == UploadListModel::kUploaded)
    DesktopOpen::OpenWebAddress(QUrl(item->sResultUrl));
  else
    ToggleApproved();
  return false;
}
