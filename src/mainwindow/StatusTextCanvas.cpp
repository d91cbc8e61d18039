#include "mainwindow/StatusTextCanvas.h"

#include "state/Globals.h"
#include "controls/KxFonts.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/KxMouseTip.h"
#include "i18n/Loc.h"
#include "mainwindow/StatusBarText.h"
#include "preferences/frmPreferences.h"
#include "controls/MethodsExtends.h"
#include "services/DesktopOpen.h"
#include "util/MethodsTools.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

StatusTextCanvas::StatusTextCanvas(StatusBarText &text, QWidget *parent)
  : QWidget(parent), oText(text)
{
  setObjectName(QStringLiteral("cvsStatusBar"));
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  // Read as what it shows now: the message (or the page's title), then the
  // sign-on text. While a click on the sign-on text opens the log-in page,
  // its press action does the same.
  DrawnControlAccessible::Expose(this, {[this] { OpenLoginPage(); }, [this] { return AccessibleText(); },
                                        QAccessible::StaticText, [this] { return SignonClickable(); }});
}

QString StatusTextCanvas::AccessibleText() const
{
  const QString centre = oText.CentreText();
  const QString signon = Globals::sGlbSignonStatus;
  return signon.isEmpty() || centre.isEmpty() ? centre + signon : centre + QStringLiteral(" — ") + signon;
}

void StatusTextCanvas::TextChanged()
{
  update();
  // Told only when what it reads changed: the same text shown again is no
  // news to a screen reader.
  if (const QString now = AccessibleText(); now != sToldText) {
    sToldText = now;
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
  }
  emit Changed();
}

bool StatusTextCanvas::SignonClickable() const
{
  // As for the pointer: a move over the shown sign-on text arms the click
  // only while signed on.
  return Globals::bGlbVcConnected && bSignOnStatusShown && !Globals::sGlbSignonStatus.isEmpty();
}

bool StatusTextCanvas::SignonFits(int W, int w, int ws, int lockWidth)
{
  // W > W/2 + w/2 + 8 + ws + lock in real halves, doubled: halves cut to
  // whole pixels would let the text in a pixel early at odd widths.
  return 2 * W > W + w + 2 * (8 + ws + lockWidth);
}

bool StatusTextCanvas::InSignonZone(int W, int lockWidth, int clickSize, int x)
{
  return W - lockWidth - clickSize < x && x < W - lockWidth;
}

bool StatusTextCanvas::InPadlockZone(int W, int lockWidth, int x)
{
  return W - lockWidth < x && x < W;
}

QString StatusTextCanvas::QuotaTip(qint64 quota, const QString &userName)
{
  if (quota != 0)
    return Loc::kGenQuotaLeft() + QStringLiteral(": ") + QString::number(quota);
  QString tip = Loc::kGenQuotaReached();
  if (userName.isEmpty())
    tip += QLatin1Char('\n') + QStringLiteral("(") + Loc::kGenQuotaVIPHaveHigherLimit() + QStringLiteral(")");
  return tip;
}

QColor StatusTextCanvas::ForPalette(const QColor &grey, const QPalette &palette)
{
  if (palette.color(QPalette::Window).lightness() >= 128)
    return grey;
  return QColor(255 - grey.red(), 255 - grey.green(), 255 - grey.blue());
}

bool StatusTextCanvas::PadlockWanted() const
{
  return Globals::bGlbVcConnected && Globals::bGlbSSLTLS;
}

