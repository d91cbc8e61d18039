// The Download page's list of subtitles found: filling it for the selected
// video, its painting (sync-group dots and marks), keys, tips and context
// menu, and the hand-over of saved subtitles to the Sync page.
#include "download/cntDownload.h"

#include "state/Globals.h"
#include "controls/KxFonts.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "download/DownloadQueueModel.h"
#include "download/SubsFoundModel.h"
#include "i18n/Loc.h"
#include "util/MethodsTools.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

std::shared_ptr<structSubList> cntDownload::Candidate(qint64 id) const
{
  for (qsizetype i = 0; i < oSubList.size(); ++i) {
    if (oSubList.at(i)->iId == id)
      return oSubList.at(i);
  }
  return nullptr;
}

// ---- Filling ------------------------------------------------------------------

void cntDownload::UpdSubsFound(const QVariant &keepSelection)
{
  const bool keep = keepSelection.isValid() && keepSelection.toBool();
  const int keptIndex = keep ? m_lbxSubsFound->ListIndex() : 0;
  const int keptScroll = keep ? m_lbxSubsFound->ScrollPosition() : 0;
  const int video = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(video) || m_queue->Row(video).iStatus != DownloadQueueModel::kFound) {
    if (m_subsFound->Count() > 0) {
      m_subsFound->Clear();
      UpdLbxHeaders();
      // Emptying the list drops its selection without a change event: the
      // right side must not keep showing the video selected before.
      UpdMetaData();
    }
    return;
  }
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
  if (m_subsFound->Count() == 0 || m_lbxSubsFound->ListIndex() >= 0)
    return;
  if (keep) {
    m_lbxSubsFound->SetScrollPosition(keptScroll);
    m_lbxSubsFound->SetListIndex(keptIndex);
    // A row selected again refreshes the right side through its change
    // event; without one the side must not keep the row selected before.
    if (m_lbxSubsFound->ListIndex() < 0)
      UpdMetaData();
  } else {
    m_lbxSubsFound->SetListIndex(0);
  }
}

// ---- Set-up and painting ---------------------------------------------------------

void cntDownload::lbxSubsFound_Open()
{
  m_lbxSubsFound->setHeaderHidden(false);
  m_subsFound->SetHeading(1, Loc::kGenSyncGroupAbbreviation());
  m_subsFound->SetHeading(2, Loc::kGenLanguageShort());
  m_subsFound->SetHeading(3, Loc::kGenInformationShort());
  m_lbxSubsFound->SetColumnWidths(QStringLiteral("*,28,55,55"));
  UpdLbxHeaders();
}

void cntDownload::lbxSubsFound_CellBackgroundPaint(QPainter &g, int row, int, const QRect &cell)
{
  if (row % 2 == 0)
    g.fillRect(cell, Globals::cGlbColorAlternateRow);
}

void cntDownload::lbxSubsFound_CellTextPaint(QPainter &g, int row, int column, const QRect &cell)
{
  if (!m_subsFound->IsRow(row))
    return;
  const SubsFoundRow &data = m_subsFound->Row(row);
  g.setRenderHint(QPainter::Antialiasing);
  if (column == 1 && !data.sGroupKey.isEmpty()) {
    const SyncGroupNumbering::Mark mark = oSyncGroups.Paint(data.sGroupKey);
    m_subsFound->SetGroupNo(row, mark.sNumber);
    g.setPen(Qt::NoPen);
    QColor colour = Globals::cGlbDistinctColors.value(int(mark.iColor), Globals::cGlbColorGrey);
    colour.setAlphaF(0.75);
    g.setBrush(colour);
    g.drawEllipse(QRect(cell.left() + cell.width() / 2 - 8, cell.top() + cell.height() / 2 - 5, 10, 10));
    return;
  }
  if (column != 3)
    return;
  struct MarkLook
  {
    const char *word;
    QColor colour;
    const char *letter;
  };
  const MarkLook looks[] = {{"GREEN", Globals::cGlbColorGreen, "S"},
                            {"YELLOW", Globals::cGlbColorYellow, "B"},
                            {"BLUE", Globals::cGlbColorBlueLight, "H"}};
  QFont font = KxFonts::System();
  font.setPixelSize(11);
  g.setFont(font);
  const int h = cell.height();
  int x = 1;
  for (const MarkLook &look : looks) {
    if (!data.sMarks.contains(QLatin1String(look.word)))
      continue;
    g.setPen(Qt::NoPen);
    g.setBrush(look.colour);
    g.drawEllipse(QRect(cell.left() + x, cell.top() + 1, h - 2, h - 2));
    g.setPen(Globals::cGlbColorBlack);
    g.drawText(cell.left() + x + 3, cell.top() + h - 4, QString::fromLatin1(look.letter));
    x += 16;
  }
}

