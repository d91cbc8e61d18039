// The floating "Quick Look" window that shows the text of one subtitle found,
// so that the user can read it before saving it. The Download and Search
// panels open it for the selected row of their result lists (through
// SubsPreviewOpener); the preview client fills it when the page arrives.
//
// It closes by itself: a 1 ms timer closes it as soon as the keyboard focus
// of the main window moves to a control other than a result list (named
// "lbxSubsFound"), or the mouse is pressed outside it. Its frame is kept in
// Globals::iGlbSubPreviewTopLeftWidthHeight for the rest of the run and
// reused at the next opening. Globals::bGlbSubsPreviewWindowIsOpen is true
// while it is open and false once it is closed or destroyed; code that only
// updates or closes an open preview tests that flag first. A closed window
// is gone at once, although Qt deletes it only when control returns to the
// event loop that closed it (a context menu's own loop may run in between):
// the next instance() is a new window.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class KxLabel;
class QPlainTextEdit;
class QTimer;

class frmSubsPreview : public QWidget
{
  Q_OBJECT
public:
  // Design and limits of the window's size.
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 360;
  static constexpr QSize kMinimumSize{200, 300};
  static constexpr QSize kMaximumSize{1024, 768};

  // The preview window; a new one, built, placed and still hidden, when
  // none is open or the one there was has closed.
  static frmSubsPreview *instance();
  // Whether a window that has not closed exists.
  static bool hasInstance();

  // Whether the window is open and shows the subtitle with that file id.
  static bool IsOpenOn(const QString &subtitleId);

  // The main window whose focus and area the close tests read; the
  // application's main window when it exists. Tests put their own here.
  static inline std::function<QWidget *()> fnMainWindow;
  // The Search page's result list in that main window, the page built if it
  // was not yet: a press over its area keeps the window open on every page.
  // The main window sets it; otherwise only a built page's list counts.
  static inline std::function<QWidget *(QWidget *mainWindow)> fnSearchResultList;

  // Subtitle file id of the subtitle shown or loading; empty in a new window.
  QString sCurrentSubtitleID;
  // A press began inside the window and the button is still down.
  bool bMouseDown = false;

  // Shows the window without taking the keyboard from the main window, so
  // that the result list keeps answering to Space and the arrow keys.
  void Show();
  void Close();

  // Shows the cached text of the subtitle from the top, followed by two
  // line ends and "..."; closes the window when the cache holds no text for
  // it.
  void LoadPreview(const QString &subtitleId);

  // No more characters than this stand in a row without white space on
  // screen: the text view wraps such a run at great cost (it grows with the
  // square of the run), so a longer one is shown broken into lines of this
  // length.
  static constexpr qsizetype kMaxUnbrokenRun = 1000;
  // The text as the window shows it: the content with overlong runs broken,
  // then two line ends and "...".
  static QString ShownText(const QString &content);

  QPlainTextEdit *txtPreview() const { return m_txtPreview; }
  QTimer *tmrCloseMe() const { return m_tmrCloseMe; }
  KxLabel *txtSubName() const { return m_txtSubName; }

  // One tick of the close timer: applies the close rules to the focus and
  // the mouse as they are now. Tests call it to apply the rules at a moment
  // of their choosing instead of waiting for the timer.
  void tmrCloseMe_Action();

  // A window of that size centred on the main window's frame, with top and
  // left truncated toward zero.
  static QRect CentredOn(const QRect &mainWindow, const QSize &size);
  // The remembered frame (top, left, width, height) when there is one that
  // can be used: exactly four values and a top of 0 or more.
  static std::optional<QRect> RememberedFrame(const QList<qint64> &topLeftWidthHeight);

protected:
  void changeEvent(QEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void moveEvent(QMoveEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void paintEvent(QPaintEvent *event) override;

private:
  frmSubsPreview();
  ~frmSubsPreview() override;

  void Layout();
  void CreateControls();
  void PlaceControls();

  void txtPreview_Open();
  void txtSubName_MouseEnter();
  void txtSubName_Open();

  void Event_Open();
  void Event_Close();
  void Event_Moved();
  void Event_Activate();
  void Event_Resized();

  static QWidget *MainWindow();
  static QWidget *SearchResultList(QWidget *mainWindow);

  QPlainTextEdit *m_txtPreview = nullptr;
  QTimer *m_tmrCloseMe = nullptr;
  KxLabel *m_txtSubName = nullptr;
  // Closed, and waiting for Qt's deferred delete.
  bool m_bClosed = false;
};
