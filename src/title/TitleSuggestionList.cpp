// The title-suggestion list of a title field: typing, the list, its keys and
// clicks, and the timer that hides it.
#include "title/TitleSuggestionList.h"

#include "controls/ListBox.h"
#include "title/SuggestionListModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

QString focusedName()
{
  const QWidget *focused = QApplication::focusWidget();
  return focused ? focused->objectName() : QString();
}

bool isNamed(const QString &name, const char *wanted)
{
  return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

} // namespace

TitleSuggestionList::TitleSuggestionList(const Parts &parts, Hooks hooks, QObject *parent)
  : QObject(parent), m_parts(parts), m_hooks(std::move(hooks))
{
  m_rows = new SuggestionListModel(this);
  m_client = new TitleSuggestions(this);
  m_tmrHide = new QTimer(this);
  m_tmrHide->setObjectName(QStringLiteral("tmrHideLbxImdbSearch"));
  m_tmrHide->setInterval(kHideTimerMs);
  connect(m_tmrHide, &QTimer::timeout, this, &TitleSuggestionList::tmrHideLbxImdbSearch_Action);

  ListBox *list = m_parts.lbxIMDbSearch;
  list->setModel(m_rows);
  list->setHeaderHidden(true);
  list->SetColumnWidths(QStringLiteral("*,0,0,0"));
  list->setVisible(false);
  list->fnChange = [this] { lbxIMDbSearch_Change(); };
  list->fnKeyDown = [this](QKeyEvent *key) { return lbxIMDbSearch_KeyDown(key); };
  list->fnMouseDown = [this](QMouseEvent *event) { return lbxIMDbSearch_MouseDown(event); };

  connect(m_parts.txtIMDbSearch, &QLineEdit::textChanged, this, &TitleSuggestionList::txtIMDbSearch_TextChange);
  m_parts.txtIMDbSearch->installEventFilter(this);
  m_client->fnFieldEmpty = [this] { return m_parts.txtIMDbSearch->text().isEmpty(); };
  connect(m_client, &TitleSuggestions::Suggested, this, &TitleSuggestionList::ShowSuggestions);
}

bool TitleSuggestionList::eventFilter(QObject *watched, QEvent *event)
{
  if (watched == m_parts.txtIMDbSearch) {
    if (event->type() == QEvent::FocusIn)
      txtIMDbSearch_GotFocus();
    else if (event->type() == QEvent::MouseButtonPress)
      txtIMDbSearch_MouseDown();
    else if (event->type() == QEvent::KeyPress && txtIMDbSearch_KeyDown(static_cast<QKeyEvent *>(event)))
      return true;
  }
  return QObject::eventFilter(watched, event);
}

// ---- The title field ---------------------------------------------------------------

bool TitleSuggestionList::FocusAllowsSuggestions() const
{
  return !QApplication::focusWidget() || isNamed(focusedName(), "txtImdbSearch");
}

void TitleSuggestionList::txtIMDbSearch_TextChange()
{
  QLineEdit *field = m_parts.txtIMDbSearch;
  const QString text = field->text();
  if (!text.isEmpty())
    sImdbSearchLast = text;
  if (text.isEmpty()) {
    if (m_hooks.fnSearchEmptied)
      m_hooks.fnSearchEmptied();
    return;
  }
  const int selected = m_parts.lbxIMDbSearch->ListIndex();
  const QString selectedTitle = m_rows->IsRow(selected) ? m_rows->Row(selected).sTitle : QString();
  // Punctuation alone in the focused field empties the list and the id.
  if (QApplication::focusWidget() == field && TitleSuggestions::Key(text).isEmpty()
      && !text.endsWith(QLatin1Char(' ')) && text.compare(selectedTitle, Qt::CaseInsensitive) != 0
      && text.compare(m_client->LastSearch(), Qt::CaseInsensitive) != 0) {
    m_client->Consider(text, selectedTitle, false);
    m_rows->Clear();
    lbxIMDbSearch_Change();
    m_parts.txtIMDb->setText(QString());
    return;
  }
  m_client->Consider(text, selectedTitle, FocusAllowsSuggestions());
}

void TitleSuggestionList::txtIMDbSearch_GotFocus()
{
  if (!sImdbSearchLast.isEmpty())
    m_parts.txtIMDbSearch->setText(sImdbSearchLast);
  // A press that kept the list open still counts while the list has rows.
  if (m_rows->Count() == 0)
    bKeepLbxIMDbSearchOpen = false;
  ShowList(m_rows->Count() > 0);
}