void StatusTextCanvas::paintEvent(QPaintEvent *)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QFont font = KxFonts::SmallSystem();
  p.setFont(font);
  const QFontMetrics fm(font);
  const int W = width();
  const int y = int(height() - fm.ascent() / 2.0 - 2);
  // The middle text is centred on the window, not on the canvas.
  const int xc = int(window()->width() / 2.0 - mapTo(window(), QPoint(0, 0)).x());

  const bool lock = PadlockWanted();
  if (lock) {
    iLockWidth = kLockSize;
    iLockLeft = W - kLockSize;
  } else {
    iLockWidth = 0;
  }

  const QString centre = oText.TakeCentreText();
  const int w = MethodsTools::GetStringWidth(centre, font);
  p.save();
  if (lock) {
    // The padlock's area is kept clear of the middle text.
    QPainterPath keep;
    keep.addRect(rect());
    QPainterPath padlock;
    padlock.addRect(iLockLeft, 8, kLockSize, 12);
    p.setClipPath(keep.subtracted(padlock));
  }
  p.setPen(ForPalette(Globals::cGlbColorGreyDark, palette()));
  p.drawText(xc - w / 2, y, centre);
  p.restore();

  if (lock)
    DrawPadlock(p);

  const QString signon = Globals::sGlbSignonStatus;
  if (signon.isEmpty())
    return;
  const int ws = MethodsTools::GetStringWidth(signon, font);
  if (!SignonFits(W, w, ws, iLockWidth)) {
    bSignOnStatusShown = false;
    return;
  }
  iSignonStatusClickSize = ws;
  const bool pressed = bMouseDown && bMouseIsOverSignon && MethodsExtends::rectMouseIsOver(this);
  p.setPen(ForPalette(pressed ? Globals::cGlbColorGreyLight1 : Globals::cGlbColorGreyDark, palette()));
  p.drawText(W - iLockWidth - ws - 2, y, signon);
  bSignOnStatusShown = true;
}

void StatusTextCanvas::DrawPadlock(QPainter &p)
{
  const int L = iLockLeft;
  const QColor colour = ForPalette(Globals::cGlbColorGreyLight3, palette());
  p.setPen(QPen(colour, 2));
  p.setBrush(Qt::NoBrush);
  // The shackle: the oval's outline stroked inside its box, so that its
  // sides run straight into the legs, and only above the body's rows.
  p.save();
  p.setClipRect(QRect(L, 0, kLockSize, 8), Qt::IntersectClip);
  p.drawEllipse(QRectF(L + 7, 6, 6, 7));
  p.restore();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRect(L + 6, 8, 2, 3);
  p.drawRect(L + 12, 8, 2, 3);
  p.drawRect(L + 5, 11, 10, 7);
}

void StatusTextCanvas::mousePressEvent(QMouseEvent *event)
{
  if (DesktopOpen::IsContextualClick(*event) && (event->modifiers() & Qt::AltModifier)) {
    emit DebugLogRequested();
    return;
  }
  bMouseDown = true;
  update();
}

void StatusTextCanvas::mouseMoveEvent(QMouseEvent *event)
{
  const int x = int(event->position().x());
  if (event->buttons() != Qt::NoButton)
    cvsStatusBar_MouseDrag(x);
  else
    cvsStatusBar_MouseMove(x);
}

void StatusTextCanvas::cvsStatusBar_MouseMove(int x)
{
  const int W = width();
  if (Globals::bGlbVcConnected && bSignOnStatusShown
      && InSignonZone(W, iLockWidth, iSignonStatusClickSize, x)) {
    bMouseIsOverSignon = true;
    KxMouseTip::Show(QuotaTip(Globals::iGlbDownlQuota, Globals::sGlbVcUsername), 0);
    return;
  }
  bMouseIsOverSignon = false;
  if (PadlockWanted() && iLockWidth >= 1 && InPadlockZone(W, iLockWidth, x)) {
    KxMouseTip::Show(Loc::kGenEncryptedConnection(), 0);
    return;
  }
  KxMouseTip::Hide();
  if (oText.RecallLast()) {
    emit Recalled();
    TextChanged();
  }
}

void StatusTextCanvas::cvsStatusBar_MouseDrag(int x)
{
  bMouseIsOverSignon = bSignOnStatusShown && InSignonZone(width(), iLockWidth, iSignonStatusClickSize, x);
  update();
}

void StatusTextCanvas::mouseReleaseEvent(QMouseEvent *event)
{
  cvsStatusBar_MouseUp(MethodsExtends::rectPointIsOver(this, event->position().toPoint()));
}

void StatusTextCanvas::cvsStatusBar_MouseUp(bool overCanvas)
{
  bMouseDown = false;
  if (!bMouseIsOverSignon || !overCanvas)
    return;
  update();
  OpenLoginPage();
}

void StatusTextCanvas::OpenLoginPage()
{
  // A window built here opens on the log-in page; the page the user last
  // chose with the preferences toolbar stays remembered.
  const qint64 remembered = Globals::iGlbPreferencePanel;
  Globals::iGlbPreferencePanel = kLoginPage;
  frmPreferences::instance()->ShowWithin(window());
  Globals::iGlbPreferencePanel = remembered;
}

void StatusTextCanvas::leaveEvent(QEvent *)
{
  KxMouseTip::Hide();
  update();
}
