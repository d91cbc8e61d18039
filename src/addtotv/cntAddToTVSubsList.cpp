// The Add-to-TV page's list of the subtitles attached to the selected video:
// its set-up and rebuild, painting (stripes, the mark of an embedded
// subtitle or of one whose read failed), tips, keys, the file and language
// menus, Save As, removal, the five buttons on the bar below it with the
// strip toggles, and the hand-over of subtitle files to the Upload and Sync
// pages.
//
// The list holds nothing of its own: every rebuild reads the page's records.
// A row names its subtitle by path, and the actions find the record by it.
#include "addtotv/cntAddToTV.h"
#include "controls/PopupMenuRun.h"

#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvSubsListModel.h"
#include "addtotv/SubtitleMatch.h"
#include "addtotv/SubtitleSrt.h"
#include "controls/CanvasButton.h"
#include "controls/EdgeLocks.h"
#include "controls/KxMouseTip.h"
#include "controls/KxSplitter.h"
#include "controls/ListBox.h"
#include "controls/ListScroll.h"
#include "controls/MethodsExtends.h"
#include "controls/MethodsToolsWidgets.h"
#include "helpers/HelperAnswer.h"
#include "i18n/Loc.h"
#include "jobs/JobQueue.h"
#include "pages/HandOverRows.h"
#include "shared/SafeWrite.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "util/MethodsTools.h"
#include "util/SingleActionTimer.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace {
constexpr int kRebuildDelayMs = 50;  // quick moves through the queue rebuild once
constexpr int kLanguageColumn = 1;
}  // namespace

void cntAddToTV::ConnectSubtitleList()
{
  lbxSubsFound_Open();
  m_lbxSubsFound->fnCellBackgroundPaint = [this](QPainter &g, int row, int column, const QRect &cell) {
    lbxSubsFound_CellBackgroundPaint(g, row, column, cell);
  };
  m_lbxSubsFound->fnCellTextPaint = [this](QPainter &g, int row, int column, const QRect &cell) {
    lbxSubsFound_CellTextPaint(g, row, column, cell);
  };
  m_lbxSubsFound->fnChange = [this] { lbxSubsFound_Change(); };
  m_lbxSubsFound->fnKeyDown = [this](QKeyEvent *key) { return lbxSubsFound_KeyDown(key); };
  m_lbxSubsFound->fnMouseMove = [this](const QPoint &pos) { lbxSubsFound_MouseMove(pos); };
  m_lbxSubsFound->fnMouseDown = [this](QMouseEvent *event) { return lbxSubsFound_MouseDown(event); };
  m_lbxSubsFound->bMenuOnKeys = true;
  // Another video selected, or the selected one gone: the list follows.
  connect(m_lbxFileDrop->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &cntAddToTV::ScheduleSubsFound);
  connect(m_queue, &QAbstractItemModel::rowsRemoved, this, &cntAddToTV::ScheduleSubsFound);
  connect(m_queue, &QAbstractItemModel::modelReset, this, &cntAddToTV::ScheduleSubsFound);
  // The detections under way, so that a language chosen by hand can drop
  // the answer still to come.
  connect(m_subJobs, &JobQueue::Started, this, [this](quint64 request, const QVariant &tag) {
    const auto asked = tag.value<AddToTvSubsTag>();
    if (asked.eAsked == AddToTvSubsAnswerParser::Asked::LDetect)
      m_detectionRuns.insert(asked.sPath, request);
  });
  connect(m_subJobs, &JobQueue::Answered, this, [this](const JobAnswer &answer) {
    const auto asked = answer.vTag.value<AddToTvSubsTag>();
    if (asked.eAsked == AddToTvSubsAnswerParser::Asked::LDetect)
      m_detectionRuns.remove(asked.sPath);
  });
  BuildSubtitleButtons();
}

// ---- Set-up and rebuild ------------------------------------------------------------

void cntAddToTV::lbxSubsFound_Open()
{
  m_lbxSubsFound->AcceptFileDrops(DropTypes::Subtitles());
  m_lbxSubsFound->ClaimControlKeys({Qt::Key_S, Qt::Key_U, kLanguageMenuKeys.key()});
  m_lbxSubsFound->setHeaderHidden(false);
  m_lbxSubsFound->header()->setSectionsClickable(false);
  m_subsList->SetHeading(kLanguageColumn, Loc::kGenLanguageShort());
  UpdLbxHeaders();
}

