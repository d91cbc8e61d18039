// The application's one tooltip window. Controls call Show with the text of
// the item under the pointer on every mouse move, and Hide when the pointer
// leaves or a button is pressed:
//
//   KxMouseTip::Show(tr("Remove the selected videos"), 0);
//   KxMouseTip::Hide();
//
// The tip appears 30 ms after Show, just below and right of the pointer,
// stays for a time that grows with the length of its text (or the seconds
// given), then fades out; a mouse press removes it at once. It never takes
// the focus. kxTipsEnabled switches every tooltip of the application off.
#pragma once

#include <QPointer>
#include <QTextLayout>
#include <QWidget>

class QTimer;

class KxMouseTip : public QWidget
{
  Q_OBJECT

public:
  // Shows text near the pointer; seconds 0 chooses the time from the text's
  // length. Does nothing while tooltips are off or for an empty text.
  static void Show(const QString &text, int seconds);
  // Stops a pending show, forgets the text and closes the window. Harmless
  // when no tip is open.
  static void Hide();

  // The open tooltip window; a new hidden one when none is open.
  static KxMouseTip *instance();
  // The open tooltip window, or null.
  static KxMouseTip *current();

  // The user's switch for all tooltips (preference "bShowToolTips").
  static inline bool kxTipsEnabled = true;
  // The text of the tip in force; empty after Hide.
  static QString tipText() { return TipText; }
  static bool isActive() { return IsActive; }

  // How long a tip stays before it fades, in milliseconds.
  static int AutoHideMs(const QString &text, int seconds);
  // The left edge for a tip of that width at the pointer's x on that screen:
  // right of the pointer, or left of it when it would cross the right edge.
  static int TipLeft(int pointerX, int width, const QRect &screen);
  // The font the tip is measured and drawn in.
  static QFont TipFont();

  // Index of the screen that holds the window's top-left corner, 0 if none.
  int winWhatScreen() const;

  QTimer *tmrShowDelay() const { return oShowDelay; }
  QTimer *tmrAutohide() const { return oAutohide; }
  QTimer *tmrFadeOut() const { return oFadeOut; }
  QTimer *tmrCatchClick() const { return oCatchClick; }

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  KxMouseTip();

  void ShowTip(int seconds);
  void CloseTip();
  QTimer *makeTimer(int periodMs, bool singleShot, void (KxMouseTip::*handler)());

  void tmrShowDelay_Action();
  void tmrAutohide_Action();
  void tmrFadeOut_Action();
  void tmrCatchClick_Action();

  // Shared by every window: the state outlives the closing of one.
  static inline QString TipText;
  static inline bool IsActive = false;
  static inline float Transparency = 0.95f;
  static inline QPointer<KxMouseTip> oOpen;

  // The text in its lines, laid out when the tip takes its size.
  QTextLayout oLines;
  QTimer *oShowDelay = nullptr;
  QTimer *oAutohide = nullptr;
  QTimer *oFadeOut = nullptr;
  QTimer *oCatchClick = nullptr;
};
