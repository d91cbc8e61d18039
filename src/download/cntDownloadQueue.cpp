// The Download page's video queue: its handlers, adding and removing videos,
// reloading a row, the headings and column widths, and the hand-over of
// videos to the Add-to-TV page.
#include "download/cntDownload.h"
#include "controls/PopupMenuRun.h"

#include "services/UnreadableName.h"
#include "jobs/JobQueue.h"

#include "state/DropTypes.h"
#include "state/FileType.h"
#include "state/Globals.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "controls/KxMouseTip.h"
#include "controls/StatusBadge.h"
#include "services/DesktopOpen.h"
#include "services/VideoFileRules.h"
#include "controls/ListBox.h"
#include "controls/ListScroll.h"
#include "download/DownloadQueueModel.h"
#include "download/DownloadRightSide.h"
#include "controls/Canvas.h"
#include "found/SubsFoundList.h"
#include "found/SubsFoundModel.h"
#include "i18n/Loc.h"
#include "util/structCoverArt.h"
#include "state/records/structMetaData.h"
#include "controls/MethodsExtends.h"
#include "controls/MethodsToolsWidgets.h"
#include "util/ImportProgress.h"
#include "util/MethodsTools.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

// ---- Set-up, painting -------------------------------------------------------

void cntDownload::lbxFileDrop_Open()
{
  // The column list here matches the one AdjustColumnWidths fits later, so a change to either
  // needs the same change in the other.
  m_lbxFileDrop->OpenAsQueue(m_queue, QStringLiteral("*,44,0,0"), DropTypes::All());
  // A drop of text adds nothing but still ends as every drop does: headings,
  // a pass of the queue driver, the import count back to 0.
  m_lbxFileDrop->bTakesText = true;
  m_lbxFileDrop->ClaimControlKeys({Qt::Key_I});
  // -1 matches no row, so the first lbxFileDrop_Change runs through even when row 0 is selected.
  iLbxFileDropListIdx = -1;
  UpdLbxHeaders();
}

void cntDownload::lbxFileDrop_CellBackgroundPaint(QPainter &g, int row, int, const QRect &cell)
{
  ListBox::PaintStripe(g, row, cell);
}

void cntDownload::lbxFileDrop_CellTextPaint(QPainter &g, int row, int column, const QRect &cell)
{
  // Only column 1 carries a status badge; an empty queue or a row index the queue no longer has
  // paints nothing.
  if (m_queue->Count() == 0 || column != 1 || !m_queue->IsRow(row))
    return;
  const QColor white = Globals::cGlbColorWhite;
  std::optional<StatusBadge::Glyph> glyph;
  // A status with no case here leaves glyph empty, so its cell stays blank.
  switch (m_queue->Row(row).iStatus) {
  case DownloadQueueModel::kQueued: glyph = StatusBadge::Glyph{Globals::cGlbColorGrey, "Q", 10, false, 13, 4, white}; break;
  case DownloadQueueModel::kWaiting: glyph = StatusBadge::Glyph{Globals::cGlbColorBlack, "Vc", 8, true, 11, 5, white}; break;
  case DownloadQueueModel::kFound: glyph = StatusBadge::Glyph{Globals::cGlbColorGreen, "D", 11, false, 13, 4, white}; break;
  case DownloadQueueModel::kCancelled: glyph = StatusBadge::Glyph{Globals::cGlbColorGrey, "C", 11, false, 13, 4, white}; break;
  case DownloadQueueModel::kError: glyph = StatusBadge::Glyph{Globals::cGlbColorRed, "!", 13, false, 15, 3, white}; break;
  case DownloadQueueModel::kNothingFound: glyph = StatusBadge::Glyph{Globals::cGlbColorGrey, "X", 10, false, 14, 4, white}; break;
  default: break;
  }
  if (glyph)
    StatusBadge::Paint(g, cell, *glyph);
}

// ---- Selection, clicks, keys, tips -------------------------------------------

