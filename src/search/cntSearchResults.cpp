// The Search page's result list: filling it for the id in the id field, its
// keys and context menu, the quick look, saving a result through the Save
// dialog ("get"), and the hand-over of a saved result to the Sync page.
// Every action holds on to the result's number taken before a menu or a
// dialog opens, since answers may rebuild the list meanwhile.
#include "search/cntSearch.h"

#include "search/SearchIdRules.h"
#include "search/SearchRequests.h"
#include "search/SubtitleSaveDialog.h"

#include "jobs/JobQueue.h"
#include "state/Globals.h"
#include "controls/ListBox.h"
#include "controls/ListScroll.h"
#include "found/SubsFoundList.h"
#include "found/SubsFoundModel.h"
#include "i18n/Loc.h"
#include "util/MethodsTools.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTimer>

void cntSearch::UpdSubsFound(bool keepSelection)
{
  const bool keep = keepSelection && m_subsFound->Count() > 0;
  const int keptIndex = keep ? m_lbxSubsFound->ListIndex() : -1;
  const int keptScroll = keep ? m_lbxSubsFound->ScrollPosition() : 0;
  if (!keep)
    oSyncGroups.Reset();
  // Results are kept under the 7-digit id: an 8-character id with a leading
  // zero lists its own.
  const QString id7 = SearchIdRules::Accepts(m_txtIMDb->text()) ? SearchIdRules::Id7(m_txtIMDb->text()) : QString();
  QList<SubsFoundRow> rows;
  for (const std::shared_ptr<structSubList> &sub : std::as_const(oSubList)) {
    if (!id7.isEmpty() && sub->sIdImdb == id7)
      rows << SubsFoundModel::RowOf(*sub);
  }
  m_subsFound->SetRows(rows);
  UpdLbxHeaders();
  if (m_subsFound->Count() == 0 || m_lbxSubsFound->ListIndex() >= 0)
    return;
  // A fresh listing starts on its first result, so that the details show
  // and Return saves at once; a refresh keeps what the user had.
  if (keep && keptIndex < m_subsFound->Count()) {
    ListScroll::RestoreSelection(m_lbxSubsFound, keptIndex, keptScroll);
  } else {
    m_lbxSubsFound->SetListIndex(0);
  }
}

void cntSearch::lbxSubsFound_Change()
{
  const int row = m_lbxSubsFound->ListIndex();
  if (SubsFoundList::IsPreviewOpen() && row >= 0)
    ShowSubsPreview(row);
  else
    SubsFoundList::ClosePreview();
  UpdMetaData();
}

bool cntSearch::lbxSubsFound_KeyDown(QKeyEvent *key)
{
  const int row = m_lbxSubsFound->ListIndex();
  switch (key->key()) {
  case Qt::Key_Enter:
  case Qt::Key_Return:
    SubsFoundList::ClosePreview();
    ShellLaunchGet();
    return true;
  case Qt::Key_Escape:
    SubsFoundList::ClosePreview();
    return true;
  case Qt::Key_Space:
    if (SubsFoundList::IsPreviewOpen())
      SubsFoundList::ClosePreview();
    else if (row >= 0)
      ShowSubsPreview(row);
    return true;
  default:
    return false;
  }
}

bool cntSearch::lbxSubsFound_MouseDown(QMouseEvent *event)
{
  if (!ListBox::IsMenuPress(event))
    return false;
  SubsFoundList::ClosePreview();
  const QPoint pos = event->position().toPoint();
  const int row = m_lbxSubsFound->RowFromXY(pos);
  if (!m_subsFound->IsRow(row))
    return false;
  m_lbxSubsFound->SetListIndex(row);
  ExecSubsMenu(m_subsFound->Row(row).iId, event->globalPosition().toPoint());
  return true;
}

