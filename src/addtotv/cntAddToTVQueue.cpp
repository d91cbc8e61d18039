// The Add-to-TV page's video queue: its handlers, adding videos (a walk runs
// on a worker), removing them, the headings and column widths, the context
// menu, the hand-over to the Download page and the selected video's title.
#include "addtotv/cntAddToTV.h"
#include "controls/FocusMoves.h"
#include "controls/PopupMenuRun.h"

#include "services/UnreadableName.h"
#include "addtotv/AddToTvConversions.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvSubsListModel.h"
#include "addtotv/cntAddToTVDetails.h"
#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "controls/ListScroll.h"
#include "controls/ListBoxModel.h"
#include "controls/MethodsExtends.h"
#include "controls/MethodsToolsWidgets.h"
#include "controls/StatusBadge.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "pages/HandOverRows.h"
#include "services/DesktopOpen.h"
#include "services/TurnQueue.h"
#include "services/VideoFileRules.h"
#include "state/DropTypes.h"
#include "state/FileType.h"
#include "state/Globals.h"
#include "state/records/structMetaData.h"
#include "util/ImportProgress.h"
#include "util/MethodsTools.h"
#include "util/SingleActionTimer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <optional>

namespace {

std::optional<StatusBadge::Glyph> BadgeOf(qint64 status)
{
  using M = AddToTvQueueModel;
  switch (status) {
  case M::kQueued: return StatusBadge::Glyph{Globals::cGlbColorGrey, "Q", 10, false, 13, 4};
  case M::kWaitingForInfo: return StatusBadge::Glyph{Globals::cGlbColorBlack, "Vc", 8, true, 11, 5};
  case M::kLoaded: return StatusBadge::Glyph{Globals::cGlbColorBlue, "L", 11, false, 14, 4};
  case M::kQueuedForConversion: return StatusBadge::Glyph{Globals::cGlbColorOrange, "Q", 10, false, 13, 4, Globals::cGlbColorBlack};
  case M::kPreparing:
  case M::kConverting:
  case M::kAddingToTv: return StatusBadge::Glyph{Globals::cGlbColorPurple, "C", 11, false, 13, 4};
  case M::kConversionDone: return StatusBadge::Glyph{Globals::cGlbColorGreen, "D", 11, false, 13, 4};
  case M::kCancelled: return StatusBadge::Glyph{Globals::cGlbColorGrey, "C", 11, false, 13, 4};
  case M::kConversionError:
  case M::kHelperError: return StatusBadge::Glyph{Globals::cGlbColorRed, "!", 13, false, 15, 3};
  default: return std::nullopt;
  }
}

} // namespace

// ---- Set-up, painting ----------------------------------------------------------

void cntAddToTV::lbxFileDrop_Open()
{
  m_lbxFileDrop->OpenAsQueue(m_queue, QString(), DropTypes::All());
  // A drop of text still disables the Start buttons and runs the scheduler.
  m_lbxFileDrop->bTakesText = true;
  m_lbxFileDrop->ClaimControlKeys({Qt::Key_D});
  iLbxFileDropListIdx = -1;
  UpdLbxHeaders();
}

void cntAddToTV::lbxFileDrop_CellBackgroundPaint(QPainter &g, int row, int, const QRect &cell)
{
  ListBox::PaintStripe(g, row, cell);
}

void cntAddToTV::lbxFileDrop_CellTextPaint(QPainter &g, int row, int column, const QRect &cell)
{
  if (m_queue->Count() == 0 || column != 1 || !m_queue->IsRow(row))
    return;
  // The row's status text follows its state in the model.
  if (const std::optional<StatusBadge::Glyph> glyph = BadgeOf(m_queue->Row(row).iStatus))
    StatusBadge::Paint(g, cell, *glyph);
}

// ---- Selection, clicks, keys, tips ------------------------------------------------

bool cntAddToTV::FileExists(int row) const
{
  return m_queue->IsRow(row) && QFileInfo::exists(m_queue->Row(row).sPath);
}

void cntAddToTV::SelectRow(int row)
{
  m_lbxFileDrop->SetListIndex(row);
  lbxFileDrop_Change();
}

void cntAddToTV::lbxFileDrop_Change()
{
  const int row = m_lbxFileDrop->ListIndex();
  if (row == iLbxFileDropListIdx)
    return;
  iLbxFileDropListIdx = row;
  UpdMetaData();
}