void cntAddToTV::ScheduleSubsFound()
{
  SingleActionTimer::CancelCall(this, &cntAddToTV::UpdSubsFound);
  SingleActionTimer::CallLater(kRebuildDelayMs, this, &cntAddToTV::UpdSubsFound, QVariant());
}

void cntAddToTV::UpdSubsFound(const QVariant &keep)
{
  const bool keeping = keep.isValid() && keep.toBool();
  const int keptRow = keeping ? qMax(0, m_lbxSubsFound->ListIndex()) : 0;
  const QString keptPath = keeping && m_subsList->IsRow(keptRow) ? m_subsList->Row(keptRow).sPath : QString();
  const int keptScroll = keeping ? m_lbxSubsFound->ScrollPosition() : 0;
  const QString video = SelectedVideoPath();
  if (video.isEmpty()) {
    if (m_subsList->Count() > 0) {
      m_subsList->Clear();
      lbxSubsFound_Change();
      UpdLbxHeaders();
    }
    return;
  }
  // A reset clears the selection without telling the list: the row chosen
  // below (or none) is shown afresh even when its index is the old one.
  m_subsList->Fill(oMetaDataSubs, video, dicSubsFailed);
  iLbxSubsFoundListIdx = kNoSubsShown;
  UpdLbxHeaders();
  if (m_subsList->Count() == 0) {
    lbxSubsFound_Change();
    return;
  }
  if (keeping) {
    // The same subtitle stays selected when rows come before it (a file
    // extracted from the video); else the same place within the rows.
    const int row = m_subsList->RowOf(keptPath);
    ListScroll::RestoreSelection(m_lbxSubsFound, row >= 0 ? row : qMin(keptRow, m_subsList->Count() - 1), keptScroll);
    UpdMetaData();
  } else {
    m_lbxSubsFound->SetListIndex(0);
  }
  lbxSubsFound_Change();
}

void cntAddToTV::lbxSubsFound_Change()
{
  const int row = m_lbxSubsFound->ListIndex();
  if (row == iLbxSubsFoundListIdx)
    return;
  iLbxSubsFoundListIdx = row;
  RefreshSubsPreview();
}

// ---- Painting and tips -----------------------------------------------------------------

void cntAddToTV::lbxSubsFound_CellBackgroundPaint(QPainter &g, int row, int, const QRect &cell)
{
  ListBox::PaintStripe(g, row, cell);
}

void cntAddToTV::lbxSubsFound_CellTextPaint(QPainter &g, int row, int column, const QRect &cell)
{
  if (column != 0 || !m_subsList->IsMarked(row))
    return;
  // The mark, then the name without any prefix. A subtitle left out of the
  // copy bears the failed state's mark of the video list: a white "!" on
  // red; an embedded one the frame's colour.
  const int height = cell.height();
  const int diameter = qMax(1, height - 6);
  const QRect mark(cell.left(), cell.top() + 3, diameter, diameter);
  const bool failed = m_subsList->IsFailed(row);
  g.setRenderHint(QPainter::Antialiasing, true);
  g.setPen(Qt::NoPen);
  g.setBrush(failed ? Globals::cGlbColorRed : cBorderColor);
  g.drawEllipse(mark);
  if (failed) {
    g.setPen(Globals::cGlbColorWhite);
    g.setFont(m_lbxSubsFound->font());
    g.drawText(mark, Qt::AlignCenter, QStringLiteral("!"));
  }
  const bool highlighted = row == m_lbxSubsFound->ListIndex() && MethodsExtends::rectHasFocus(m_lbxSubsFound);
  g.setPen(highlighted ? Globals::cGlbColorWhite : Globals::cGlbColorBlack);
  g.setFont(m_lbxSubsFound->font());
  const QFontMetrics metrics(g.font());
  const int margin = m_lbxSubsFound->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_lbxSubsFound) + 1;
  // Drawn whole: the cell's edge cuts it, without a mark.
  g.drawText(cell.left() + margin + height, cell.top() + metrics.ascent(), m_subsList->ShownName(row));
}

void cntAddToTV::lbxSubsFound_MouseMove(const QPoint &pos)
{
  const std::optional<QString> tip =
    m_subsList->TipAt(m_lbxSubsFound->ListIndex() >= 0, m_lbxSubsFound->RowFromXY(pos),
                      m_lbxSubsFound->ColumnFromXY(pos), pos.x(), m_lbxSubsFound->RowHeight());
  if (!tip)
    return;
  if (tip->isEmpty())
    KxMouseTip::Hide();
  else
    KxMouseTip::Show(*tip, 0);
}

