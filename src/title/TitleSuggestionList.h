// The drop-down list of IMDb title suggestions under a title field, as the
// Search page and the Add-to-TV details pane have it: typing asks the
// suggestion client (TitleSuggestions), the newest answer fills the list and
// its first row's id goes into the id field, the keys and clicks move
// between the fields and the list, and a timer hides the list once the
// focus or the page has moved on. The page keeps what differs: what an
// emptied title field resets, what it does with the ids that arrive, and
// whether it is on screen.
//
//   m_suggest = new TitleSuggestionList({m_txtIMDbSearch, m_lbxIMDbSearch, m_txtIMDb},
//                                       {[this] { ResetSearchFields(); }, [this](auto &rows) { QueueIds(rows); },
//                                        [this] { return ShownPage() == PageId::Search; }},
//                                       this);
//
// A field set from code runs its change handler at once (textChanged), so the
// handlers may be entered again from inside one another.
#pragma once

#include "services/TitleSuggestions.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class ListBox;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QTimer;
class QWidget;
class SuggestionListModel;

class TitleSuggestionList : public QObject
{
  Q_OBJECT
public:
  static constexpr int kHideTimerMs = 5;

  struct Parts
  {
    QLineEdit *txtIMDbSearch = nullptr;  // the title field
    ListBox *lbxIMDbSearch = nullptr;    // the list under it
    QLineEdit *txtIMDb = nullptr;        // the id field the chosen id goes to
  };
  struct Hooks
  {
    std::function<void()> fnSearchEmptied;
    std::function<void(const QList<TitleSuggestions::Suggestion> &rows)> fnRowsArrived;
    std::function<bool()> fnPageShown;
  };
  // Where the pages' lists differ. The Search page's press in the title
  // field keeps the list open until the focus moves on, its list hides
  // without rows while its timer ticks on, and its timer's closing of the
  // list forgets the press that kept it open; the Add-to-TV pane's keep-open
  // flag comes from presses in the list only and lasts until the timer
  // finds the focus elsewhere with no button down, and its list is either
  // shown with the timer on or hidden with it off.
  struct Rules
  {
    bool bFieldPressKeepsOpen = true;
    bool bEmptyListStopsTimer = false;
    bool bClosingForgetsKeepOpen = true;
  };

  TitleSuggestionList(const Parts &parts, Hooks hooks, QObject *parent);  // the Search page's rules
  TitleSuggestionList(const Parts &parts, Hooks hooks, QObject *parent, Rules rules);

  SuggestionListModel *Rows() const { return m_rows; }
  TitleSuggestions *Client() const { return m_client; }
  QTimer *HideTimer() const { return m_tmrHide; }

  QString sImdbSearchLast;               // the last non-empty title text
  bool bKeepLbxIMDbSearchOpen = false;   // a press in the list (Search: or the field) keeps it open

  // The rows of the newest answer: the page hears them, the list shows them.
  void ShowSuggestions(const QList<TitleSuggestions::Suggestion> &rows);
  // Shown with its hide timer running, or hidden with the timer off.
  void ShowList(bool show);
  void FocusIdField();
  void UpdImdbSearchSelection();

  void txtIMDbSearch_TextChange();
  void txtIMDbSearch_GotFocus();
  bool txtIMDbSearch_MouseDown();
  bool txtIMDbSearch_KeyDown(QKeyEvent *key);
  void lbxIMDbSearch_Change();
  bool lbxIMDbSearch_KeyDown(QKeyEvent *key);
  bool lbxIMDbSearch_MouseDown(QMouseEvent *event);
  void tmrHideLbxImdbSearch_Action();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // The focused control of the field's window; none while it has none.
  QWidget *FocusedControl() const;
  QString FocusedName() const;
  // No focus, or the focus on the title field.
  bool FocusAllowsSuggestions() const;

  Parts m_parts;
  Hooks m_hooks;
  Rules m_rules;
  bool m_bFieldPressHeld = false;  // a press in the title field while a button is down
  bool m_bMovingFocus = false;     // the focus moved to the field ahead of its handler
  SuggestionListModel *m_rows = nullptr;
  TitleSuggestions *m_client = nullptr;
  QTimer *m_tmrHide = nullptr;
};