void cntAddToTV::lbxFileDrop_DoubleClick(const QPoint &pos)
{
  const int row = m_lbxFileDrop->RowFromXY(pos);
  if (row >= 0)
    ReloadItemVid(row);
}

bool cntAddToTV::lbxFileDrop_KeyDown(QKeyEvent *key)
{
  const int row = m_lbxFileDrop->ListIndex();
  const bool control = key->modifiers() & Qt::ControlModifier;
  if (ListBox::ActOnQueueKey(key, {[this, row] { ReloadItemVid(row); }, [this] { RemoveFileDropItemVid(); },
                                   [this] { AddMediaDialogVid(); }}))
    return true;
  switch (key->key()) {
  case Qt::Key_Space:
    if (FileExists(row))
      PlayVideo(m_queue->Row(row).sPath);
    return true;
  case Qt::Key_D:
    if (!control || !m_queue->IsRow(row))
      return false;
    OpenInDownload(key->modifiers().testFlag(Qt::ShiftModifier) ? -1 : row);
    return true;
  default:
    return false;
  }
}

void cntAddToTV::PlayVideo(const QString &path)
{
  if (MethodsExtends::fiFileHasDefaultApp(path, true))
    DesktopOpen::OpenWithDefaultApp(path, Globals::bGlbPlayerForeground);
}

void cntAddToTV::lbxFileDrop_MouseMove(const QPoint &pos)
{
  m_lbxFileDrop->ShowStatusTip(pos, 1, [this](int row) { return m_queue->StatusTextAt(row); });
}

void cntAddToTV::lbxFileDrop_MouseExit()
{
  KxMouseTip::Hide();
}

bool cntAddToTV::lbxFileDrop_MouseDown(QMouseEvent *event)
{
  const int row = m_lbxFileDrop->PressedRow(event);
  if (m_lbxFileDrop->ListIndex() < 0 || !m_queue->IsRow(row) || m_queue->Row(row).sPath.isEmpty())
    return false;
  if (!FileExists(row)) {
    RemoveFileDropItemVid(m_queue->Row(row).sPath);
    UpdMetaData();
    return true;
  }
  SelectRow(row);
  if (!ListBox::IsMenuPress(event))
    return false;
  ExecQueueMenu(row, event->globalPosition().toPoint(), event->modifiers().testFlag(Qt::AltModifier));
  return true;
}

void cntAddToTV::lbxFileDrop_MoveRow(int row, int gap)
{
  const int to = m_queue->MoveRow(row, gap);
  if (to == row)
    return;
  // The selection went with its video, whose details stay shown.
  iLbxFileDropListIdx = m_lbxFileDrop->ListIndex();
  // The next pass begins no later than the first place that changed, so the
  // scheduler serves the rows in their new order.
  iLbxFileDropCacheIdx = qMin(iLbxFileDropCacheIdx, qint64(qMin(row, to)));
}

void cntAddToTV::ExecQueueMenu(int row, const QPoint &globalPos, bool withHidden)
{
  const QString video = m_queue->Row(row).sPath;
  QMenu menu;
  ListBox::AddMenuItem(menu, Loc::kGenOpenIn() + QLatin1Char(' ') + Loc::kTitleDownloadSubtitles(),
                       QStringLiteral("download"), QStringLiteral("Ctrl+d"));
  menu.addSeparator();
  if (QFileInfo::exists(video) && MethodsExtends::fiFileHasDefaultApp(video, true)) {
    ListBox::AddMenuItem(menu, Loc::kGenPlayVideo(), QStringLiteral("play"), QStringLiteral("Space"));
    menu.addSeparator();
  }
  ListBox::AddMenuItem(menu, Loc::kGenReloadItem(), QStringLiteral("reloaditem"), QStringLiteral("Enter"));
  ListBox::AddMenuItem(menu, Loc::kGenRemoveItem(), QStringLiteral("removeitem"), QStringLiteral("Delete"));
  ListBox::AddMenuItem(menu, Loc::kGenShowInFinder() + QStringLiteral("..."), QStringLiteral("showinfinder"));
  if (withHidden) {
    menu.addSeparator();
    ListBox::AddMenuItem(menu, QStringLiteral("Video Debug Info"), QStringLiteral("debuginfo"));
  }
  const quint64 identity = m_queue->Row(row).iVideo;
  const QAction *chosen = fnChooseQueueMenuItem ? nullptr : PopupMenuRun::Exec(menu, globalPos);
  QString tag = chosen ? chosen->data().toString() : QString();
  if (fnChooseQueueMenuItem) {
    QStringList tags;
    for (const QAction *action : menu.actions())
      if (!action->isSeparator())
        tags << action->data().toString();
    tag = fnChooseQueueMenuItem(tags);
  }
  // The scheduler may have removed rows while the menu was open: the choice
  // acts on the video it was made for, wherever its row is now.
  const int at = m_queue->FindVideo(identity);
  if (!m_queue->IsRow(at))
    return;
  if (at != m_lbxFileDrop->ListIndex())
    SelectRow(at);
  if (tag == QLatin1String("download"))
    OpenInDownload(at);
  else if (tag == QLatin1String("play"))
    PlayVideo(video);
  else if (tag == QLatin1String("reloaditem"))
    ReloadItemVid(at);
  else if (tag == QLatin1String("removeitem"))
    RemoveFileDropItemVid();
  else if (tag == QLatin1String("showinfinder") && QFileInfo::exists(video))
    MethodsTools::ShowFileOnDisk(video);
  else if (tag == QLatin1String("debuginfo") && Host())
    Host()->ShowVideoDebugInfo(video);
}

