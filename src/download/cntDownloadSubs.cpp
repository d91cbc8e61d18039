// The Download page's list of subtitles found: filling it for the selected
// video, its painting (sync-group dots and marks), keys, tips and context
// menu, and the hand-over of saved subtitles to the Sync page.
#include "download/cntDownload.h"

#include "state/Globals.h"
#include "controls/ListBox.h"
#include "controls/ListScroll.h"
#include "download/DownloadQueueModel.h"
#include "found/SubsFoundList.h"
#include "found/SubsFoundModel.h"
#include "i18n/Loc.h"
#include "util/MethodsTools.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>

std::shared_ptr<structSubList> cntDownload::Candidate(qint64 id) const
{
  // A linear search by id gives nullptr when no candidate has it.
  for (qsizetype i = 0; i < oSubList.size(); ++i) {
    if (oSubList.at(i)->iId == id)
      return oSubList.at(i);
  }
  return nullptr;
}

// ---- Filling ------------------------------------------------------------------

void cntDownload::UpdSubsFound(const QVariant &keepSelection)
{
  // Only a valid true value keeps the old selection and scroll; otherwise they start at 0.
  const bool keep = keepSelection.isValid() && keepSelection.toBool();
  const int keptIndex = keep ? m_lbxSubsFound->ListIndex() : 0;
  const int keptScroll = keep ? m_lbxSubsFound->ScrollPosition() : 0;
  const int video = m_lbxFileDrop->ListIndex();
  // The list is emptied unless the selected video's status is kFound, and only when it has rows,
  // which spares a heading update.
  if (!m_queue->IsRow(video) || m_queue->Row(video).iStatus != DownloadQueueModel::kFound) {
    if (m_subsFound->Count() > 0) {
      m_subsFound->Clear();
      UpdLbxHeaders();
    }
    return;
  }
  // The list shows the candidates whose sShellId is the selected row's sRunId.
  const QString runId = m_queue->Row(video).sRunId;
  if (!keep)
    oSyncGroups.Reset();
  QList<SubsFoundRow> rows;
  for (qsizetype i = 0; i < oSubList.size(); ++i) {
    if (oSubList.at(i)->sShellId == runId)
      rows << SubsFoundModel::RowOf(*oSubList.at(i));
  }
  m_subsFound->SetRows(rows);
  UpdLbxHeaders();
  // The method stops when there are no rows or the list already has a selection.
  if (m_subsFound->Count() == 0 || m_lbxSubsFound->ListIndex() >= 0)
    return;
  if (keep) {
    ListScroll::RestoreSelection(m_lbxSubsFound, keptIndex, keptScroll);
    // A row selected again refreshes the right side through its change
    // event; without one the side must not keep the row selected before.
    if (m_lbxSubsFound->ListIndex() < 0)
      UpdMetaData();
  } else {
    // A fresh fill selects the first candidate.
    m_lbxSubsFound->SetListIndex(0);
  }
}

// ---- Set-up and painting ---------------------------------------------------------

void cntDownload::lbxSubsFound_Open()
{
  SubsFoundList::Open(m_lbxSubsFound, m_subsFound);
  // Control+S reaches lbxSubsFound_KeyDown for the Sync hand-over.
  m_lbxSubsFound->ClaimControlKeys({Qt::Key_S});
  UpdLbxHeaders();
}

void cntDownload::lbxSubsFound_CellBackgroundPaint(QPainter &g, int row, int, const QRect &cell)
{
  SubsFoundList::PaintBackground(g, row, cell);
}

void cntDownload::lbxSubsFound_CellTextPaint(QPainter &g, int row, int column, const QRect &cell)
{
  SubsFoundList::PaintText(g, m_subsFound, oSyncGroups, row, column, cell);
}

// ---- Selection, keys, clicks ------------------------------------------------------

void cntDownload::lbxSubsFound_Change()
{
  const int row = m_lbxSubsFound->ListIndex();
  // An open preview follows the selection and closes when no row is selected.
  if (IsPreviewOpen() && row >= 0)
    ShowSubsPreview(row);
  else if (IsPreviewOpen())
    ClosePreview();
  UpdMetaData();
}

