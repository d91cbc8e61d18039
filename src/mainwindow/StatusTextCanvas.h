// The text of the status bar (cvsStatusBar): the middle text, centred on the
// window, the sign-on text at its right end and, while signed on over an
// encrypted connection, a padlock at the very end. Pointing at the sign-on
// text shows the download quota, at the padlock that the connection is
// encrypted; clicking the sign-on text opens the preferences window on the
// service's log-in page; Alt with a right click opens the debug log.
#pragma once

#include <QColor>
#include <QWidget>

class StatusBarText;

class StatusTextCanvas : public QWidget
{
  Q_OBJECT
public:
  static constexpr int kLockSize = 16;
  // The preferences page of the service's log-in.
  static constexpr int kLoginPage = 4;

  StatusTextCanvas(StatusBarText &text, QWidget *parent);

  // Whether a sign-on text ws wide fits beside a centre text w wide on a
  // canvas W wide with a padlock area lockWidth wide: more than 8 pixels must
  // remain between them.
  static bool SignonFits(int W, int w, int ws, int lockWidth);
  // The pointer zones, strict on both sides.
  static bool InSignonZone(int W, int lockWidth, int clickSize, int x);
  static bool InPadlockZone(int W, int lockWidth, int x);
  // The tool tip of the sign-on text: the quota left, or that it is reached
  // (with a second line on the members' higher limit when no user name is set).
  static QString QuotaTip(qint64 quota, const QString &userName);
  // One of the status bar's greys as it reads on this palette: kept on a
  // light window, mirrored on a dark one.
  static QColor ForPalette(const QColor &grey, const QPalette &palette);

  // The text shown changed: repaints it and tells assistive technology,
  // which reads the canvas by what it shows.
  void TextChanged();
  // What it shows, as assistive technology reads it: the middle text and
  // the sign-on text after it.
  QString AccessibleText() const;

  // State of the last paint and of the pointer.
  int iSignonStatusClickSize = 0;
  bool bSignOnStatusShown = false;
  bool bMouseDown = false;
  bool bMouseIsOverSignon = false;
  int iLockWidth = 0;
  int iLockLeft = 0;

signals:
  // The pointer recalled the last text: the status hide timer starts anew.
  void Recalled();
  // Alt with a right click: the debug log window is wanted.
  void DebugLogRequested();
  // The text shown changed (TextChanged).
  void Changed();

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  void cvsStatusBar_MouseMove(int x);
  void cvsStatusBar_MouseDrag(int x);
  void cvsStatusBar_MouseUp(bool overCanvas);
  void OpenLoginPage();
  bool SignonClickable() const;
  void DrawPadlock(QPainter &p);
  bool PadlockWanted() const;

  StatusBarText &oText;
  // The text assistive technology was last told of.
  QString sToldText;
};
