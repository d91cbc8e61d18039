// The Upload page's list: its handlers, adding subtitle files (folders are
// walked off the main thread), removing rows and cleaning up, the headings
// and column widths, and the hand-over of subtitles to the Sync page.
#include "upload/cntUpload.h"
#include "controls/PopupMenuRun.h"

#include "upload/UploadListModel.h"
#include "upload/cntUploadDetails.h"

#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "controls/ListScroll.h"
#include "controls/MethodsToolsWidgets.h"
#include "controls/StatusBadge.h"
#include "i18n/Loc.h"
#include "services/SubtitleImport.h"
#include "state/DropTypes.h"
#include "state/FileType.h"
#include "state/Globals.h"
#include "util/ImportClock.h"
#include "util/MethodsTools.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

// ---- Set-up, painting ---------------------------------------------------------

void cntUpload::lbxFileDrop_Open()
{
  // A drag is taken when it brings a subtitle file; a folder dragged with
  // one is walked for its subtitles, a folder dragged alone is refused.
  m_lbxFileDrop->OpenAsQueue(m_rows, QStringLiteral("*,44,0"), DropTypes::Subtitles());
  m_lbxFileDrop->ClaimControlKeys({Qt::Key_S});
  iLbxFileDropListIdx = -1;
  UpdLbxHeaders();
  // A walk's progress shows in the heading when its clock says so.
  connect(m_import, &SubtitleImport::Counted, this, &cntUpload::UpdStatusImport);
}

void cntUpload::lbxFileDrop_CellBackgroundPaint(QPainter &g, int row, int, const QRect &cell)
{
  ListBox::PaintStripe(g, row, cell);
}

void cntUpload::lbxFileDrop_CellTextPaint(QPainter &g, int row, int column, const QRect &cell)
{
  if (column != 1 || !m_rows->IsRow(row))
    return;
  if (const std::optional<StatusBadge::Glyph> glyph = UploadListModel::Badge(m_rows->Row(row).iStatus))
    StatusBadge::Paint(g, cell, *glyph);
}

// ---- Selection, clicks, keys, tips ------------------------------------------------

void cntUpload::lbxFileDrop_Change()
{
  iLbxFileDropListIdx = m_lbxFileDrop->ListIndex();
  // The id first reported belongs to the item shown; the refresh takes the
  // new item's.
  m_cntDetails->sImdbOriginal.clear();
  UpdMetaData();
}

// A double click below the last row finds no row and does nothing.
void cntUpload::lbxFileDrop_DoubleClick(const QPoint &pos)
{
  ReloadItem(m_lbxFileDrop->RowFromXY(pos));
}

bool cntUpload::lbxFileDrop_KeyDown(QKeyEvent *key)
{
  const int row = m_lbxFileDrop->ListIndex();
  if (ListBox::ActOnQueueKey(key, {[this, row] { ReloadItem(row); }, [this] { RemoveFileDropItem(); },
                                   [this] { AddMediaDialog(); }}))
    return true;
  // Ctrl+S hands the selected row to the Sync page, Ctrl+Shift+S every row.
  if (key->key() != Qt::Key_S || !(key->modifiers() & Qt::ControlModifier) || row < 0)
    return false;
  OpenInSync((key->modifiers() & Qt::ShiftModifier) ? -1 : row);
  return true;
}

void cntUpload::lbxFileDrop_MouseMove(const QPoint &pos)
{
  const int row = m_lbxFileDrop->RowFromXY(pos);
  if (m_lbxFileDrop->ListIndex() >= 0 && m_rows->IsRow(row) && m_lbxFileDrop->ColumnFromXY(pos) == 1
      && !m_rows->Row(row).sStatusText.isEmpty())
    KxMouseTip::Show(m_rows->Row(row).sStatusText, 0);
  else
    KxMouseTip::Hide();
}

void cntUpload::lbxFileDrop_MouseExit()
{
  KxMouseTip::Hide();
}

