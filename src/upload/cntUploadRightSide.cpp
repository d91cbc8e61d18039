// The Upload page's right side: the refresh for the selected row (title
// lines, metadata text, cover and colours, which pane shows), the approval
// box, the status strip and the painting of the canvas behind it all.
#include "upload/cntUpload.h"

#include "upload/UploadDetailsRules.h"
#include "upload/UploadListModel.h"
#include "upload/cntUploadDetails.h"
#include "upload/cntUploadExists.h"

#include "controls/Canvas.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "controls/StatusStrip.h"
#include "helpers/HelperAnswer.h"
#include "services/DesktopOpen.h"
#include "state/Globals.h"
#include "title/TitleSidePaint.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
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

  m_cntDetails->SetColors();
  if (selected && UploadDetailsRules::ShowsExisting(m_rows->Row(row).iStatus))
    m_cntExists->UpdUploadDetails();
  else
    m_cntExists->hide();
  // The details pane's refresh also shows or hides the approval box.
  if (!FocusInImdbFields())
    m_cntDetails->UpdUploadDetails();
  m_cvsRightPanel->update();
  UpdStatusStrip();
}

bool cntUpload::FocusInImdbFields() const
{
  // The main window's focused control, also while another window is active.
  const QWidget *focused = window()->focusWidget();
  return focused
         && (focused == m_cntDetails->txtIMDb() || focused == m_cntDetails->txtIMDbSearch()
             || focused == m_cntDetails->lbxIMDbSearch());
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
  const StatusStrip::Style style = UploadListModel::StripStyle(m_rows->Row(row).iStatus);
  m_cvsStatus->setToolTip(StatusStrip::Paint(g, m_cvsStatus->size(), style, StatusStripText(), kStripLook));
}

QString cntUpload::StatusStripText() const
{
  // A state without a band shows no text.
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_rows->IsRow(row))
    return QString();
  const UploadListRow &r = m_rows->Row(row);
  return UploadListModel::StripStyle(r.iStatus).bBand ? r.sStatusText : QString();
}

void cntUpload::UpdStatusStrip()
{
  m_cvsStatus->update();
  QAccessibleEvent changed(m_cvsStatus, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

bool cntUpload::cvsStatus_MouseDown(const QPoint &)
{
  const std::shared_ptr<structUpload> item = SelectedItem();
  if (!item)
    return false;
  // Only an uploaded row's http or https address is opened.
  const int row = m_lbxFileDrop->ListIndex();
  if (item->iStatus == UploadListModel::kUploaded && m_rows->Row(row).iStatus == UploadListModel::kUploaded)
    DesktopOpen::OpenWebAddress(QUrl(item->sResultUrl));
  else
    ToggleApproved();
  return false;
}