// ---- Selection, keys, clicks ------------------------------------------------------

void cntDownload::lbxSubsFound_Change()
{
  const int row = m_lbxSubsFound->ListIndex();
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
    if (IsPreviewOpen())
      ClosePreview();
    else if (m_lbxSubsFound->ListIndex() >= 0)
      ShowSubsPreview(m_lbxSubsFound->ListIndex());
    return true;
  case Qt::Key_S:
    if (!(mods & Qt::ControlModifier))
      return false;
    OpenInSync((mods & Qt::ShiftModifier) ? -1 : m_lbxSubsFound->ListIndex());
    return true;
  default:
    return false;
  }
}

void cntDownload::lbxSubsFound_MouseMove(const QPoint &pos)
{
  if (m_lbxSubsFound->ListIndex() < 0)
    return;
  const int row = m_lbxSubsFound->RowFromXY(pos);
  const int column = m_lbxSubsFound->ColumnFromXY(pos);
  if (m_subsFound->IsRow(row) && column == 1) {
    const QString number = m_subsFound->Row(row).sGroupNo;
    KxMouseTip::Show(Loc::kGenSyncGroup() + QStringLiteral(": ")
                       + (number.isEmpty() ? Loc::kGenNotApplicableAbbreviation() : number),
                     0);
  } else if (m_subsFound->IsRow(row) && column == 2) {
    const QString code = m_subsFound->Row(row).sIso;
    if (Globals::dicGlbSupportedLangs639_1ToName.contains(code)
        && Globals::dicGlbSupportedLangs639_1ToNameNative.contains(code))
      KxMouseTip::Show(Globals::dicGlbSupportedLangs639_1ToName.value(code) + QStringLiteral(" - ")
                         + Globals::dicGlbSupportedLangs639_1ToNameNative.value(code),
                       0);
  } else if (m_subsFound->IsRow(row) && column == 3 && !m_subsFound->Row(row).sHelp.isEmpty()) {
    KxMouseTip::Show(m_subsFound->Row(row).sHelp, 0);
  } else {
    KxMouseTip::Hide();
  }
  m_lbxSubsFound->viewport()->update();
}

void cntDownload::lbxSubsFound_MouseExit()
{
  KxMouseTip::Hide();
}

bool cntDownload::lbxSubsFound_MouseDown(QMouseEvent *event)
{
  if (!ListBox::IsMenuPress(event))
    return false;
  ClosePreview();
  const QPoint pos = event->position().toPoint();
  const int row = m_lbxSubsFound->RowFromXY(pos);
  if (row < 0 || m_lbxSubsFound->ColumnFromXY(pos) < 0)
    return false;
  m_lbxSubsFound->SetListIndex(row);
  ExecSubsMenu(row, event->globalPosition().toPoint());
  return true;
}

void cntDownload::ExecSubsMenu(int row, const QPoint &globalPos)
{
  const std::shared_ptr<structSubList> sub = Candidate(m_subsFound->Row(row).iId);
  const QString saved = sub ? sub->sSaveFile : QString();
  QMenu menu;
  if (!saved.isEmpty() && QFileInfo::exists(saved)) {
    ListBox::AddMenuItem(menu, Loc::kGenOpenIn() + QLatin1Char(' ') + Loc::kTitleSynchronizeSubtitles(),
                                 QStringLiteral("sync"), QStringLiteral("Ctrl+s"));
    menu.addSeparator();
    ListBox::AddMenuItem(menu, Loc::kGenShowInFinder() + QStringLiteral("..."),
                                 QStringLiteral("showinfinder"));
  } else {
    ListBox::AddMenuItem(menu, Loc::kGenSaveSubtitle(), QStringLiteral("savesubtitle"));
  }
  ListBox::AddMenuItem(menu, Loc::kQuickLook(), QStringLiteral("quicklook"), QStringLiteral("Space"));
  const QAction *chosen = menu.exec(globalPos);
  const QString tag = chosen ? chosen->data().toString() : QString();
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
  for (int i = row < 0 ? 0 : row; row < 0 ? i < m_subsFound->Count() : i == row; ++i) {
    if (!m_subsFound->IsRow(i) || !m_subsFound->Row(i).sMarks.contains(QLatin1String("GREEN")))
      continue;
    const std::shared_ptr<structSubList> sub = Candidate(m_subsFound->Row(i).iId);
    if (sub && !sub->sSaveFile.isEmpty() && QFileInfo::exists(sub->sSaveFile))
      handed = HandOverTo(PageId::Sync, sub->sSaveFile) || handed;
  }
  if (handed)
    ShowPage(PageId::Sync);
}