bool cntUpload::lbxFileDrop_MouseDown(QMouseEvent *event)
{
  const int row = m_lbxFileDrop->MenuPressRow(event);
  if (row < 0)
    return false;
  ExecRowMenu(row, event->globalPosition().toPoint());
  return true;
}

QString cntUpload::ChooseMenuItem(int row, const QPoint &globalPos)
{
  const QStringList tags{QStringLiteral("sync"), QStringLiteral("reloaditem"), QStringLiteral("removeitem"),
                         QStringLiteral("showinfinder")};
  if (fnChooseMenuItem)
    return fnChooseMenuItem(tags);
  Q_UNUSED(row)
  QMenu menu;
  ListBox::AddMenuItem(menu, Loc::kGenOpenIn() + QLatin1Char(' ') + Loc::kTitleSynchronizeSubtitles(), tags.at(0),
                       QStringLiteral("Ctrl-s"));
  menu.addSeparator();
  ListBox::AddMenuItem(menu, Loc::kGenReloadItem(), tags.at(1), QStringLiteral("Enter"));
  ListBox::AddMenuItem(menu, Loc::kGenRemoveItem(), tags.at(2), QStringLiteral("Delete"));
  ListBox::AddMenuItem(menu, Loc::kGenShowInFinder() + QStringLiteral("..."), tags.at(3));
  const QAction *chosen = PopupMenuRun::Exec(menu, globalPos);
  return chosen ? chosen->data().toString() : QString();
}

void cntUpload::ExecRowMenu(int row, const QPoint &globalPos)
{
  const QString path = m_rows->Row(row).sPath;
  const QString tag = ChooseMenuItem(row, globalPos);
  if (tag == QLatin1String("sync"))
    OpenInSync(m_lbxFileDrop->ListIndex());
  else if (tag == QLatin1String("reloaditem"))
    ReloadItem(row);
  else if (tag == QLatin1String("removeitem"))
    RemoveFileDropItem();
  else if (tag == QLatin1String("showinfinder") && QFileInfo::exists(path))
    MethodsTools::ShowFileOnDisk(path);
}

// ---- Adding subtitles -------------------------------------------------------------

void cntUpload::lbxFileDrop_DropObject(const QStringList &files)
{
  // One import for the whole drop, in the drag's order; the headings, the
  // queue driver and the count follow once its files are in.
  Import(files);
  m_import->InTurn([this] {
    UpdLbxHeaders();
    ProcFileDrop();
    iStatusImportCnt = 0;
  });
}

void cntUpload::FillFileDrop(const QString &path)
{
  if (path.isEmpty())
    m_import->InTurn([this] { SelectFirstIfNone(); });
  else
    Import({path});
}

void cntUpload::InTurn(const std::function<void()> &step)
{
  m_import->InTurn(step);
}

void cntUpload::Import(const QStringList &items)
{
  // Files alone are taken at once when nothing is on its way before them;
  // folders are walked on the pool, and whatever comes later waits for them.
  m_import->Add(items, [this, items](const QStringList &files, qint64 entries) {
    ImportFinished(files, entries, items);
  });
}

void cntUpload::ImportFinished(const QStringList &files, qint64 entries, const QStringList &given)
{
  iStatusImportCnt += entries;
  // The last file given itself that joins the list ends selected; one
  // already listed leaves the selection where it is.
  m_lbxFileDrop->ShowDropped(
    SubtitleImport::QueueInOrder(given, files, [this](const QString &file) { return QueueFile(file); }));
}

int cntUpload::QueueFile(const QString &path)
{
  m_cvsDropMediaHere->setVisible(false);
  m_btnOpenMedia->setVisible(false);
  if (m_rows->IsQueued(path))
    return -1;
  const int row = m_rows->Append(path);
  if (Host() && Host()->ShownPage() != PageId::Upload)
    Host()->ShowPage(PageId::Upload);
  return row;
}

void cntUpload::SelectFirstIfNone()
{
  if (m_rows->Count() > 0 && m_lbxFileDrop->ListIndex() < 0)
    m_lbxFileDrop->SetListIndex(0);
}

