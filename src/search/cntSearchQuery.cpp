// The Search page's query fields: the title field with its suggestion list,
// the IMDb id field where every way of searching ends, and the Smart Search
// field. A field set from code runs its change handler at once (Qt's
// textChanged), so these handlers are written to be entered again from
// inside one another.
#include "search/cntSearch.h"

#include "search/SearchIdRules.h"
#include "controls/SuggestionListModel.h"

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

bool cntSearch::FocusAllowsSuggestions() const
{
  const QString focused = FocusedName();
  return !QApplication::focusWidget() || focused.compare(QLatin1String("txtImdbSearch"), Qt::CaseInsensitive) == 0;
}

void cntSearch::txtIMDbSearch_TextChange()
{
  const QString text = m_txtIMDbSearch->text();
  if (!text.isEmpty())
    sImdbSearchLast = text;
  if (text.isEmpty()) {
    ResetSearchFields();
    return;
  }
  const int selected = m_lbxIMDbSearch->ListIndex();
  const QString selectedTitle = m_suggestions->IsRow(selected) ? m_suggestions->Row(selected).sTitle : QString();
  // Punctuation alone in the focused field empties the list and the id.
  if (QApplication::focusWidget() == m_txtIMDbSearch && TitleSuggestions::Key(text).isEmpty()
      && !text.endsWith(QLatin1Char(' ')) && text.compare(selectedTitle, Qt::CaseInsensitive) != 0
      && text.compare(m_suggestClient->LastSearch(), Qt::CaseInsensitive) != 0) {
    m_suggestClient->Consider(text, selectedTitle, false);
    m_suggestions->Clear();
    lbxIMDbSearch_Change();
    m_txtIMDb->setText(QString());
    return;
  }
  m_suggestClient->Consider(text, selectedTitle, FocusAllowsSuggestions());
}

void cntSearch::txtIMDbSearch_GotFocus()
{
  bKeepLbxIMDbSearchOpen = false;
  if (!sImdbSearchLast.isEmpty())
    m_txtIMDbSearch->setText(sImdbSearchLast);
  ShowSuggestionList(m_suggestions->Count() > 0);
}

bool cntSearch::txtIMDbSearch_MouseDown()
{
  bKeepLbxIMDbSearchOpen = true;
  if (!sImdbSearchLast.isEmpty())
    m_txtIMDbSearch->setText(sImdbSearchLast);
  if (m_suggestions->Count() == 0)
    bKeepLbxIMDbSearchOpen = false;
  ShowSuggestionList(m_suggestions->Count() > 0);
  m_txtIMDbSearch->setCursorPosition(int(m_txtIMDbSearch->text().size()));
  return false;
}

bool cntSearch::txtIMDbSearch_KeyDown(QKeyEvent *key)
{
  switch (key->key()) {
  case Qt::Key_Escape:
    m_txtIMDbSearch->setText(QString());
    return true;
  case Qt::Key_Down:
    if (!m_lbxIMDbSearch->isVisible())
      return false;
    m_lbxIMDbSearch->setFocus(Qt::OtherFocusReason);
    return true;
  case Qt::Key_Enter:
  case Qt::Key_Return:
    FocusIdField();
    return true;
  default:
    return false;
  }
}

void cntSearch::ShowSuggestionList(bool show)
{
  m_lbxIMDbSearch->setVisible(show);
  if (show)
    m_tmrHideLbxImdbSearch->start();
  else
    m_tmrHideLbxImdbSearch->stop();
}

void cntSearch::FocusIdField()
{
  m_txtIMDb->setFocus(Qt::OtherFocusReason);
  m_txtIMDb->setCursorPosition(int(m_txtIMDb->text().size()));
}

// ---- The suggestion list -------------------------------------------------------------

void cntSearch::ShowSuggestions(const QList<TitleSuggestions::Suggestion> &rows)
{
  m_suggestions->SetRows(rows);
  for (const TitleSuggestions::Suggestion &row : rows) {
    const QString id7 = SearchIdRules::Id7(row.sImdb);
    if (!dicMetaRequestsQ.contains(id7) && id7 != QLatin1String("0000000"))
      dicMetaRequestsQ.insert(id7, false);
  }
  if (WaitingIds::AnyWaiting(dicMetaRequestsQ))
    tmrProcessGetInfo()->start();
  // Emptying the rows drops the selection without a change event.
  lbxIMDbSearch_Change();
}

void cntSearch::lbxIMDbSearch_Change()
{
  if (m_suggestions->Count() > 0) {
    m_lbxIMDbSearch->setVisible(true);
    m_tmrHideLbxImdbSearch->start();
  } else {
    m_lbxIMDbSearch->setVisible(false);
  }
  UpdImdbSearchSelection();
}

void cntSearch::UpdImdbSearchSelection()
{
  if (m_suggestions->Count() == 0)
    return;
  if (m_lbxIMDbSearch->ListIndex() < 0) {
    // Selecting raises the change event, which comes back here.
    m_lbxIMDbSearch->SetListIndex(0);
    return;
  }
  const int row = m_lbxIMDbSearch->ListIndex();
  if (m_suggestions->IsRow(row) && m_lbxIMDbSearch->isVisible())
    m_txtIMDb->setText(m_suggestions->Row(row).sImdb);
}

bool cntSearch::lbxIMDbSearch_KeyDown(QKeyEvent *key)
{
  const int row = m_lbxIMDbSearch->ListIndex();
  if (key->key() == Qt::Key_Up && row == 0) {
    m_txtIMDbSearch->setFocus(Qt::OtherFocusReason);
    m_txtIMDbSearch->setCursorPosition(int(m_txtIMDbSearch->text().size()));
    return false;
  }
  if ((key->key() == Qt::Key_Enter || key->key() == Qt::Key_Return) && row >= 0) {
    FocusIdField();
    ShowSuggestionList(false);
    return true;
  }
  if (key->key() == Qt::Key_Escape) {
    m_txtIMDbSearch->setText(QString());
    m_txtIMDbSearch->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

bool cntSearch::lbxIMDbSearch_MouseDown(QMouseEvent *event)
{
  bKeepLbxIMDbSearchOpen = true;
  if (m_lbxIMDbSearch->ListIndex() < 0)
    return false;
  // A press below the last row chooses the first suggestion.
  const int row = m_lbxIMDbSearch->RowFromXY(event->position().toPoint());
  m_lbxIMDbSearch->SetListIndex(row >= 0 ? row : 0);
  UpdImdbSearchSelection();
  FocusIdField();
  ShowSuggestionList(false);
  return true;
}

void cntSearch::tmrHideLbxImdbSearch_Action()
{
  const bool buttonHeld = QApplication::mouseButtons() != Qt::NoButton;
  if (buttonHeld && !bKeepLbxIMDbSearchOpen)
    ShowSuggestionList(false);
  const QString focused = FocusedName();
  const bool focusElsewhere = QApplication::focusWidget()
                              && focused.compare(QLatin1String("txtImdbSearch"), Qt::CaseInsensitive) != 0
                              && focused.compare(QLatin1String("lbxImdbSearch"), Qt::CaseInsensitive) != 0;
  if (!buttonHeld && bKeepLbxIMDbSearchOpen && focusElsewhere)
    bKeepLbxIMDbSearchOpen = false;
  const bool otherPage = Host() && Host()->ShownPage() != PageId::Search;
  if (focusElsewhere || otherPage) {
    bKeepLbxIMDbSearchOpen = false;
    ShowSuggestionList(false);
  }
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
      bKeepLbxIMDbSearchOpen = false;
      ShowSuggestionList(false);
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