bool TitleSuggestionList::txtIMDbSearch_MouseDown()
{
  QLineEdit *field = m_parts.txtIMDbSearch;
  if (!field->isEnabled())
    return true;
  bKeepLbxIMDbSearchOpen = true;
  if (!sImdbSearchLast.isEmpty())
    field->setText(sImdbSearchLast);
  if (m_rows->Count() == 0)
    bKeepLbxIMDbSearchOpen = false;
  ShowList(m_rows->Count() > 0);
  field->setCursorPosition(int(field->text().size()));
  return false;
}

bool TitleSuggestionList::txtIMDbSearch_KeyDown(QKeyEvent *key)
{
  switch (key->key()) {
  case Qt::Key_Escape:
    m_parts.txtIMDbSearch->setText(QString());
    return true;
  case Qt::Key_Down:
    if (!m_parts.lbxIMDbSearch->isVisible())
      return false;
    m_parts.lbxIMDbSearch->setFocus(Qt::OtherFocusReason);
    return true;
  case Qt::Key_Enter:
  case Qt::Key_Return:
    FocusIdField();
    return true;
  default:
    return false;
  }
}

void TitleSuggestionList::ShowList(bool show)
{
  m_parts.lbxIMDbSearch->setVisible(show);
  if (show)
    m_tmrHide->start();
  else
    m_tmrHide->stop();
}

void TitleSuggestionList::FocusIdField()
{
  m_parts.txtIMDb->setFocus(Qt::OtherFocusReason);
  m_parts.txtIMDb->setCursorPosition(int(m_parts.txtIMDb->text().size()));
}

// ---- The list ----------------------------------------------------------------------------

void TitleSuggestionList::ShowSuggestions(const QList<TitleSuggestions::Suggestion> &rows)
{
  m_rows->SetRows(rows);
  if (m_hooks.fnRowsArrived)
    m_hooks.fnRowsArrived(rows);
  // Emptying the rows drops the selection without a change event.
  lbxIMDbSearch_Change();
}

void TitleSuggestionList::lbxIMDbSearch_Change()
{
  // A list that lost its rows only hides: a running timer ticks on until
  // its own closing test or another handler stops it.
  if (m_rows->Count() > 0)
    ShowList(true);
  else
    m_parts.lbxIMDbSearch->setVisible(false);
  UpdImdbSearchSelection();
}

void TitleSuggestionList::UpdImdbSearchSelection()
{
  if (m_rows->Count() == 0)
    return;
  ListBox *list = m_parts.lbxIMDbSearch;
  if (list->ListIndex() < 0) {
    // Selecting raises the change event, which comes back here.
    list->SetListIndex(0);
    return;
  }
  const int row = list->ListIndex();
  if (m_rows->IsRow(row) && list->isVisible())
    m_parts.txtIMDb->setText(m_rows->Row(row).sImdb);
}

bool TitleSuggestionList::lbxIMDbSearch_KeyDown(QKeyEvent *key)
{
  const int row = m_parts.lbxIMDbSearch->ListIndex();
  QLineEdit *field = m_parts.txtIMDbSearch;
  if (key->key() == Qt::Key_Up && row == 0) {
    field->setFocus(Qt::OtherFocusReason);
    field->setCursorPosition(int(field->text().size()));
    return false;
  }
  if ((key->key() == Qt::Key_Enter || key->key() == Qt::Key_Return) && row >= 0) {
    FocusIdField();
    ShowList(false);
    return true;
  }
  if (key->key() == Qt::Key_Escape) {
    field->setText(QString());
    field->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

bool TitleSuggestionList::lbxIMDbSearch_MouseDown(QMouseEvent *event)
{
  bKeepLbxIMDbSearchOpen = true;
  ListBox *list = m_parts.lbxIMDbSearch;
  if (list->ListIndex() < 0)
    return false;
  // A press below the last row chooses the first suggestion.
  const int row = list->RowFromXY(event->position().toPoint());
  list->SetListIndex(row >= 0 ? row : 0);
  UpdImdbSearchSelection();
  FocusIdField();
  ShowList(false);
  return true;
}

void TitleSuggestionList::tmrHideLbxImdbSearch_Action()
{
  const bool buttonHeld = QApplication::mouseButtons() != Qt::NoButton;
  if (buttonHeld && !bKeepLbxIMDbSearchOpen)
    ShowList(false);
  const QString focused = focusedName();
  const bool focusElsewhere = QApplication::focusWidget() && !isNamed(focused, "txtImdbSearch")
                              && !isNamed(focused, "lbxImdbSearch");
  if (!buttonHeld && bKeepLbxIMDbSearchOpen && focusElsewhere)
    bKeepLbxIMDbSearchOpen = false;
  const bool otherPage = m_hooks.fnPageShown && !m_hooks.fnPageShown();
  if (focusElsewhere || otherPage) {
    bKeepLbxIMDbSearchOpen = false;
    ShowList(false);
  }
}
