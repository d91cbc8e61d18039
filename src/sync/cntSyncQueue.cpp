// The Sync page's queue of subtitle files: intake (drops, the open dialog,
// hand-overs, folders walked off the main thread), the list's painting,
// keys, clicks and menu, removal, Clear All, reloading a row, the headings
// and column widths, and the hand-over of rows to the Upload and Add-to-TV
// pages.
#include "sync/cntSync.h"
#include "controls/PopupMenuRun.h"

#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"

#include "state/DropTypes.h"
#include "state/FileType.h"
#include "state/Globals.h"
#include "util/MethodsExtendsFiles.h"
#include "util/MethodsTools.h"
#include "services/DesktopOpen.h"
#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "controls/ListScroll.h"
#include "controls/StatusBadge.h"
#include "controls/DropHint.h"
#include "controls/MethodsToolsWidgets.h"
#include "services/SubtitleImport.h"
#include "util/ImportClock.h"
#include "i18n/Loc.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <optional>

// ---- Set-up and painting ----------------------------------------------------------

void cntSync::lbxFileDrop_Open()
{
  // A drag is taken when it brings a subtitle file; a folder dragged with
  // one is walked for its subtitles, a folder dragged alone is refused.
  m_lbxFileDrop->OpenAsQueue(m_queue, QStringLiteral("*,44,0,0"), DropTypes::Subtitles());
  m_lbxFileDrop->ClaimControlKeys({Qt::Key_A, Qt::Key_I, Qt::Key_S, Qt::Key_U});
  iLbxFileDropListIdx = -1;
  UpdLbxHeaders();
  // A walk's progress shows in the heading when its clock says so.
  connect(m_import, &SubtitleImport::Counted, this, &cntSync::UpdStatusImport);
}

void cntSync::lbxFileDrop_CellBackgroundPaint(QPainter &g, int row, int, const QRect &cell)
{
  ListBox::PaintStripe(g, row, cell);
}

void cntSync::lbxFileDrop_CellTextPaint(QPainter &g, int row, int column, const QRect &cell)
{
  if (m_queue->Count() == 0 || column != 1 || !m_queue->IsRow(row))
    return;
  using Glyph = StatusBadge::Glyph;
  const QColor white = Globals::cGlbColorWhite;
  std::optional<Glyph> glyph;
  switch (m_queue->Row(row).iStatus) {
  case SyncQueueModel::kQueued: glyph = Glyph{Globals::cGlbColorGrey, "Q", 10, false, 13, 4, white}; break;
  case SyncQueueModel::kTaken:
  case SyncQueueModel::kReading:
  case SyncQueueModel::kReadingWithVideo: glyph = Glyph{Globals::cGlbColorBlack, "P", 10, true, 14, 4, white}; break;
  case SyncQueueModel::kFailed: glyph = Glyph{Globals::cGlbColorRed, "!", 13, false, 15, 3, white}; break;
  case SyncQueueModel::kLoaded:
  case SyncQueueModel::kLoadedWithVideo: glyph = Glyph{Globals::cGlbColorBlue, "L", 11, false, 14, 4, white}; break;
  case SyncQueueModel::kAnalysing: glyph = Glyph{Globals::cGlbColorPurple, "A", 11, false, 13, 4, white}; break;
  case SyncQueueModel::kCancelled: glyph = Glyph{Globals::cGlbColorGrey, "C", 11, false, 13, 4, white}; break;
  default: break;
  }
  if (glyph)
    StatusBadge::Paint(g, cell, *glyph);
}

void cntSync::cvsDropMediaHere_Paint(QPainter &g)
{
  DropHint::Paint(g, m_cvsDropMediaHere, Loc::kGenDropSubtitlesHere());
}

void cntSync::btnOpenMedia_Open()
{
  // The caption is set directly so that the button keeps its width.
  m_btnOpenMedia->setText(Loc::kGenSelectSubtitles() + QStringLiteral("..."));
}

void cntSync::btnOpenMedia_Action()
{
  AddMediaDialog();
}

// ---- Intake ----------------------------------------------------------------------------

void cntSync::lbxFileDrop_DropObject(const QStringList &files)
{
  // One import for the whole drop, in the drop's order; the headings, the
  // queue driver and the count follow once its files are queued.
  Import(files);
  m_import->InTurn([this] {
    UpdLbxHeaders();
    m_lbxFileDrop->viewport()->update();
    ProcFileDrop();
    iStatusImportCnt = 0;
  });
}

