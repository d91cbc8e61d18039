/*
 * Shows a tray icon with a Show and Quit menu, and keeps the icon's tooltip current while it is
 * shown. The constructor wires both menu items to the class's signals, and a click or double click
 * on the icon also asks for the window. Show sets the tooltip first, then shows the icon and
 * starts the refresh timer. Hide stops the timer before hiding the icon.
 */
#include "mainwindow/TrayPresence.h"

#include "state/Pictures.h"
#include "i18n/Loc.h"
#include "util/MethodsTools.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {
// A text with the number in place of its "{count}".
QString Counted(const QString &text, qint64 count)
{
  return MethodsTools::ReplaceFirst(text, u"{count}", QString::number(count));
}
} // namespace

TrayPresence::TrayPresence(QObject *parent) : QObject(parent)
{
  // The menu has no parent, unlike the icon and the timer, so the destructor deletes it.
  oMenu = new QMenu();
  oShow = oMenu->addAction(Loc::kTrayShowApp());
  oMenu->addSeparator();
  oQuit = oMenu->addAction(Loc::kTrayQuitApp());
  connect(oShow, &QAction::triggered, this, &TrayPresence::ShowRequested);
  connect(oQuit, &QAction::triggered, this, &TrayPresence::QuitRequested);
  oIcon = new QSystemTrayIcon(Pictures::AppIcon(), this);
  oRefresh = new QTimer(this);
  oRefresh->setInterval(kRefreshMs);
  connect(oRefresh, &QTimer::timeout, this, &TrayPresence::RefreshTooltip);
  oIcon->setContextMenu(oMenu);
  connect(oIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    // A click (or a double click) brings the window back; the menu is the
    // tray's own business.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
      emit ShowRequested();
  });
}

TrayPresence::~TrayPresence()
{
  delete oMenu;
}

bool TrayPresence::Available()
{
  return fnAvailable ? fnAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayPresence::Show()
{
  RefreshTooltip();
  oIcon->show();
  oRefresh->start();
  bShown = true;
}

void TrayPresence::Hide()
{
  oRefresh->stop();
  oIcon->hide();
  bShown = false;
}

void TrayPresence::RefreshTooltip()
{
  // Without fnSummary the tooltip is set to an empty text.
  oIcon->setToolTip(fnSummary ? fnSummary() : QString());
}

QString TrayPresence::Tooltip() const
{
  return oIcon->toolTip();
}

QString TrayPresence::Summary(const QString &appName, qint64 helpers, qint64 conversions)
{
  QStringList running;
  if (conversions > 0)
    running << (conversions == 1 ? Loc::kTrayOneVideoConverting() : Counted(Loc::kTrayVideosConverting(), conversions));
  // The helpers count includes the conversions, so the remainder is plain requests: helpers 5 and
  // conversions 2 give a conversions text counted 2 and a requests text counted 3, joined by a
  // comma.
  const qint64 requests = helpers - conversions;
  if (requests > 0)
    running << (requests == 1 ? Loc::kTrayOneRequestRunning() : Counted(Loc::kTrayRequestsRunning(), requests));
  // When both counts are 0, or when helpers is not above conversions and there are no conversions,
  // the nothing-running text stands alone.
  if (running.isEmpty())
    running << Loc::kTrayNothingRunning();
  return appName + QStringLiteral(": ") + running.join(QStringLiteral(", "));
}