void cntUpload::AddMediaDialog()
{
  const QStringList files = MethodsTools::ChooseSubtitles(window(), fnChooseSubtitles);
  for (const QString &file : files)
    FillFileDrop(file);
  // The heading shows the new count once the files are in; the count goes
  // on from here at the next import.
  m_import->InTurn([this] {
    UpdLbxHeaders();
    if (m_rows->Count() > 0)
      ProcFileDrop();
  });
}

// ---- Removing rows --------------------------------------------------------------

void cntUpload::RemoveFileDropItem(const QString &path)
{
  if (m_rows->Count() == 0 || m_lbxFileDrop->ListIndex() < 0) {
    UpdateStatusBar();
    return;
  }
  const int row = path.isEmpty() ? m_lbxFileDrop->ListIndex() : m_rows->Find(QDir::toNativeSeparators(path));
  if (!m_rows->IsRow(row))
    return;
  ForgetRequest(row);
  const QString file = m_rows->Row(row).sPath;
  oUpload.removeIf([&file](const std::shared_ptr<structUpload> &item) { return item->fiSubFilename == file; });
  dicIMDbIndex.remove(file);
  ListScroll::RemoveRow(m_lbxFileDrop, row, [&] { m_rows->Remove(row); });
  UpdLbxHeaders();
  UpdUploadStats();
  UpdMetaData();
  UpdateStatusBar();
}

void cntUpload::CleanUpList()
{
  // The nearest row at or above the selection that stays is selected after.
  QString anchor;
  for (int row = m_lbxFileDrop->ListIndex(); row >= 0 && anchor.isEmpty(); --row) {
    if (!UploadListModel::IsFinished(m_rows->Row(row).iStatus))
      anchor = m_rows->Row(row).sPath;
  }
  for (int row = m_rows->Count() - 1; row >= 0; --row) {
    if (!UploadListModel::IsFinished(m_rows->Row(row).iStatus))
      continue;
    const QString file = m_rows->Row(row).sPath;
    ForgetRequest(row);
    oUpload.removeIf([&file](const std::shared_ptr<structUpload> &item) { return item->fiSubFilename == file; });
    dicIMDbIndex.remove(file);
    m_rows->Remove(row);
  }
  if (m_rows->Count() > 0) {
    const int target = qMax(0, anchor.isEmpty() ? 0 : m_rows->Find(anchor));
    m_lbxFileDrop->SetListIndex(target);
    m_lbxFileDrop->SetScrollPosition(target);
  }
  UpdLbxHeaders();
  UpdUploadStats();
  UpdMetaData();
}

// ---- Headings, import progress, column widths ------------------------------------------

void cntUpload::UpdLbxHeaders()
{
  m_rows->SetHeading(0, Loc::kGenSubtitleFiles() + QStringLiteral(" (") + QString::number(m_rows->Count())
                          + QStringLiteral(")"));
  const bool empty = m_rows->Count() == 0;
  m_cvsDropMediaHere->setVisible(empty);
  m_btnOpenMedia->setVisible(empty);
}

void cntUpload::UpdStatusImport(qint64 counted)
{
  m_lbxFileDrop->ShowScanning(iStatusImportCnt + counted);
}

double cntUpload::dStatusImportMs() const
{
  return m_importClock->Mark();
}

void cntUpload::AdjustColumnWidths()
{
  m_lbxFileDrop->FitColumnWidths({QStringLiteral("*"), QStringLiteral("44"), QStringLiteral("0")}, {1});
}

// ---- Hand-over of subtitles ---------------------------------------------------------

void cntUpload::OpenInSync(int row)
{
  if (m_lbxFileDrop->ListIndex() < 0 || !Host())
    return;
  QStringList files;
  for (int i = 0; i < m_rows->Count(); ++i) {
    if ((row < 0 || i == row) && QFileInfo::exists(m_rows->Row(i).sPath))
      files << m_rows->Row(i).sPath;
  }
  bool handed = false;
  for (const QString &file : files)
    handed = Host()->HandOver(PageId::Sync, file) || handed;
  if (handed)
    Host()->ShowPage(PageId::Sync);
}