void cntSync::FillFileDrop(const QString &item)
{
  if (item.isEmpty())
    m_import->InTurn([this] { SelectFirstRowIfNone(); });
  else
    Import({item});
}

void cntSync::InTurn(const std::function<void()> &step)
{
  m_import->InTurn(step);
}

void cntSync::Import(const QStringList &items)
{
  // Files alone are queued at once when nothing is on its way before them;
  // folders are walked on the pool, and whatever comes later waits for them.
  m_import->Add(items, [this, items](const QStringList &files, qint64 examined) {
    if (!Globals::bGlbIsClosing)
      QueueImported(items, files, examined);
  });
}

void cntSync::QueueImported(const QStringList &given, const QStringList &files, qint64 examined)
{
  iStatusImportCnt += examined;
  // The last file given itself that joins the queue ends selected; one
  // already queued leaves the selection where it is.
  m_lbxFileDrop->ShowDropped(
    SubtitleImport::QueueInOrder(given, files, [this](const QString &file) { return QueueFile(file); }));
}

void cntSync::UpdStatusImport(qint64 counted)
{
  m_lbxFileDrop->ShowScanning(iStatusImportCnt + counted);
}

double cntSync::dStatusImportMs() const
{
  return m_importClock->Mark();
}

void cntSync::SelectFirstRowIfNone()
{
  if (m_queue->Count() > 0 && m_lbxFileDrop->ListIndex() < 0)
    m_lbxFileDrop->SetListIndex(0);
}

int cntSync::QueueFile(const QString &path)
{
  m_cvsDropMediaHere->setVisible(false);
  m_btnOpenMedia->setVisible(false);
  if (m_queue->IsQueued(path))
    return -1;
  const int row = m_queue->Append(path);
  if (Host() && Host()->ShownPage() != PageId::Sync)
    ShowPage(PageId::Sync);
  return row;
}

void cntSync::AddMediaDialog()
{
  const QStringList files = MethodsTools::ChooseSubtitles(window(), fnChooseSubtitles);
  for (const QString &file : files)
    FillFileDrop(file);
  m_import->InTurn([this] {
    if (m_queue->Count() > 0) {
      m_cvsDropMediaHere->setVisible(false);
      m_btnOpenMedia->setVisible(false);
      ProcFileDrop();
    }
  });
}

// ---- Selection, keys, clicks, tips ----------------------------------------------------

bool cntSync::FileExists(int row) const
{
  return m_queue->IsRow(row) && QFileInfo::exists(m_queue->Row(row).sPath);
}

void cntSync::lbxFileDrop_Change()
{
  const int row = m_lbxFileDrop->ListIndex();
  if (row == iLbxFileDropListIdx)
    return;
  UpdSyncDetails();
  iScrollPosition = 0;
  UpdSubsPreview();
  iLbxFileDropListIdx = row;
}

void cntSync::lbxFileDrop_DoubleClick(const QPoint &pos)
{
  const int row = m_lbxFileDrop->RowFromXY(pos);
  if (row >= 0)
    ReloadItem(row);
}

bool cntSync::lbxFileDrop_KeyDown(QKeyEvent *key)
{
  const int row = m_lbxFileDrop->ListIndex();
  const bool selected = m_queue->IsRow(row);
  const bool control = key->modifiers().testFlag(Qt::ControlModifier);
  const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
  // Enter on the keypad reloads as Return does; Control+C does not, since
  // a reload drops what was not saved.
  if (ListBox::ActOnQueueKey(key, {[this, row, selected] {
                                     if (selected)
                                       ReloadItem(row);
                                   },
                                   [this] { RemoveFileDropItem(); }, [this] { AddMediaDialog(); }}))
    return true;
  switch (key->key()) {
  case Qt::Key_Space:
    if (FileExists(row) && MethodsExtends::fiFileHasDefaultApp(m_queue->Row(row).sPath, true))
      DesktopOpen::OpenWithDefaultApp(m_queue->Row(row).sPath, true);
    return true;
  case Qt::Key_A:
  case Qt::Key_Home:
  case Qt::Key_S:
    // Home gives Control+A's code: plain, it is swallowed; with Control it
    // asks for the best position too. While a saved file is read again the
    // keys still reach the analysis and the shift, which refuse them.
    if ((key->key() != Qt::Key_Home && !control) || !selected || !(bIsFullyLoaded || AwaitsSavedCues()))
      return false;
    if (control && key->key() != Qt::Key_S)
      CalcShift(row);
    else if (control && key->key() == Qt::Key_S)
      StartShift();
    return true;
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
  case Qt::Key_I:
    // Tab without Control moves the focus on, as everywhere.
    if (!control || !selected)
      return false;
    OpenInAddToTV(shift ? -1 : row);
    return true;
  case Qt::Key_U:
    if (!control || !selected)
      return false;
    OpenInUpload(shift ? -1 : row);
    return true;
  default:
    return false;
  }
}