bool cntDownload::FileExists(int row) const
{
  // The row is checked first, so Row() is only read for an index the queue holds.
  return m_queue->IsRow(row) && QFileInfo::exists(m_queue->Row(row).sPath);
}

QString cntDownload::SelectedVideo() const
{
  const int row = m_lbxFileDrop->ListIndex();
  // Gives an empty string when nothing is selected or the index is stale.
  return m_queue->IsRow(row) ? m_queue->Row(row).sPath : QString();
}

void cntDownload::lbxFileDrop_Change()
{
  const int row = m_lbxFileDrop->ListIndex();
  // A row already handled is skipped; ReloadItem sets iLbxFileDropListIdx to -1 to force another
  // pass over the same row.
  if (row == iLbxFileDropListIdx)
    return;
  // A selected video whose file has gone is removed rather than shown, and iLbxFileDropListIdx is
  // left as it was, so the next selection is handled afresh.
  if (m_queue->IsRow(row) && !FileExists(row)) {
    RemoveFileDropItem(m_queue->Row(row).sPath);
    UpdMetaData();
    return;
  }
  UpdSubsFound();
  iLbxFileDropListIdx = row;
  RedrawStatus();
}

void cntDownload::lbxFileDrop_DoubleClick(const QPoint &pos)
{
  // RowFromXY gives a negative row below the last row, where a double click does nothing.
  const int row = m_lbxFileDrop->RowFromXY(pos);
  if (row >= 0)
    ReloadItem(row);
}

bool cntDownload::lbxFileDrop_KeyDown(QKeyEvent *key)
{
  const int row = m_lbxFileDrop->ListIndex();
  const bool control = key->modifiers() & Qt::ControlModifier;
  const bool shift = key->modifiers() & Qt::ShiftModifier;
  // The shared queue keys are tried first with three actions: reload the selected row, remove it,
  // and open the add dialog. A key they take goes no further.
  if (ListBox::ActOnQueueKey(key, {[this, row] { ReloadItem(row); }, [this] { RemoveFileDropItem(); },
                                   [this] { AddMediaDialog(); }}))
    return true;
  switch (key->key()) {
  case Qt::Key_Tab:
  case Qt::Key_Backtab:
  case Qt::Key_I:
    // Tab without Control moves the focus on, as everywhere.
    if (!control || !m_queue->IsRow(row))
      return false;
    // Shift hands over every queued video (-1); otherwise only the selected row goes, as
    // OpenInAddToTV shows.
    OpenInAddToTV(shift ? -1 : row);
    return true;
  case Qt::Key_Space:
    // Space counts as handled even when nothing plays, because the file is missing or no row is
    // selected.
    if (m_queue->IsRow(row) && FileExists(row))
      PlayVideo(m_queue->Row(row).sPath);
    return true;
  default:
    return false;
  }
}

void cntDownload::PlayVideo(const QString &path)
{
  DesktopOpen::OpenWithDefaultApp(path, Globals::bGlbPlayerForeground);
}

void cntDownload::lbxFileDrop_MouseMove(const QPoint &pos)
{
  // Tips show only over column 1, the badge column, and take their text from the row's status in
  // the queue.
  m_lbxFileDrop->ShowStatusTip(pos, 1, [this](int row) { return m_queue->StatusTextAt(row); });
}

void cntDownload::lbxFileDrop_MouseExit()
{
  KxMouseTip::Hide();
}

bool cntDownload::lbxFileDrop_MouseDown(QMouseEvent *event)
{
  const int row = m_lbxFileDrop->PressedRow(event);
  // A press outside the rows, or on a row without a path, is left to the list.
  if (!m_queue->IsRow(row) || m_queue->Row(row).sPath.isEmpty())
    return false;
  // A vanished file is removed on press, and the press is consumed so the list does not select a
  // row that has just gone.
  if (!FileExists(row)) {
    RemoveFileDropItem(m_queue->Row(row).sPath);
    UpdMetaData();
    return true;
  }
  // The row is selected before the menu check, so a plain click selects it and still returns false
  // to the list.
  m_lbxFileDrop->SetListIndex(row);
  if (!ListBox::IsMenuPress(event))
    return false;
  // Holding Alt adds the debug item to the menu.
  ExecQueueMenu(row, event->globalPosition().toPoint(), event->modifiers().testFlag(Qt::AltModifier));
  return true;
}