// ---- Adding videos -------------------------------------------------------------------

void cntAddToTV::lbxFileDrop_DropObject(const QStringList &files)
{
  FocusMoves::SetEnabledInPlace(m_cntDetails->btnConvertVideo(), false);
  FocusMoves::SetEnabledInPlace(m_cntDetails->btnConvertAllVideos(), false);
  if (files.isEmpty()) {
    // Nothing to walk: the drop still ends as every drop does, in its turn.
    m_turns->InTurn([this] { ApplyFolderScan({}); });
    return;
  }
  StartScan(files);
}

void cntAddToTV::InTurn(const std::function<void()> &step)
{
  m_turns->InTurn(step);
}

void cntAddToTV::FillFileDropVid(const QString &item)
{
  // A video given while a folder given before it is still walked is queued
  // after that folder's videos, as it would be after a walk on this thread.
  m_turns->InTurn([this, item] { FillFileDropNow(item); });
}

void cntAddToTV::FillFileDropNow(const QString &item)
{
  if (!item.isEmpty()) {
    const QFileInfo info(item);
    if (info.isDir()) {
      StartScan({item});
      return;
    }
    UpdStatusImportVid(kImportIntervalUs, false);
    if (UnreadableName::Admit(item) && VideoFileRules::AcceptsForQueue(info))
      QueueFound(QDir::toNativeSeparators(info.absoluteFilePath()), true);
  }
  if (m_queue->Count() > 0 && m_lbxFileDrop->ListIndex() < 0)
    SelectRow(0);
}

void cntAddToTV::StartScan(const QStringList &items)
{
  ++iScans;
  m_tmrScanProgress->start();
  // A walk counts on from the page's count as its turn comes, as a walk on
  // this thread would: 0 once the drop before it has ended, not that drop's
  // total.
  m_turns->InTurn([this, scanned = m_scanned] { scanned->store(iStatusImportCnt); });
  m_turns->Start([this, items, scanned = m_scanned,
                  dropped = std::shared_ptr<const std::atomic<bool>>(m_scanDropped)]() -> TurnQueue::Step {
    const AddToTvFolderScanResult result = AddToTvFolderScan::Run(items, scanned, dropped);
    // A walk that Clear All dropped brings nothing back.
    if (dropped->load())
      return {};
    return [this, result] { ScanDone(result); };
  });
}

void cntAddToTV::ScanDone(const AddToTvFolderScanResult &result)
{
  ScanProgress();  // its last entries count like the others
  --iScans;
  if (iScans == 0)
    m_tmrScanProgress->stop();
  ApplyFolderScan(result);
}

void cntAddToTV::DropScans()
{
  // The walks under way end unheard: their videos do not come back into the
  // emptied queue, and their count leaves the heading alone.
  m_scanDropped->store(true);
  m_scanDropped = std::make_shared<std::atomic<bool>>(false);
  m_turns->Cancel();
  m_scanned = std::make_shared<std::atomic<qint64>>(0);
  iScans = 0;
  iDropSelection = -1;
  m_tmrScanProgress->stop();
}

void cntAddToTV::ScanProgress()
{
  // The walk counts on its worker. A look that finds entries counted since
  // the last one counts them on the heading's clock, as a walk's entries on
  // this thread would be: the first text a second after the clock was armed
  // (only Clear All arms it again), then at most one every half second.
  const qint64 examined = m_scanned->load();
  if (examined == iStatusImportCnt)
    return;
  iStatusImportCnt = examined;
  if (ImportProgress::Due(dStatusImportMsVid, kImportIntervalUs, VideoImportNow()))
    m_queue->ShowScanning(iStatusImportCnt);
}