void cntSync::lbxFileDrop_MouseMove(const QPoint &pos)
{
  // Without a selected row no tip shows, wherever the mouse is.
  if (m_lbxFileDrop->ListIndex() < 0) {
    KxMouseTip::Hide();
    return;
  }
  m_lbxFileDrop->ShowStatusTip(pos, 1, [this](int row) { return m_queue->StatusTextAt(row); });
}

void cntSync::lbxFileDrop_MouseExit()
{
  KxMouseTip::Hide();
}

bool cntSync::lbxFileDrop_MouseDown(QMouseEvent *event)
{
  const int row = m_lbxFileDrop->MenuPressRow(event);
  if (row < 0)
    return false;
  if (m_queue->Row(row).sPath.isEmpty())
    return true;
  ExecQueueMenu(row, event->globalPosition().toPoint());
  return true;
}

void cntSync::ExecQueueMenu(int row, const QPoint &globalPos)
{
  const QString subtitle = m_queue->Row(row).sPath;
  const std::shared_ptr<structSyncSubs> record = RecordOf(row);
  QMenu menu;
  if (record && !record->fiVidFile.isEmpty() && QFileInfo::exists(record->fiVidFile))
    ListBox::AddMenuItem(menu, Loc::kGenOpenIn() + QLatin1Char(' ') + Loc::kTitleAddToTV(), QStringLiteral("addtoTV"),
                         QStringLiteral("Ctrl-i"));
  ListBox::AddMenuItem(menu, Loc::kGenOpenIn() + QLatin1Char(' ') + Loc::kTitleUploadSubtitles(),
                       QStringLiteral("upload"), QStringLiteral("Ctrl-u"));
  menu.addSeparator();
  ListBox::AddMenuItem(menu, Loc::kGenReloadItem(), QStringLiteral("reloaditem"), QStringLiteral("Enter"));
  ListBox::AddMenuItem(menu, Loc::kGenRemoveItem(), QStringLiteral("removeitem"), QStringLiteral("Del"));
  ListBox::AddMenuItem(menu, Loc::kGenShowInFinder() + QStringLiteral("..."), QStringLiteral("showinfinder"));
  QString tag;
  if (fnChooseMenuItem) {
    QStringList tags;
    for (const QAction *action : menu.actions())
      if (!action->isSeparator())
        tags << action->data().toString();
    tag = fnChooseMenuItem(tags);
  } else if (const QAction *chosen = PopupMenuRun::Exec(menu, globalPos)) {
    tag = chosen->data().toString();
  }
  if (tag == QLatin1String("addtoTV"))
    OpenInAddToTV(m_lbxFileDrop->ListIndex());
  else if (tag == QLatin1String("upload"))
    OpenInUpload(m_lbxFileDrop->ListIndex());
  else if (tag == QLatin1String("reloaditem"))
    ReloadItem(row);
  else if (tag == QLatin1String("removeitem"))
    RemoveFileDropItem();
  else if (tag == QLatin1String("showinfinder") && QFileInfo::exists(subtitle))
    MethodsTools::ShowFileOnDisk(subtitle);
}

// ---- Removing, clearing, reloading -------------------------------------------------------

void cntSync::RemoveFileDropItem(const QString &item)
{
  if (m_queue->Count() == 0 || m_lbxFileDrop->ListIndex() < 0) {
    UpdateStatusBar();
    return;
  }
  const int row = item.isEmpty() ? m_lbxFileDrop->ListIndex() : m_queue->Find(item);
  if (!m_queue->IsRow(row))
    return;
  if (const std::shared_ptr<structSyncSubs> record = RecordOf(row)) {
    ForgetRequests(record.get());
    oSyncSubs.removeAll(record);
  }
  // The list leaves its selection before the row goes: the view would
  // otherwise move it to a neighbour while the row is still there, and the
  // change handling would remember an index that the removal shifts. So
  // the row selected below is always a change of its own, and its details
  // and preview are shown.
  m_lbxFileDrop->SetListIndex(-1);
  ListScroll::RemoveRow(m_lbxFileDrop, row, [&] {
    m_queue->Remove(row);
    UpdLbxHeaders();
  });
  UpdSyncDetails();
  UpdateStatusBar();
}

