/*
 * Builds the crash report dialog on first use and reuses it. instance() keeps a guarded pointer,
 * so a deleted window is built again at the next call. ShowModal puts AppInfo::sCrashStack in the
 * read-only text box and waits in exec(). Both buttons hide the main window and quit with code 0;
 * Report first hands the mail message from ReportMailUrl to the desktop. Each time the window is
 * shown, showEvent centres it on the primary screen.
 */
#include "support/frmCrashReport.h"

#include "controls/MainWindowLookup.h"
#include "i18n/Loc.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "state/AppInfo.h"
#include "state/Globals.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// A QPointer turns null when the window is deleted, which makes instance() create a new one.
QPointer<frmCrashReport> g_instance;

// The main window goes out of sight with the report.
void hideMainWindow()
{
  // Does nothing when no main window is found.
  if (QWidget *window = MainWindowLookup::Find())
    window->hide();
}
} // namespace

frmCrashReport *frmCrashReport::instance()
{
  if (!g_instance)
    g_instance = new frmCrashReport();
  return g_instance;
}

frmCrashReport::frmCrashReport()
{
  setWindowTitle(Loc::kCrashReport());
  setModal(true);
  resize(560, 380);

  auto *icon = new QLabel;
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
  icon->setAlignment(Qt::AlignTop);
  // The localized texts are HTML-escaped because the markup around them makes the label read its
  // text as rich text.
  auto *heading = new QLabel(QStringLiteral("<b>%1</b><br>%2")
                               .arg(Loc::kCrashQuitUnexpectedly().toHtmlEscaped(), Loc::kCrashPleaseReport().toHtmlEscaped()));
  heading->setWordWrap(true);
  auto *top = new QHBoxLayout;
  top->addWidget(icon);
  top->addWidget(heading, 1);

  txtStack = new QPlainTextEdit;
  txtStack->setReadOnly(true);
  // A fixed-width font keeps the columns of the stack text aligned.
  txtStack->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  btnQuit = new QPushButton(Loc::kGenQuit());
  btnReport = new QPushButton(Loc::kCrashReportButton());
  btnReport->setDefault(true);
  connect(btnQuit, &QPushButton::clicked, this, &frmCrashReport::btnQuit_Action);
  connect(btnReport, &QPushButton::clicked, this, &frmCrashReport::btnReport_Action);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnQuit);
  buttons->addWidget(btnReport);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(txtStack, 1);
  layout->addLayout(buttons);
}

bool frmCrashReport::ShowModal()
{
  txtStack->setPlainText(AppInfo::sCrashStack);
  // A second crash while the window is open: the open window shows the new
  // text and its own wait goes on (a second exec would return at once).
  if (isVisible())
    return false;
  exec();
  return true;
}

void frmCrashReport::showEvent(QShowEvent *event)
{
  QDialog::showEvent(event);
  if (const QScreen *screen = QGuiApplication::primaryScreen()) {
    // frameGeometry includes the title bar, so the whole frame is centred in the screen's
    // available area.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

QUrl frmCrashReport::ReportMailUrl(const QString &crashStack)
{
  // The three empty lines after the request leave room for the user's description. The lines are
  // joined with CRLF.
  const QStringList body{
    QStringLiteral("Hello,"),
    QString(),
    QStringLiteral("Quorlight quit unexpectedly. Please tell us what you were doing just before it happened:"),
    QString(),
    QString(),
    QString(),
    QStringLiteral("Please leave the lines below as they are; they help us to find the cause."),
    QString(),
    QStringLiteral("Stack Info:"),
    crashStack,
  };
  return DesktopOpen::MailMessage(WebHosts::SupportAddress(), QStringLiteral("Crash Report"),
                                 body.join(QStringLiteral("\r\n")));
}

void frmCrashReport::btnQuit_Action()
{
  // Quit ends exec() before hiding the main window. Report hides it and opens the mail message
  // before accept().
  accept();
  hideMainWindow();
  AppInfo::Quit(0);
}

void frmCrashReport::btnReport_Action()
{
  hideMainWindow();
  DesktopOpen::OpenMailMessage(ReportMailUrl(AppInfo::sCrashStack));
  accept();
  AppInfo::Quit(0);
}