void cntDownload::lbxSubsFound_DoubleClick(const QPoint &)
{
  ClosePreview();
  ShellLaunchGet();
}

bool cntDownload::lbxSubsFound_KeyDown(QKeyEvent *key)
{
  const Qt::KeyboardModifiers mods = key->modifiers();
  switch (key->key()) {
  case Qt::Key_Enter:
  case Qt::Key_Return:
    ClosePreview();
    ShellLaunchGet();
    return true;
  case Qt::Key_Escape:
    ClosePreview();
    return true;
  case Qt::Key_Space:
    // Space toggles the preview, and counts as handled even with no row selected.
    if (IsPreviewOpen())
      ClosePreview();
    else if (m_lbxSubsFound->ListIndex() >= 0)
      ShowSubsPreview(m_lbxSubsFound->ListIndex());
    return true;
  case Qt::Key_S:
    if (!(mods & Qt::ControlModifier))
      return false;
    // Shift hands over every listed subtitle (-1); otherwise only the selected one goes.
    OpenInSync((mods & Qt::ShiftModifier) ? -1 : m_lbxSubsFound->ListIndex());
    return true;
  default:
    return false;
  }
}

void cntDownload::lbxSubsFound_MouseMove(const QPoint &pos)
{
  SubsFoundList::MouseMove(m_lbxSubsFound, m_subsFound, pos);
}

void cntDownload::lbxSubsFound_MouseExit()
{
  SubsFoundList::MouseExit();
}

bool cntDownload::lbxSubsFound_MouseDown(QMouseEvent *event)
{
  // Only menu presses are handled; other presses go to the list.
  if (!ListBox::IsMenuPress(event))
    return false;
  ClosePreview();
  const QPoint pos = event->position().toPoint();
  const int row = m_lbxSubsFound->RowFromXY(pos);
  // A press outside the rows or columns opens no menu.
  if (row < 0 || m_lbxSubsFound->ColumnFromXY(pos) < 0)
    return false;
  m_lbxSubsFound->SetListIndex(row);
  ExecSubsMenu(row, event->globalPosition().toPoint());
  return true;
}

void cntDownload::ExecSubsMenu(int row, const QPoint &globalPos)
{
  const std::shared_ptr<structSubList> sub = Candidate(m_subsFound->Row(row).iId);
  // With no matching candidate, saved is empty for the menu.
  const QString saved = sub ? sub->sSaveFile : QString();
  // This page's menu names the keys that do the same.
  const QString tag =
    SubsFoundList::ChooseMenuItem(saved, globalPos, {QStringLiteral("Ctrl+s"), QStringLiteral("Space")});
  // ListIndex is the row selected just before the menu opened.
  if (tag == QLatin1String("sync"))
    OpenInSync(m_lbxSubsFound->ListIndex());
  else if (tag == QLatin1String("showinfinder") && QFileInfo::exists(saved))
    MethodsTools::ShowFileOnDisk(saved);
  else if (tag == QLatin1String("savesubtitle"))
    ShellLaunchGet();
  else if (tag == QLatin1String("quicklook") && m_lbxSubsFound->ListIndex() >= 0)
    ShowSubsPreview(m_lbxSubsFound->ListIndex());
}

// ---- Hand-over of saved subtitles ------------------------------------------------

void cntDownload::OpenInSync(int row)
{
  if (m_lbxFileDrop->ListIndex() < 0)
    return;
  bool handed = false;
  // Same loop as OpenInAddToTV: all rows for -1, else only the given row.
  for (int i = row < 0 ? 0 : row; row < 0 ? i < m_subsFound->Count() : i == row; ++i) {
    // Only rows whose marks contain GREEN are handed over.
    if (!m_subsFound->IsRow(i) || !m_subsFound->Row(i).sMarks.contains(QLatin1String("GREEN")))
      continue;
    const std::shared_ptr<structSubList> sub = Candidate(m_subsFound->Row(i).iId);
    if (sub && !sub->sSaveFile.isEmpty() && QFileInfo::exists(sub->sSaveFile))
      handed = HandOverTo(PageId::Sync, sub->sSaveFile) || handed;
  }
  if (handed)
    ShowPage(PageId::Sync);
}