// ---- Keys --------------------------------------------------------------------------------

bool cntAddToTV::lbxSubsFound_KeyDown(QKeyEvent *key)
{
  if (ListBox::ActOnQueueKey(
        key, {[this] { RefreshSubsPreview(); }, [this] { RemoveFileDropItemSub(); }, [this] { AddMediaDialogSub(); }}))
    return true;
  const int row = m_lbxSubsFound->ListIndex();
  const bool control = key->modifiers().testFlag(Qt::ControlModifier);
  const bool shift = key->modifiers().testFlag(Qt::ShiftModifier);
  if (!control)
    return false;
  // The language menu, which the pointer opens on the language column.
  if (key->keyCombination() == kLanguageMenuKeys) {
    m_lbxSubsFound->MenuFromKeys(kLanguageColumn);
    return true;
  }
  switch (key->key()) {
  case Qt::Key_S:
    OpenInSync(shift ? -1 : row);  // nothing without a selected row
    return true;
  case Qt::Key_U:
    if (row < 0)
      return false;
    OpenInUpload(shift ? -1 : row);
    return true;
  default:
    return false;
  }
}

// ---- Menus ----------------------------------------------------------------------------------

QString cntAddToTV::ChooseSubsMenuItem(const QList<AddToTvSubsMenuItem> &items, const QPoint &globalPos)
{
  if (fnChooseSubsMenuItem) {
    QStringList tags;
    for (const AddToTvSubsMenuItem &item : items)
      if (!item.sTag.isEmpty())
        tags << item.sTag;
    return fnChooseSubsMenuItem(tags);
  }
  QMenu menu;
  for (const AddToTvSubsMenuItem &item : items) {
    if (item.sTag.isEmpty()) {
      menu.addSeparator();
      continue;
    }
    QAction *action = ListBox::AddMenuItem(menu, item.sCaption, item.sTag, item.sShortcut);
    action->setCheckable(item.bChecked);
    action->setChecked(item.bChecked);
  }
  const QAction *chosen = PopupMenuRun::Exec(menu, globalPos);
  return chosen ? chosen->data().toString() : QString();
}

bool cntAddToTV::lbxSubsFound_MouseDown(QMouseEvent *event)
{
  const QPoint pos = event->position().toPoint();
  const int row = m_lbxSubsFound->RowFromXY(pos);
  const int column = m_lbxSubsFound->ColumnFromXY(pos);
  if (row < 0 || column < 0)
    return false;
  const QPoint globalPos = event->globalPosition().toPoint();
  if (column == kLanguageColumn) {
    // Any press on the language opens its menu; the list then goes on
    // with the press as usual.
    m_lbxSubsFound->SetListIndex(row);
    const QString file = m_subsList->Row(row).sPath;
    const QString code =
      ChooseSubsMenuItem(AddToTvSubsListModel::LanguageMenu(m_subsList->Row(row).sLang639_1), globalPos);
    // An answer may have rebuilt the list while the menu was open: the choice
    // goes to the subtitle it was made for, wherever its row is now.
    if (!code.isEmpty() && m_subsList->IsRow(m_subsList->RowOf(file)))
      ApplyMenuLanguage(m_subsList->RowOf(file), code);
    return false;
  }
  if (column != 0 || !ListBox::IsMenuPress(event))
    return false;
  m_lbxSubsFound->SetListIndex(row);
  const QString file = m_subsList->Row(row).sPath;
  if (file.isEmpty())
    return false;
  const QString tag = ChooseSubsMenuItem(AddToTvSubsListModel::FileMenu(m_subsList->IsEmbedded(row)), globalPos);
  const int now = m_subsList->RowOf(file);
  if (tag.isEmpty() || !m_subsList->IsRow(now))
    return true;
  if (now != m_lbxSubsFound->ListIndex())
    m_lbxSubsFound->SetListIndex(now);
  ApplySubsMenuItem(now, tag);
  return true;
}