void cntSync::ClearAll()
{
  StopAll();
  m_import->Cancel();
  m_queue->Clear();
  UpdLbxHeaders();
  dicMetaRequestsQ.clear();
  oCurrentPosterImageBlur = QImage();
  oSyncSubs.clear();
  m_videoSearch.Clear();
  iScrollPosition = 0;
  m_importClock->Reset();
  iStatusImportCnt = 0;
  // Emptying the list selects nothing without a selection change of its
  // own: its handling runs here, and the preview of the old row goes.
  lbxFileDrop_Change();
  UpdSyncDetails();
  UpdateStatusBar();
}

void cntSync::ReloadItem(int row)
{
  if (!m_queue->IsRow(row))
    return;
  const QString path = m_queue->Row(row).sPath;
  m_lbxFileDrop->SetListIndex(row);
  RemoveFileDropItem();
  m_queue->Insert(row, path);
  // The neighbour that the removal selected moved down under the new row
  // while the page still holds its old index: the list leaves it first, so
  // that selecting the new row is handled as a change.
  m_lbxFileDrop->SetListIndex(-1);
  m_lbxFileDrop->SetListIndex(row);
  m_previewRows->Clear();
  UpdLbxHeaders();
  ProcFileDrop();
}

// ---- Headings and column widths --------------------------------------------------------------

void cntSync::UpdLbxHeaders()
{
  const int n = m_queue->Count();
  m_queue->SetHeading(0, Loc::kGenSubtitleFiles() + QStringLiteral(" (") + QString::number(n) + QStringLiteral(")"));
  m_cvsDropMediaHere->setVisible(n == 0);
  m_btnOpenMedia->setVisible(n == 0);
  m_previewRows->SetHeading(1, Loc::kGenSubtitles() + QStringLiteral(" (0)"));
}

void cntSync::AdjustColumnWidths()
{
  m_lbxFileDrop->FitColumnWidths({QStringLiteral("*"), QStringLiteral("44"), QStringLiteral("0"), QStringLiteral("0")},
                                 {1});
  m_lbxSubsPreview->FitColumnWidths(
    {QStringLiteral("35"), QStringLiteral("*"), QStringLiteral("86"), QStringLiteral("0")}, {2});
}

// ---- Hand-over to other pages ------------------------------------------------------------------

void cntSync::OpenInAddToTV(int row)
{
  if (m_lbxFileDrop->ListIndex() < 0 || !Host())
    return;
  bool handed = false;
  for (int i = row < 0 ? 0 : row; row < 0 ? i < m_queue->Count() : i == row; ++i) {
    const std::shared_ptr<structSyncSubs> record = RecordOf(i);
    if (record && !record->fiVidFile.isEmpty() && QFileInfo::exists(record->fiVidFile))
      handed = Host()->HandOver(PageId::AddToTV, record->fiVidFile) || handed;
  }
  if (handed)
    ShowPage(PageId::AddToTV);
}

void cntSync::OpenInUpload(int row)
{
  if (m_lbxFileDrop->ListIndex() < 0 || !Host())
    return;
  bool handed = false;
  for (int i = row < 0 ? 0 : row; row < 0 ? i < m_queue->Count() : i == row; ++i) {
    if (FileExists(i))
      handed = Host()->HandOver(PageId::Upload, m_queue->Row(i).sPath) || handed;
  }
  if (handed)
    ShowPage(PageId::Upload);
}

void cntSync::ShowPage(PageId page)
{
  if (Host())
    Host()->ShowPage(page);
}

void cntSync::UpdateStatusBar()
{
  if (Host())
    Host()->RefreshStatusBar();
}

std::shared_ptr<structSyncSubs> cntSync::RecordOf(int row) const
{
  return m_queue->IsRow(row) ? m_queue->Row(row).pRecord : nullptr;
}

std::shared_ptr<structSyncSubs> cntSync::SelectedRecord() const
{
  return RecordOf(m_lbxFileDrop->ListIndex());
}