void cntAddToTV::ApplyFolderScan(const AddToTvFolderScanResult &result)
{
  // A walk's videos reach the list as one insertion.
  bDropping = true;
  for (const AddToTvFolderScanResult::Found &found : result.oFound)
    QueueFound(found.sPath, found.bTop);
  bDropping = false;
  m_queue->CommitStaged();
  if (iDropSelection >= 0) {
    ListScroll::ShowAdded(m_lbxFileDrop, iDropSelection);
    lbxFileDrop_Change();
    iDropSelection = -1;
  }
  if (m_queue->Count() > 0 && m_lbxFileDrop->ListIndex() < 0)
    SelectRow(0);
  if (iScans == 0)
    m_scanned->store(0);
  UpdLbxHeaders();
  m_lbxFileDrop->viewport()->update();
  ProcFileDrop();
  iStatusImportCnt = 0;
}

void cntAddToTV::QueueFound(const QString &path, bool top)
{
  m_cvsDropMediaHere->setVisible(false);
  m_btnOpenMedia->setVisible(false);
  if (m_queue->IsQueued(path))
    return;
  const int row = bDropping ? m_queue->Stage(path) : m_queue->Append(path);
  if (top && bDropping) {
    iDropSelection = row;
  } else if (top) {
    m_lbxFileDrop->SetScrollPosition(row);
    SelectRow(row);
  }
  if (ShownPage() != PageId::AddToTV)
    ShowPage(PageId::AddToTV);
}

void cntAddToTV::AddMediaDialogVid()
{
  const QStringList files = MethodsTools::ChooseVideos(window(), fnChooseVideos);
  if (!files.isEmpty()) {
    FocusMoves::SetEnabledInPlace(m_cntDetails->btnConvertVideo(), false);
    FocusMoves::SetEnabledInPlace(m_cntDetails->btnConvertAllVideos(), false);
  }
  for (const QString &file : files)
    FillFileDropVid(file);
  m_turns->InTurn([this] {
    UpdLbxHeaders();
    ProcFileDrop();
  });
}

std::function<double()> cntAddToTV::VideoImportNow() const
{
  return fnVideoImportNowUs ? fnVideoImportNowUs : std::function<double()>(ImportProgress::NowUs);
}

void cntAddToTV::UpdStatusImportVid(double interval, bool reset)
{
  if (reset) {
    dStatusImportMsVid = 0;
    return;
  }
  ++iStatusImportCnt;
  if (!ImportProgress::Due(dStatusImportMsVid, interval, VideoImportNow()))
    return;
  m_queue->ShowScanning(iStatusImportCnt);
}

// ---- Removing videos -----------------------------------------------------------------

void cntAddToTV::RemoveFileDropItemVid(const QString &path)
{
  // The list keeps a row selected whenever it has rows; without one nothing
  // goes, also for a video named by its path.
  if (m_queue->Count() == 0 || m_lbxFileDrop->ListIndex() < 0)
    return;
  const int row = path.isEmpty() ? m_lbxFileDrop->ListIndex() : m_queue->Find(path);
  if (!m_queue->IsRow(row))
    return;
  // Every helper still running for the video ends, its embedded-subtitle
  // extraction and an identification sent from the details pane included;
  // their answers are dropped.
  EndHelpersOf(m_queue->Row(row).iVideo);
  // A running converter ends with its video. A job still preparing and an
  // import into the TV library under way go on without a row: the video
  // still reaches the library, and what their run reports is no row's.
  if (m_queue->Row(row).iStatus == AddToTvQueueModel::kConverting)
    EndRunOf(row);
  else if (const quint64 run = m_conversions->RunOf(m_queue->Row(row).sPath))
    m_staleRuns.insert(run);
  oMetaConversions.remove(m_queue->Row(row).iVideo);
  // The title is asked for again when the video comes back, and its answer
  // replaces the cached record. The record stays meanwhile: another row of
  // the same title, here or on another page, shows it and needs it to be
  // converted, and nothing would fetch it for that row.
  const QString imdb = m_queue->Row(row).sImdb;
  dicMetaRequestsQ.remove(imdb);
  if (!imdb.isEmpty() && imdb != QLatin1String("0000000"))
    m_refreshMeta.insert(imdb);
  // Its folder is looked at afresh when a video of it is matched next, so
  // that the video queued again finds the subtitles beside it.
  dicScanFolders.remove(QDir::toNativeSeparators(QFileInfo(m_queue->Row(row).sPath).absolutePath()));
  m_queue->Remove(row);
  // The scheduler's next pass starts at the row that moved into the place of
  // the removed one, never past the end.
  if (iLbxFileDropCacheIdx > row)
    --iLbxFileDropCacheIdx;
  KeepIndexInRows();
  UpdLbxHeaders();
  // The row now at the removed one's place is another video: the details
  // follow it even when the selected index stays the same.
  iLbxFileDropListIdx = -1;
  if (m_queue->Count() > 0) {
    SelectRow(qMin(row, m_queue->Count() - 1));
  } else {
    SelectRow(-1);
    UpdMetaData();
  }
  UpdateStatusBar();
}