void cntAddToTV::ApplySubsMenuItem(int row, const QString &tag)
{
  if (!m_subsList->IsRow(row))
    return;
  const QString file = m_subsList->Row(row).sPath;
  if (tag == QLatin1String("saveas"))
    SaveSubtitleAs(row);
  else if (tag == QLatin1String("upload"))
    OpenInUpload(row);
  else if (tag == QLatin1String("sync"))
    OpenInSync(row);
  else if (tag == QLatin1String("removeitem"))
    RemoveFileDropItemSub();
  else if (tag == QLatin1String("showinfinder") && QFileInfo::exists(file))
    MethodsTools::ShowFileOnDisk(file);
}

structMetaDataSubs *cntAddToTV::SubsRecordOf(int row)
{
  if (!m_subsList->IsRow(row))
    return nullptr;
  const QString &file = m_subsList->Row(row).sPath;
  for (structMetaDataSubs &record : oMetaDataSubs)
    if (record.oSubFile == file)
      return &record;
  return nullptr;
}

void cntAddToTV::ApplyMenuLanguage(int row, const QString &code639_1)
{
  structMetaDataSubs *record = SubsRecordOf(row);
  if (!record || !SubtitleMatch::SetLanguage(*record, code639_1))
    return;
  const QString file = record->oSubFile;
  dicMetaLangDetectRequestsQ.remove(file);
  const quint64 running = m_detectionRuns.take(file);
  if (running != 0 && m_subJobs->IsWanted(running))
    m_subJobs->Forget(running);
  m_subsList->SetLanguage(row, record->sLangName, record->sLang639_1);
  // The language decides the encoding the preview guesses.
  RefreshSubsPreview();
}

// ---- Save As ----------------------------------------------------------------------------------

void cntAddToTV::ShowSavedStatus(const QString &text, bool failed)
{
  if (Host())
    Host()->ShowStatusText(text);
  if (failed)
    MethodsTools::SoundPlay(QStringLiteral("Submarine"));
}

void cntAddToTV::SaveSubtitleAs(int row)
{
  const structMetaDataSubs *record = SubsRecordOf(row);
  const QString video = SelectedVideoPath();
  if (!record || video.isEmpty())
    return;
  // Only a whole subtitle is written: a part would pass for the file. A
  // read that failed will never load: its reason, as the preview shows it.
  if (const auto failed = dicSubsFailed.constFind(record->oSubFile); failed != dicSubsFailed.cend()) {
    ShowSavedStatus(failed.value(), true);
    return;
  }
  if (record->iSubsLoadingStatus != 20) {
    if (Host())
      Host()->ShowStatusText(Loc::kGenLoading() + QStringLiteral("..."));
    MethodsTools::SoundPlay(QStringLiteral("Pop"));
    return;
  }
  // The text as it stands now, before the dialog lets anything change it.
  const QByteArray bytes =
    SubtitleSrt::Make({record->sContent.toLatin1(), record->oValidEncodings, record->sEncodingSelected,
                       record->sLang639_1, Globals::dicGlbSupportedLangsDefaultsMapping, sPrefSyncEncodingOpen},
                      HelperAnswer::Delimiter(), bStripHtml, bStripSpaces)
      .sSrt.toUtf8();
  const QString folder = QDir::toNativeSeparators(QFileInfo(video).absolutePath());
  const QString name = MethodsTools::StripExtension(QFileInfo(video).fileName());
  const QString target = fnChooseSubsSavePath
                           ? fnChooseSubsSavePath(folder, name)
                           : QFileDialog::getSaveFileName(window(), Loc::kGenSaveAs(), QDir(folder).filePath(name),
                                                          MethodsTools::SubtitleFilter());
  if (target.isEmpty())
    return;
  const QString saved = QFileInfo(target).fileName();
  if (!SafeWrite::Replace(target, bytes)) {
    ShowSavedStatus(MethodsTools::ReplaceFirst(Loc::kGenThereWasAnErrorSavingFile(), u"{filename}", saved), true);
    return;
  }
  ShowSavedStatus(Loc::kStsSaved() + QStringLiteral(": ") + saved + QStringLiteral(" - ") + Loc::kGenEncoding()
                    + QStringLiteral(": UTF-8 (UTF-8)"),
                  false);
}

// ---- Removal ------------------------------------------------------------------------------------

void cntAddToTV::RemoveFileDropItemSub()
{
  const int row = m_lbxSubsFound->ListIndex();
  if (!m_subsList->IsRow(row))
    return;
  RemoveSubtitleFile(m_subsList->Row(row).sPath);
  m_subsList->Remove(row);
  lbxSubsFound_Change();
  UpdLbxHeaders();
  if (m_subsList->Count() > 0) {
    // The row that followed moves into the place; after the last, the new last.
    m_lbxSubsFound->SetListIndex(qMin(row, m_subsList->Count() - 1));
    lbxSubsFound_Change();
  }
  UpdateStatusBar();
}