void cntDownload::ExecQueueMenu(int row, const QPoint &globalPos, bool withHidden)
{
  // The path is read before the menu runs, and the actions below use this video.
  const QString video = m_queue->Row(row).sPath;
  QMenu menu;
  // Without a player the two separators around its item stand together, and
  // both show.
  menu.setSeparatorsCollapsible(false);
  ListBox::AddMenuItem(menu, Loc::kGenOpenIn() + QLatin1Char(' ') + Loc::kTitleAddToTV(),
                               QStringLiteral("addtoTV"), QStringLiteral("Ctrl-i"));
  ListBox::AddMenuItem(menu, Loc::kGenOpenIn() + QLatin1Char(' ') + Loc::kManSearchSmartSearch(),
                               QStringLiteral("smartsearch"));
  menu.addSeparator();
  // The Play item appears only when the file has a default application.
  if (MethodsExtends::fiFileHasDefaultApp(video, true))
    ListBox::AddMenuItem(menu, Loc::kGenPlayVideo() + QStringLiteral("..."), QStringLiteral("play"),
                                 QStringLiteral("Space"));
  menu.addSeparator();
  ListBox::AddMenuItem(menu, Loc::kGenReloadItem(), QStringLiteral("reloaditem"), QStringLiteral("Enter"));
  ListBox::AddMenuItem(menu, Loc::kGenRemoveItem(), QStringLiteral("removeitem"), QStringLiteral("Delete"));
  ListBox::AddMenuItem(menu, Loc::kGenShowInFinder() + QStringLiteral("..."),
                               QStringLiteral("showinfinder"));
  if (withHidden) {
    menu.addSeparator();
    ListBox::AddMenuItem(menu, QStringLiteral("Video Debug Info"), QStringLiteral("debuginfo"));
  }
  // A dismissed menu gives a null action, which becomes an empty tag that matches no branch.
  const QAction *chosen = PopupMenuRun::Exec(menu, globalPos);
  const QString tag = chosen ? chosen->data().toString() : QString();
  // ListIndex is the row that lbxFileDrop_MouseDown selected just before it opened this menu.
  if (tag == QLatin1String("addtoTV"))
    OpenInAddToTV(m_lbxFileDrop->ListIndex());
  else if (tag == QLatin1String("smartsearch")) {
    // The Search page identifies the video in its Smart Search field.
    if (Host())
      Host()->HandOver(PageId::Search, video);
    // The page is switched even without a host, in which case no video is handed over.
    ShowPage(PageId::Search);
  }
  else if (tag == QLatin1String("play"))
    PlayVideo(video);
  else if (tag == QLatin1String("reloaditem"))
    ReloadItem(row);
  else if (tag == QLatin1String("removeitem"))
    RemoveFileDropItem();
  else if (tag == QLatin1String("showinfinder") && QFileInfo::exists(video))
    MethodsTools::ShowFileOnDisk(video);
  else if (tag == QLatin1String("debuginfo") && Host() && QFileInfo::exists(video))
    Host()->ShowVideoDebugInfo(video);
}

// ---- Adding videos --------------------------------------------------------------

void cntDownload::lbxFileDrop_DropObject(const QStringList &files)
{
  // A drop that joins the one being taken comes after what was given
  // between the two.
  if (bDropping && !m_afterDrop.empty()) {
    // The drop is queued behind the pending steps and runs in turn from EndDrop.
    m_afterDrop.push_back([this, files] { lbxFileDrop_DropObject(files); });
    return;
  }
  QStringList items;
  // Empty names and names that CanOpenName rejects are dropped before they reach the walk.
  for (const QString &file : files) {
    if (!file.isEmpty() && CanOpenName(file))
      items << file;
  }
  // If a drop is already being taken, these items join its walk, and the timer's later slices take
  // them up.
  oDropWalk.Add(items);
  if (bDropping)
    return; // the drop being taken goes on with these
  // The flag goes up before the first slice, so QueueFile stages rows instead of appending them.
  bDropping = true;
  sDropSelection.clear();
  TakeDropSlice();
}

