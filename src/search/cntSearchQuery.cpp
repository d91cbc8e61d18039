// The Search page's query fields: the title field with its suggestion list,
// the IMDb id field where every way of searching ends, and the Smart Search
// field. A field set from code runs its change handler at once (Qt's
// textChanged), so these handlers are written to be entered again from
// inside one another.
#include "search/cntSearch.h"

#include "controls/CaptionedCombo.h"
#include "controls/FocusMoves.h"
#include "services/UnreadableName.h"
#include "search/SearchIdRules.h"
#include "title/EpisodeList.h"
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
  // The main window's focused control, also while another window is active,
  // and a greyed-out control that keeps the focus.
  const QWidget *focused = FocusMoves::FocusedControl(window());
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
    if (FocusMoves::FocusedControl(window()) && focused.compare(field->objectName(), Qt::CaseInsensitive) != 0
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
    CaptionedCombo::SetRows(m_popEpisodes, {}, -1);
    EpisodeList::WidenOpenedList(m_popEpisodes);
    FocusMoves::SetEnabledInPlace(m_popEpisodes, false);
    FocusMoves::SetEnabledInPlace(m_arrEpisodes, false);
  }
}

// ---- The id field ---------------------------------------------------------------------

void cntSearch::txtIMDb_TextChange()
{
  const QString text = m_txtIMDb->text();
  // An id other than the one found for the Smart Search video: the search
  // no longer belongs to that video.
  const QString videoName = QFileInfo(sGuessFile).fileName();
  if (!sGuessFile.isEmpty() && dicGuessItCache.contains(videoName) && dicGuessItCache.value(videoName) != text)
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

bool cntSearch::IsFileSearch() const
{
  return !sGuessFile.isEmpty()
         && QFileInfo(sGuessFile).fileName().compare(m_txtFileNameGuess->text(), Qt::CaseInsensitive) == 0;
}

void cntSearch::txtFileNameGuess_TextChange()
{
  const QString text = m_txtFileNameGuess->text();
  if (IsFileSearch()) {
    // The video itself is identified, by its name once it is known; a
    // pending guess of a typed text stays as it is.
    if (dicGuessItCache.contains(text))
      m_txtIMDb->setText(dicGuessItCache.value(text));
    else
      ShellLaunchGetImdb(sGuessFile);
    return;
  }
  sGuessFile.clear();
  SingleActionTimer::CancelCall(this, &cntSearch::GuessIt);
  if (text.isEmpty()) {
    if (!m_txtIMDb->text().isEmpty())
      m_txtIMDb->setText(QString());
    return;
  }
  if (dicGuessItCache.contains(text)) {
    m_txtIMDb->setText(dicGuessItCache.value(text));
    return;
  }
  SingleActionTimer::CallLater(kGuessDelayMs, this, &cntSearch::GuessIt);
}

namespace {

bool IsEditMenuKey(const QKeyEvent &key)
{
  if (key.modifiers() != Qt::ControlModifier)
    return false;
  switch (key.key()) {
  case Qt::Key_Z:
  case Qt::Key_X:
  case Qt::Key_C:
  case Qt::Key_V:
  case Qt::Key_A:
    return true;
  default:
    return false;
  }
}

} // namespace

bool cntSearch::txtFileNameGuess_KeyDown(QKeyEvent *key)
{
  if (key->key() == Qt::Key_Escape) {
    m_txtFileNameGuess->setText(QString());
    return true;
  }
  // From the first key on, the field is a text search, also for a key that
  // changes no text (an arrow, Tab). A modifier pressed alone is no key
  // yet: the video stays, and with it the Save dialog's folder.
  // The Edit menu's keys (undo, cut, copy, paste, select all) are
  // commands, not typing: copying the video's name keeps the video; a
  // command that changes the text makes it a text search through the
  // text's change.
  if (IsEditMenuKey(*key))
    return false;
  switch (key->key()) {
  case Qt::Key_Shift:
  case Qt::Key_Control:
  case Qt::Key_Alt:
  case Qt::Key_Meta:
    return false;
  default:
    sGuessFile.clear();
    return false;
  }
}

void cntSearch::txtFileNameGuess_DropObject(const QStringList &files)
{
  if (files.isEmpty() || files.first().isEmpty() || !UnreadableName::Admit(files.first()))
    return;
  const QFileInfo info(files.first());
  m_txtIMDb->setText(QString());
  m_txtFileNameGuess->setFocus(Qt::OtherFocusReason);
  // Any existing file is identified by its contents; a folder or a missing
  // file is searched by its name as text.
  sGuessFile = info.exists() && !info.isDir() ? info.absoluteFilePath() : QString();
  SetGuessText(info.fileName());
}

void cntSearch::SetGuessText(const QString &name)
{
  // The same name again is a search again: Qt reports no change for an
  // unchanged text.
  if (m_txtFileNameGuess->text() == name)
    txtFileNameGuess_TextChange();
  else
    m_txtFileNameGuess->setText(name);
}

void cntSearch::GuessIt()
{
  ShellLaunchGuessIt(m_txtFileNameGuess->text());
}

void cntSearch::FillFileDrop(const QString &path)
{
  // A video handed over by another page: its Smart Search starts here.
  if (path.isEmpty())
    return;
  m_txtIMDb->setText(QString());
  sGuessFile = QFileInfo(path).absoluteFilePath();
  SetGuessText(QFileInfo(path).fileName());
}