void cntSearch::ExecSubsMenu(qint64 resultNumber, const QPoint &globalPos)
{
  const std::shared_ptr<structSubList> sub = Result(resultNumber);
  const QString saved = sub ? sub->sSaveFile : QString();
  const QString tag = SubsFoundList::ChooseMenuItem(saved, globalPos, {}, fnChooseMenuItem);
  if (tag == QLatin1String("sync"))
    OpenInSync(resultNumber);
  else if (tag == QLatin1String("showinfinder") && QFileInfo::exists(saved))
    MethodsTools::ShowFileOnDisk(saved);
  else if (tag == QLatin1String("savesubtitle"))
    ShellLaunchGet(resultNumber);
  else if (tag == QLatin1String("quicklook")) {
    for (int row = 0; row < m_subsFound->Count(); ++row) {
      if (m_subsFound->Row(row).iId == resultNumber)
        ShowSubsPreview(row);
    }
  }
}

void cntSearch::ShowSubsPreview(int row)
{
  SubsFoundList::OpenPreview(m_lbxSubsFound, m_subsFound, oSubList, row);
}

// ---- Saving ---------------------------------------------------------------------

QString cntSearch::ChooseSavePath(const QString &folder, const QString &suggestedName)
{
  if (fnChooseSavePath)
    return fnChooseSavePath(folder, suggestedName);
  SubtitleSaveDialog dialog(window(), QDir(folder).filePath(suggestedName), QStringLiteral("SubRip (*.srt)"));
  return dialog.exec() == QDialog::Accepted ? dialog.ChosenPath() : QString();
}

QString cntSearch::SaveFolder() const
{
  // The video of the Smart Search while the field still names it; else the
  // folder last used, or the system's place for downloads when that is gone.
  if (!sGuessFile.isEmpty()
      && QFileInfo(sGuessFile).fileName().compare(m_txtFileNameGuess->text(), Qt::CaseInsensitive) == 0)
    return QFileInfo(sGuessFile).absolutePath();
  const QString last = Globals::sGlbLastOpenPath;
  if (!last.isEmpty() && QFileInfo(last).isDir())
    return QDir::fromNativeSeparators(last);
  return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

void cntSearch::btnSaveSubtitle_Action()
{
  const int row = m_lbxSubsFound->ListIndex();
  if (m_bSaveAsked || !m_subsFound->IsRow(row))
    return;
  m_bSaveAsked = true;
  const qint64 resultNumber = m_subsFound->Row(row).iId;
  QTimer::singleShot(0, this, [this, resultNumber] {
    m_bSaveAsked = false;
    ShellLaunchGet(resultNumber);
  });
}

void cntSearch::ShellLaunchGet(qint64 resultNumber)
{
  if (resultNumber == 0) {
    const int row = m_lbxSubsFound->ListIndex();
    if (!m_subsFound->IsRow(row))
      return;
    resultNumber = m_subsFound->Row(row).iId;
  }
  const std::shared_ptr<structSubList> sub = Result(resultNumber);
  if (!sub)
    return;
  if (!SearchIdRules::IsDigits(sub->sIdSubtitleFile)) {
    // An id that is no plain number would reach the helper as an option.
    MethodsTools::SoundPlay(QStringLiteral("Pop"));
    return;
  }
  const QString suggested = SearchRequests::SuggestedName(sub->sMovieReleaseName, sub->sIso639,
                                                          Globals::bGlbIncludeLangCode);
  const QString path = ChooseSavePath(SaveFolder(), suggested);
  if (path.isEmpty())
    return;
  const QString savePath = QDir::toNativeSeparators(path);
  m_jobs->Start(Request(SearchJobTag::Get, SearchRequests::Get(sub->sIdSubtitleFile, savePath, suggested),
                        QString::number(resultNumber), QString(), savePath));
  UpdateStatusBar();
}

void cntSearch::OpenInSync(qint64 resultNumber)
{
  const std::shared_ptr<structSubList> sub = Result(resultNumber);
  if (!sub || sub->sSaveFile.isEmpty() || !QFileInfo::exists(sub->sSaveFile) || !Host())
    return;
  Host()->HandOver(PageId::Sync, sub->sSaveFile);
  Host()->ShowPage(PageId::Sync);
}
