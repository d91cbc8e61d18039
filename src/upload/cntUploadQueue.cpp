// The Upload page's list: its handlers, adding subtitle files (folders are
// walked off the main thread), removing rows and cleaning up, the headings
// and column widths, and the hand-over of subtitles to the Sync page.
#include "upload/cntUpload.h"

#include "upload/UploadListModel.h"
#include "upload/cntUploadDetails.h"

#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "controls/MethodsToolsWidgets.h"
#include "controls/StatusBadge.h"
#include "i18n/Loc.h"
#include "services/SubtitleImport.h"
#include "services/UnreadableName.h"
#include "state/DropTypes.h"
#include "state/FileType.h"
#include "state/Globals.h"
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
  m_lbxFileDrop->OpenAsQueue(m_rows, QStringLiteral("*,44,0"), DropTypes::Subtitles());
  m_lbxFileDrop->ClaimControlKeys({Qt::Key_S});
  iLbxFileDropListIdx = -1;
  UpdLbxHeaders();
  // A walk's progress shows in the heading; its files are added in walk order.
  connect(m_import, &SubtitleImport::Counted, this, [this](qint64 entries) {
    m_rows->ShowScanning(iStatusImportCnt + entries);
  });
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
  const QAction *chosen = menu.exec(globalPos);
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
  // Files given themselves are added at once; folders are walked on the
  // pool and their files added, in walk order, when the walk is done.
  bool folders = false;
  for (const QString &file : files)
    folders = folders || QFileInfo(file).isDir();
  if (!folders) {
    qint64 entries = 0;
    const QStringList found = SubtitleImport::Walk(files, entries);
    ImportFinished(found, entries, files, true);
    return;
  }
  m_import->Start(files, [this, files](const QStringList &found, qint64 entries) {
    ImportFinished(found, entries, files, true);
  });
}

void cntUpload::FillFileDrop(const QString &path)
{
  if (path.isEmpty()) {
    SelectFirstIfNone();
    return;
  }
  if (!QFileInfo(path).isDir()) {
    ++iStatusImportCnt;
    if (UnreadableName::Admit(path) && SubtitleImport::Accepts(QFileInfo(path)))
      QueueFile(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), true);
    SelectFirstIfNone();
    return;
  }
  // A folder handed over or opened with the application: its files come
  // once the walk is done, and the queue driver runs then.
  m_import->Start({path}, [this, path](const QStringList &found, qint64 entries) {
    ImportFinished(found, entries, {path}, false);
  });
}

void cntUpload::ImportFinished(const QStringList &files, qint64 entries, const QStringList &given, bool fromDrop)
{
  iStatusImportCnt += entries;
  // The last file given itself that joins the list ends selected; one
  // already listed leaves the selection where it is.
  QString select;
  for (const QString &item : given) {
    const QFileInfo info(item);
    const QString path = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.isDir() && SubtitleImport::Accepts(info) && !m_rows->IsQueued(path))
      select = path;
  }
  AddImported(files, select);
  UpdLbxHeaders();
  ProcFileDrop();
  if (fromDrop)
    iStatusImportCnt = 0;
}

void cntUpload::AddImported(const QStringList &files, const QString &selectPath)
{
  for (const QString &file : files)
    QueueFile(file, false);
  const int row = selectPath.isEmpty() ? -1 : m_rows->Find(selectPath);
  if (row >= 0) {
    m_lbxFileDrop->SetScrollPosition(row);
    m_lbxFileDrop->SetListIndex(row);
  }
  SelectFirstIfNone();
}

void cntUpload::QueueFile(const QString &path, bool select)
{
  m_cvsDropMediaHere->setVisible(false);
  m_btnOpenMedia->setVisible(false);
  if (m_rows->IsQueued(path))
    return;
  const int row = m_rows->Append(path);
  if (select) {
    m_lbxFileDrop->SetScrollPosition(row);
    m_lbxFileDrop->SetListIndex(row);
  }
  if (Host() && Host()->ShownPage() != PageId::Upload)
    Host()->ShowPage(PageId::Upload);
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
  // The heading shows the new count at once, and the next import counts anew.
  UpdLbxHeaders();
  iStatusImportCnt = 0;
  if (m_rows->Count() > 0)
    ProcFileDrop();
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
  m_rows->Remove(row);
  if (m_rows->Count() > 0)
    m_lbxFileDrop->SetListIndex(qMin(row, m_rows->Count() - 1));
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