void cntAddToTV::EndHelpersOf(quint64 video)
{
  m_jobs->AbortTagged([video](const QVariant &tag) { return tag.value<AddToTvJobTag>().iVideo == video; });
  m_extractJobs->AbortTagged(
    [video](const QVariant &tag) { return tag.value<AddToTvExtractTag>().iVideo == video; });
  dicVidExtractingSubs.remove(video);
}

void cntAddToTV::KeepIndexInRows()
{
  iLbxFileDropCacheIdx = qBound(qint64(0), iLbxFileDropCacheIdx, qint64(qMax(0, m_queue->Count() - 1)));
}

// ---- Headings, column widths ----------------------------------------------------------

void cntAddToTV::UpdLbxHeaders()
{
  m_queue->SetHeading(0, Loc::kGenVideoFiles() + QStringLiteral(" (") + QString::number(m_queue->Count())
                           + QStringLiteral(")"));
  m_subsRows->SetHeading(0, Loc::kGenSubtitleFiles() + QStringLiteral(" (") + QString::number(m_subsRows->Count())
                              + QStringLiteral(")"));
  const bool empty = m_queue->Count() == 0;
  m_cvsDropMediaHere->setVisible(empty);
  m_btnOpenMedia->setVisible(empty);
  // A preview on show keeps its own heading (its count, or "Loading...").
  if (m_previewRows->Count() == 0 && PreviewSubtitlePath().isEmpty())
    m_previewRows->SetHeading(1, Loc::kGenSubtitles() + QStringLiteral(" (0)"));
}

void cntAddToTV::AdjustColumnWidths()
{
  m_lbxFileDrop->FitColumnWidths({QStringLiteral("*"), QStringLiteral("44"), QStringLiteral("0"), QStringLiteral("0")},
                                 {1});
  m_lbxSubsFound->FitColumnWidths({QStringLiteral("*"), QStringLiteral("72"), QStringLiteral("0"), QStringLiteral("0")},
                                  {1}, {{1, AddToTvSubsListModel::LanguagePending()}});
  m_lbxSubsPreview->FitColumnWidths(
    {QStringLiteral("35"), QStringLiteral("*"), QStringLiteral("86"), QStringLiteral("0")}, {2});
}

// ---- Hand-over to the Download page -----------------------------------------------------

void cntAddToTV::OpenInDownload(int row)
{
  if (m_lbxFileDrop->ListIndex() >= 0)
    HandOverRows::Send(Host(), PageId::Download, row, m_queue->Count(),
                       [this](int i) { return m_queue->IsRow(i) ? m_queue->Row(i).sPath : QString(); });
}

// ---- Conversions ---------------------------------------------------------------------------

void cntAddToTV::SelectFirstConverting()
{
  for (int row = 0; row < m_queue->Count(); ++row) {
    const qint64 status = m_queue->Row(row).iStatus;
    if (status == AddToTvQueueModel::kPreparing || status == AddToTvQueueModel::kConverting
        || status == AddToTvQueueModel::kAddingToTv) {
      SelectRow(row);
      return;
    }
  }
}

// ---- Links to the rest of the window --------------------------------------------------------

void cntAddToTV::ShowPage(PageId page)
{
  if (Host())
    Host()->ShowPage(page);
}

std::optional<PageId> cntAddToTV::ShownPage() const
{
  return Host() ? Host()->ShownPage() : std::nullopt;
}

void cntAddToTV::UpdateStatusBar()
{
  if (Host())
    Host()->RefreshStatusBar();
}