// The rows of one slice reach the list as one insertion; selecting once, at
// the end, spares a refresh for every file.
void cntDownload::TakeDropSlice()
{
  // Each slice takes up to iDropSliceSteps entries. Rows staged during the slice appear only when
  // CommitStaged publishes them.
  QueueEntries(oDropWalk.Take(iDropSliceSteps));
  m_queue->CommitStaged();
  if (!oDropWalk.IsEmpty()) {
    // The timer fires the next slice, so the event loop runs between slices of a large drop.
    m_tmrDropSlice->start();
    return;
  }
  EndDrop();
}

// The last video given at the top ends selected and scrolled into view.
void cntDownload::EndDrop()
{
  // The flag is cleared first, so UpdLbxHeaders writes the row count and deferred steps append
  // directly rather than staging.
  bDropping = false;
  // -1 means no top-level item was queued, so nothing is selected.
  m_lbxFileDrop->ShowDropped(sDropSelection.isEmpty() ? -1 : m_queue->Find(sDropSelection));
  sDropSelection.clear();
  UpdLbxHeaders();
  ProcFileDrop();
  iStatusImportCnt = 0;
  // What was given while the drop was taken comes now, in its order; a drop
  // among it is taken before the rest.
  while (!bDropping && !m_afterDrop.empty()) {
    // The step is moved out and popped before it runs, because running it may push new steps onto
    // m_afterDrop.
    const std::function<void()> step = std::move(m_afterDrop.front());
    m_afterDrop.pop_front();
    step();
  }
}

void cntDownload::InTurn(const std::function<void()> &step)
{
  // Outside a drop the step runs at once; during one it waits for EndDrop, after what was deferred
  // before it.
  if (bDropping)
    m_afterDrop.push_back(step);
  else
    step();
}

void cntDownload::QueueEntries(const QList<DropWalk::Entry> &entries)
{
  for (const DropWalk::Entry &entry : entries) {
    // Every entry, folders included, counts toward the scanning figure shown in the heading.
    UpdStatusImport(kImportIntervalUs, false);
    // Folder entries queue nothing themselves.
    if (!entry.bFolder)
      QueueFile(entry.sPath, entry.bTop);
  }
}

bool cntDownload::CanOpenName(const QString &item)
{
  // A rejected name puts its message in the host's status text when a host exists.
  return UnreadableName::Admit(item, [this](const QString &text) {
    if (Host())
      Host()->ShowStatusText(text);
  });
}

// One item queued at once, as the open dialog and the hand-overs give them.
void cntDownload::FillFileDrop(const QString &item)
{
  // While a drop is being taken, the item is deferred so it keeps its place after the drop.
  if (bDropping) {
    m_afterDrop.push_back([this, item] { FillFileDrop(item); });
    return;
  }
  if (!item.isEmpty() && CanOpenName(item)) {
    // A private walk is taken whole, with no timer. bDropping is false here, so each file is
    // appended at once.
    DropWalk walk;
    walk.Add({item});
    while (!walk.IsEmpty())
      QueueEntries(walk.Take(iDropSliceSteps));
  }
  // The first row is selected if none is, even when this item was rejected.
  if (m_queue->Count() > 0 && m_lbxFileDrop->ListIndex() < 0)
    m_lbxFileDrop->SetListIndex(0);
}