void cntAddToTV::ClearAllSub()
{
  const QString video = SelectedVideoPath();
  if (video.isEmpty())
    return;
  oMetaDataSubs.removeIf([&video](const structMetaDataSubs &record) { return record.oVidFile == video; });
  dicLoadSubFilesQ.removeIf([&video](const auto &entry) { return entry.value() == video; });
  m_subsList->Clear();
  lbxSubsFound_Change();
  UpdLbxHeaders();
  UpdateStatusBar();
}

// ---- Hand-over ------------------------------------------------------------------------------------

void cntAddToTV::OpenInUpload(int row)
{
  HandOverSubs(PageId::Upload, row);
}

void cntAddToTV::OpenInSync(int row)
{
  HandOverSubs(PageId::Sync, row);
}

void cntAddToTV::HandOverSubs(PageId page, int row)
{
  // The list and its records stay as they are.
  if (m_lbxSubsFound->ListIndex() >= 0)
    HandOverRows::Send(Host(), page, row, m_subsList->Count(),
                       [this](int i) { return m_subsList->IsRow(i) ? m_subsList->Row(i).sPath : QString(); });
}

// ---- The buttons on the bar below the list -------------------------------------------------------

void cntAddToTV::BuildSubtitleButtons()
{
  const int left = EdgeLocks::Left | EdgeLocks::Top;
  m_cvsBtnAddSub = MakeButton(
    m_cvsSplitter8, QStringLiteral("cvsBtnAddSub"), 7, Loc::kGenAdd() + QStringLiteral("..."),
    [this] { AddMediaDialogSub(); }, &CanvasButton::PaintPlus, left);
  m_cvsBtnRemoveSub = MakeButton(
    m_cvsSplitter8, QStringLiteral("cvsBtnRemoveSub"), 27, Loc::kGenRemoveItem(), [this] { RemoveFileDropItemSub(); },
    &CanvasButton::PaintMinus, left);
  m_cvsBtnStripHtml = MakeButton(
    m_cvsSplitter8, QStringLiteral("cvsBtnStripHtml"), 57, Loc::kGenRemoveHTML(),
    [this] { ToggleStrip(bStripHtml, m_cvsBtnStripHtml); },
    [this](QPainter &g, bool pressed) { CanvasButton::PaintStripHtml(g, pressed, bStripHtml); }, left);
  m_cvsBtnStripSpaces = MakeButton(
    m_cvsSplitter8, QStringLiteral("cvsBtnStripSpaces"), 77, Loc::kGenRemoveSpaces(),
    [this] { ToggleStrip(bStripSpaces, m_cvsBtnStripSpaces); },
    [this](QPainter &g, bool pressed) { CanvasButton::PaintStripSpaces(g, pressed, bStripSpaces); }, left);
  m_cvsBtnClearAllSub = MakeButton(
    m_cvsSplitter8, QStringLiteral("cvsBtnClearAllSub"), 428, Loc::kGenClearAll(), [this] { ClearAllSub(); },
    &CanvasButton::PaintCross, EdgeLocks::Right | EdgeLocks::Top);
  m_cvsBtnStripHtml->fnChecked = [this] { return bStripHtml; };
  m_cvsBtnStripSpaces->fnChecked = [this] { return bStripSpaces; };
  m_cvsBtnStripHtml->bHidesTipOnPress = false;
  m_cvsBtnStripSpaces->bHidesTipOnPress = false;
  m_cvsBtnStripHtml->TakeKeys(CanvasButton::kStripHtmlKeys, this);
  m_cvsBtnStripSpaces->TakeKeys(CanvasButton::kStripSpacesKeys, this);
  m_cvsBtnClearAllSub->TakeKeys(CanvasButton::kClearListKeys, m_lbxSubsFound);
}

void cntAddToTV::ToggleStrip(bool &flag, CanvasButton *button)
{
  flag = !flag;
  // The cleaned cues show where the user was reading.
  iScrollPosition = m_lbxSubsPreview->ScrollPosition();
  RefreshSubsPreview();
  KxMouseTip::Hide();
  button->update();
}
