// The Search page's query fields: the title field with its suggestion list,
// the IMDb id field where every way of searching ends, and the Smart Search
// field. A field set from code runs its change handler at once (Qt's
// textChanged), so these handlers are written to be entered again from
// inside one another.
#include "search/cntSearch.h"

#include "services/UnreadableName.h"
#include "search/SearchIdRules.h"
#include "title/SuggestionListModel.h"
#include "title/TitleSuggestionList.h"

#include "jobs/WaitingIds.h"
#include "services/TitleSuggestions.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "util/SingleActionTimer.h"
#include "controls/ListBox.h"
#include "found/SubsFoundModel.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

// ---- The title field ---------------------------------------------------------------

QString cntSearch::FocusedName() const
{
  const QWidget *focused = QApplication::focusWidget();
  return focused ? focused->objectName() : QString();
}

SuggestionListModel *cntSearch::SuggestionRows() const
{
  return m_suggest->Rows();
}

QTimer *cntSearch::tmrHideLbxImdbSearch() const
{
  return m_suggest->HideTimer();
}

void cntSearch::ShowSuggestions(const QList<TitleSuggestions::Suggestion> &rows)
{
  m_suggest->ShowSuggestions(rows);
}

void cntSearch::QueueSuggested(const QList<TitleSuggestions::Suggestion> &rows)
{
  for (const TitleSuggestions::Suggestion &row : rows) {
    const QString id7 = SearchIdRules::Id7(row.sImdb);
    if (!dicMetaRequestsQ.contains(id7) && id7 != QLatin1String("0000000"))
      dicMetaRequestsQ.insert(id7, false);
  }
  if (WaitingIds::AnyWaiting(dicMetaRequestsQ))
    tmrProcessGetInfo()->start();
}

void cntSearch::ResetSearchFields()
{
  const QString focused = FocusedName();
  for (QLineEdit *field : {m_txtIMDbSearch, m_txtFileNameGuess, m_txtIMDb}) {
    if (QApplication::focusWidget() && focused.compare(field->objectName(), Qt::CaseInsensitive) != 0
        && !field->text().isEmpty())
      field->setText(QString());
    // The list goes right after the title field, before the other fields'
    // handlers run.
    if (field == m_txtIMDbSearch && m_txtIMDbSearch->text().isEmpty()) {
      m_suggest->bKeepLbxIMDbSearchOpen = false;
      m_suggest->ShowList(false);
    }
  }
  if (m_popEpisodes->count() > 0) {
    m_popEpisodes->clear();
    m_popEpisodes->setEnabled(false);
    m_arrEpisodes->setEnabled(false);
  }
}

// ---- The id field ---------------------------------------------------------------------

void cntSearch::txtIMDb_TextChange()
{
  const QString text = m_txtIMDb->text();
  if (!sGuessFile.isEmpty() && dicGuessItCache.contains(sGuessFile)
      && dicGuessItCache.value(sGuessFile) != SearchIdRules::Id7(text))
    sGuessFile.clear();
  if (!SearchIdRules::Accepts(text)) {
    // No "list" may go out for a text the field refuses.
    SingleActionTimer::CancelCall(this, &cntSearch::LaunchList);
    ResetSearchFields();
    UpdSubsFound(false);
    UpdMetaData();
    return;
  }
  const QString id7 = SearchIdRules::Id7(text);
  if (m_subsFound->Count() > 0) {
    m_subsFound->Clear();
    UpdLbxHeaders();
  }
  if (!Globals::dicGlbMetaData.contains(id7)) {
    dicMetaRequestsQ.insert(id7, false);
    tmrProcessGetInfo()->start();
  }
  if (dicSubImdbsRequested.contains(id7)) {
    UpdSubsFound(false);
  } else {
    SingleActionTimer::CancelCall(this, &cntSearch::LaunchList);
    SingleActionTimer::CallLater(kListDelayMs, this, &cntSearch::LaunchList);
  }
  UpdMetaData();
}

bool cntSearch::txtIMDb_KeyDown(QKeyEvent *key)
{
  if (key->key() != Qt::Key_Escape)
    return false;
  m_txtIMDb->setText(QString());
  return true;
}

// ---- The Smart Search field ----------------------------------------------------------

void cntSearch::txtFileNameGuess_TextChange()
{
  const QString text = m_txtFileNameGuess->text();
  SingleActionTimer::CancelCall(this, &cntSearch::GuessIt);
  if (text.isEmpty()) {
    sGuessFile.clear();
    if (QApplication::focusWidget() == m_txtFileNameGuess)
      m_txtIMDb->setText(QString());
    return;
  }
  // The field shows a dropped video's name: the video itself is identified.
  if (!sGuessFile.isEmpty() && QFileInfo(sGuessFile).fileName() == text)
    return;
  sGuessFile.clear();
  if (dicGuessItCache.contains(text)) {
    m_txtIMDb->setText(dicGuessItCache.value(text));
    return;
  }
  SingleActionTimer::CallLater(kGuessDelayMs, this, &cntSearch::GuessIt);
}

void cntSearch::txtFileNameGuess_DropObject(const QStringList &files)
{
  const QString path = files.value(0);
  if (!UnreadableName::Admit(path))
    return;
  const QFileInfo info(path);
  // Only a video file is identified; folders, pictures and missing files are not.
  if (!info.isFile() || !DropTypes::IsVideoType(path))
    return;
  sGuessFile = info.absoluteFilePath();
  // A drop of the file the field already names searches again: Qt reports no
  // change for an unchanged text.
  m_txtFileNameGuess->setText(info.fileName());
  SingleActionTimer::CancelCall(this, &cntSearch::GuessIt);
  if (dicGuessItCache.contains(sGuessFile))
    m_txtIMDb->setText(dicGuessItCache.value(sGuessFile));
  else
    ShellLaunchGetImdb(sGuessFile);
}

void cntSearch::GuessIt()
{
  ShellLaunchGuessIt(m_txtFileNameGuess->text());
}

void cntSearch::FillFileDrop(const QString &path)
{
  txtFileNameGuess_DropObject({path});
}