void cntDownload::QueueFile(const QString &path, bool top)
{
  // Names with a video type are checked again here, since QueueEntries passes files found inside
  // dropped folders.
  if (DropTypes::IsVideoType(path) && !CanOpenName(path))
    return;
  if (!VideoFileRules::AcceptsForQueue(QFileInfo(path)))
    return;
  // The placeholder hides for any accepted file, even one already queued.
  m_cvsDropMediaHere->setVisible(false);
  m_btnOpenMedia->setVisible(false);
  // A path already queued is skipped, so dropping a video twice adds one row.
  if (m_queue->IsQueued(path))
    return;
  // During a drop the row is staged, and TakeDropSlice commits it; otherwise it is appended at
  // once.
  const int row = bDropping ? m_queue->Stage(path) : m_queue->Append(path);
  // During a drop only the path is kept, and the last top-level file wins. EndDrop selects it once
  // the rows exist.
  if (top && bDropping) {
    sDropSelection = path;
  } else if (top) {
    m_lbxFileDrop->SetScrollPosition(row);
    m_lbxFileDrop->SetListIndex(row);
  }
  // Queuing a video always brings the Download page forward.
  if (ShownPage() != PageId::Download)
    ShowPage(PageId::Download);
}

void cntDownload::AddMediaDialog()
{
  // Each file goes through FillFileDrop, which may defer it behind a drop in progress.
  const QStringList files = MethodsTools::ChooseVideos(window(), fnChooseVideos);
  for (const QString &file : files)
    FillFileDrop(file);
  // InTurn keeps ProcFileDrop after any files that were deferred above.
  InTurn([this] {
    if (m_queue->Count() > 0) {
      m_cvsDropMediaHere->setVisible(false);
      m_btnOpenMedia->setVisible(false);
      ProcFileDrop();
    }
  });
}

// ---- Removing videos --------------------------------------------------------------

void cntDownload::RemoveFileDropItem(const QString &item)
{
  // With an empty queue only the status bar is refreshed.
  if (m_queue->Count() == 0) {
    UpdateStatusBar();
    return;
  }
  // An empty item means the selected row; otherwise the row is found by path, and a path not in
  // the queue removes nothing.
  const int row = item.isEmpty() ? m_lbxFileDrop->ListIndex() : m_queue->Find(item);
  if (!m_queue->IsRow(row))
    return;
  // The row lets go of its request before removal, so a late answer claims no row.
  ForgetRequest(row);
  ListScroll::RemoveRow(m_lbxFileDrop, row, [&] { m_queue->Remove(row); });
  UpdLbxHeaders();
  // Once the last row goes, UpdSubsFound finds no selected video and empties the subtitles list.
  if (m_queue->Count() == 0)
    UpdSubsFound();
  iLbxFileDropCacheIdx = 0;
  RedrawStatus();
  UpdateStatusBar();
}

// The row lets go of its request, which runs on: its answer still adds its
// candidates, saves and quota, but claims no row.
void cntDownload::ForgetRequest(int row)
{
  m_queue->SetRequest(row, 0);
}

void cntDownload::ClearAll()
{
  ++iClears;
  StopAll();
  oDropWalk.Clear(); // what a drop had still to give goes too
  // Steps deferred during a drop are discarded, not run.
  m_afterDrop.clear();
  // The timer is stopped so no slice fires on the emptied walk.
  m_tmrDropSlice->stop();
  bDropping = false;
  sDropSelection.clear();
  m_queue->Clear();
  // Emptying the list selects nothing without a selection change of its
  // own: its handling runs here, so that the old row's status bubble goes.
  lbxFileDrop_Change();
  m_subsFound->Clear();
  UpdLbxHeaders();
  m_rightSide->ForgetPoster();
  iSubsSaved = 0;
  iSubsFound = 0;
  oSubList.clear();
  dicMetaRequestsQ.clear();
  iLbxFileDropCacheIdx = 0;
  iStatusImportCnt = 0;
  dStatusImportMs = 0;
  m_cntDetails->setVisible(false);
  UpdateStatusBar();
}

// ---- Reloading a row ---------------------------------------------------------------

