// The title-suggestion list of a title field: typing, the list, its keys and
// clicks, and the timer that hides it.
#include "title/TitleSuggestionList.h"

#include "controls/FocusMoves.h"
#include "controls/ListBox.h"
#include "title/SuggestionListModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

bool isNamed(const QString &name, const char *wanted)
{
  return name.compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0;
}

} // namespace

TitleSuggestionList::TitleSuggestionList(const Parts &parts, Hooks hooks, QObject *parent)
  : TitleSuggestionList(parts, std::move(hooks), parent, Rules())
{
}

TitleSuggestionList::TitleSuggestionList(const Parts &parts, Hooks hooks, QObject *parent, Rules rules)
  : QObject(parent), m_parts(parts), m_hooks(std::move(hooks)), m_rules(rules)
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
    if (FocusMoves::IsMovedHere(event) && !m_bMovingFocus)
      txtIMDbSearch_GotFocus();
    else if (event->type() == QEvent::MouseButtonPress)
      txtIMDbSearch_MouseDown();
    else if (event->type() == QEvent::MouseButtonRelease)
      m_bFieldPressHeld = false;
    else if (event->type() == QEvent::KeyPress && txtIMDbSearch_KeyDown(static_cast<QKeyEvent *>(event)))
      return true;
  }
  return QObject::eventFilter(watched, event);
}

// ---- The title field ---------------------------------------------------------------

QWidget *TitleSuggestionList::FocusedControl() const
{
  // The control with the keyboard focus in the field's window, also while
  // another window is active.
  return m_parts.txtIMDbSearch->window()->focusWidget();
}

QString TitleSuggestionList::FocusedName() const
{
  const QWidget *focused = FocusedControl();
  return focused ? focused->objectName() : QString();
}

bool TitleSuggestionList::FocusAllowsSuggestions() const
{
  return !FocusedControl() || isNamed(FocusedName(), "txtImdbSearch");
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
  if (FocusedControl() == field && TitleSuggestions::Key(text).isEmpty()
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
  if (m_rules.bFieldPressKeepsOpen && m_rows->Count() == 0)
    bKeepLbxIMDbSearchOpen = false;
  ShowList(m_rows->Count() > 0);
}

bool TitleSuggestionList::txtIMDbSearch_MouseDown()
{
  QLineEdit *field = m_parts.txtIMDbSearch;
  if (!field->isEnabled())
    return true;
  // Where the press does not keep the list open, the timer still leaves it
  // alone while the press lasts.
  m_bFieldPressHeld = true;
  if (m_rules.bFieldPressKeepsOpen)
    bKeepLbxIMDbSearchOpen = true;
  if (!sImdbSearchLast.isEmpty())
    field->setText(sImdbSearchLast);
  if (m_rules.bFieldPressKeepsOpen && m_rows->Count() == 0)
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
  // Where the rules say so, a list that lost its rows only hides: a running
  // timer ticks on until its own closing test or another handler stops it.
  if (m_rows->Count() > 0)
    ShowList(true);
  else if (m_rules.bEmptyListStopsTimer)
    ShowList(false);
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
  // The list's own shown state: on a page that is not shown (suggestions
  // arriving after the user moved to another page) it still counts.
  if (m_rows->IsRow(row) && !list->isHidden())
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
    // The focus goes straight to the field: emptied while the list has it,
    // the hidden list would pass it on to the next control. The field's
    // focus handler runs once the field is emptied, as when the focus
    // arrives after the emptying.
    {
      const QScopedValueRollback<bool> moving(m_bMovingFocus, true);
      field->setFocus(Qt::OtherFocusReason);
    }
    field->setText(QString());
    if (FocusedControl() == field)
      txtIMDbSearch_GotFocus();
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
  // The field's context menu, or a drag of its text, takes the release of a
  // press in the field: the press is over once no button is down.
  if (!buttonHeld)
    m_bFieldPressHeld = false;
  if (buttonHeld && !bKeepLbxIMDbSearchOpen && !m_bFieldPressHeld)
    ShowList(false);
  const QString focused = FocusedName();
  const bool focusElsewhere = FocusedControl() && !isNamed(focused, "txtImdbSearch")
                              && !isNamed(focused, "lbxImdbSearch");
  if (!buttonHeld && bKeepLbxIMDbSearchOpen && focusElsewhere)
    bKeepLbxIMDbSearchOpen = false;
  const bool otherPage = m_hooks.fnPageShown && !m_hooks.fnPageShown();
  if (focusElsewhere || otherPage) {
    if (m_rules.bClosingForgetsKeepOpen)
      bKeepLbxIMDbSearchOpen = false;
    ShowList(false);
  }
}
