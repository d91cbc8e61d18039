#include "mainwindow/LoginIndicator.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "state/Pictures.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/KxMouseTip.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "i18n/Loc.h"

#include <QMouseEvent>
#include <QPainter>

// Draws a 16 by 16 status mark from the global signed-on flag and the download quota. It opens the
// service site on a press or through its accessible action. With mouse tracking on, its tool tip
// follows the pointer on every move and hides when the pointer leaves.
LoginIndicator::LoginIndicator(QWidget *parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("cvsLoginStatus"));
  setFixedSize(16, 16);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  // Named by its tip, which says whether the application is connected.
  DrawnControlAccessible::Expose(this, {&OpenServiceSite, &TipText, QAccessible::NoRole, {}});
}

void LoginIndicator::OpenServiceSite()
{
  DesktopOpen::OpenWebAddress(WebHosts::ServiceSiteUrl());
}

LoginIndicator::State LoginIndicator::CurrentState()
{
  if (!Globals::bGlbVcConnected)
    return State::NotConnected;
  // A used-up quota shows only while connected; not being connected takes precedence over it.
  return Globals::iGlbDownlQuota <= 0 ? State::QuotaReached : State::Connected;
}


QString LoginIndicator::TipText()
{
  // Reads only the connected flag, so a used-up quota still gives the connected tip.
  return Globals::bGlbVcConnected ? Loc::kStsConnected() : Loc::kStsNotConnected();
}

void LoginIndicator::paintEvent(QPaintEvent *)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const State state = CurrentState();
  if (state == State::QuotaReached) {
    p.drawImage(QPoint(0, -1), Pictures::pCaution());
    return;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(state == State::Connected ? Globals::cGlbColorGreen : Globals::cGlbColorRed);
  // The 2 pixel inset on the 16 by 16 widget leaves a 12 by 12 dot.
  p.drawEllipse(QRectF(2, 2, width() - 4, height() - 4));
}

void LoginIndicator::mouseMoveEvent(QMouseEvent *)
{
  KxMouseTip::Show(TipText(), 0);
}

void LoginIndicator::leaveEvent(QEvent *)
{
  KxMouseTip::Hide();
}

void LoginIndicator::mousePressEvent(QMouseEvent *event)
{
  OpenServiceSite();
  event->accept();
}