void cntDownload::ReloadItem(int row)
{
  // Nothing is reloaded without a selection, even for a valid row.
  if (m_queue->Count() == 0 || m_lbxFileDrop->ListIndex() < 0 || !m_queue->IsRow(row))
    return;
  const QString video = m_queue->Row(row).sPath;
  // A vanished file is removed instead of reloaded.
  if (!QFileInfo::exists(video)) {
    RemoveFileDropItem(video);
    UpdMetaData();
    return;
  }
  m_rightSide->ForgetPoster();
  // For each candidate tagged with this video that has metadata, its metadata request, cover art
  // and metadata are forgotten, so the reload fetches them again.
  for (qsizetype i = 0; i < oSubList.size(); ++i) {
    const std::shared_ptr<structSubList> sub = oSubList.at(i);
    const auto meta = Globals::dicGlbMetaData.value(sub->sIdImdb);
    if (sub->sTag != video || !meta)
      continue;
    dicMetaRequestsQ.remove(meta->sImdbID);
    // The cover art's key is the series poster URL when one exists; otherwise it is the poster
    // URL.
    Globals::dicGlbCoverArt.remove(meta->sSeriesPosterUrl.isEmpty() ? meta->sPosterUrl : meta->sSeriesPosterUrl);
    Globals::dicGlbMetaData.remove(sub->sIdImdb);
  }
  ForgetRequest(row);
  m_queue->Renew(row);
  m_lbxFileDrop->SetListIndex(row);
  // The -1 forces lbxFileDrop_Change to run even though the selected row is unchanged.
  iLbxFileDropListIdx = -1;
  lbxFileDrop_Change();
  UpdLbxHeaders();
  iLbxFileDropCacheIdx = 0;
  ProcFileDrop();
}

// ---- Headings, import progress, column widths --------------------------------------

void cntDownload::UpdLbxHeaders()
{
  // A drop being taken keeps its scanning count; its end writes the rows'.
  if (!bDropping)
    m_queue->SetHeading(0, Loc::kGenVideoFiles() + QStringLiteral(" (") + QString::number(m_queue->Count())
                             + QStringLiteral(")"));
  // The subtitles heading is refreshed even during a drop.
  m_subsFound->SetHeading(0, SubsFoundList::HeadingText(m_subsFound->Count()));
  const bool empty = m_queue->Count() == 0;
  // The drop placeholder and the open button show only while the queue is empty.
  m_cvsDropMediaHere->setVisible(empty);
  m_btnOpenMedia->setVisible(empty);
}

void cntDownload::UpdStatusImport(double interval, bool reset)
{
  // A reset only restarts the timing; the count stays.
  if (reset) {
    dStatusImportMs = 0;
    return;
  }
  // Every call counts, but ImportProgress::Due limits how often the heading shows it, by interval.
  ++iStatusImportCnt;
  if (!ImportProgress::Due(dStatusImportMs, interval))
    return;
  m_queue->ShowScanning(iStatusImportCnt);
  // An immediate repaint shows the count while a long slice is still running.
  m_lbxFileDrop->header()->repaint();
}

void cntDownload::AdjustColumnWidths()
{
  m_lbxFileDrop->FitColumnWidths({QStringLiteral("*"), QStringLiteral("44"), QStringLiteral("0"), QStringLiteral("0")},
                                 {1});
  SubsFoundList::AdjustColumnWidths(m_lbxSubsFound);
}

// ---- Hand-over of videos -----------------------------------------------------------

void cntDownload::OpenInAddToTV(int row)
{
  if (m_lbxFileDrop->ListIndex() < 0)
    return;
  bool handed = false;
  // With row < 0, the loop runs over every index. Otherwise it runs once: for row 3, i starts at
  // 3, passes i == row, then stops at 4.
  for (int i = row < 0 ? 0 : row; row < 0 ? i < m_queue->Count() : i == row; ++i) {
    if (!m_queue->IsRow(i) || !FileExists(i))
      continue;
    // HandOverTo runs before the ||, so every video is handed over even after one succeeds.
    handed = HandOverTo(PageId::AddToTV, m_queue->Row(i).sPath) || handed;
  }
  // The page switches only if at least one video was handed over.
  if (handed)
    ShowPage(PageId::AddToTV);
}
