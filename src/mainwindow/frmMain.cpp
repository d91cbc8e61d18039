#include "mainwindow/frmMain.h"

#include "app/App.h"
#include "app/Globals.h"
#include "app/records/structVcUserInfo.h"
#include "helpers/ErrorParser.h"
#include "helpers/PanelLinks.h"
#include "helpers/VcAccount.h"
#include "helpers/VcSession.h"
#include "i18n/Loc.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

// Debug output of documents handed to the main window; switched on with
// QT_LOGGING_RULES="quorlight.documents.debug=true".
Q_LOGGING_CATEGORY(lcDocuments, "quorlight.documents", QtWarningMsg)

namespace {
QPointer<frmMain> g_instance;
constexpr int kInitSlowDelayMs = 100;
constexpr int kLoginCheckMs = 5000;
}

frmMain *frmMain::instance()
{
  if (!g_instance) {
    g_instance = new frmMain();
    g_instance->Event_Open();
  }
  return g_instance;
}

bool frmMain::hasInstance()
{
  return !g_instance.isNull();
}

frmMain::frmMain()
{
  setWindowTitle(Globals::sGlbAppNameAndVersion);
  setMinimumSize(900, 500);
  resize(1024, 560);
  tmrLogin = new QTimer(this);
  tmrLogin->setInterval(kLoginCheckMs);
  connect(tmrLogin, &QTimer::timeout, this, &frmMain::tmrLogin_Action);
  tmrLogin->start();
  PanelLinks::fnRepaintMainWindow = [window = QPointer<frmMain>(this)] {
    if (window)
      window->update();
  };
}

frmMain::~frmMain() = default;

void frmMain::Event_Open()
{
  Globals::InitColors();
  Globals::sGlbDelimiter = QStringLiteral("{|}");
  VcAccount::Load();
  Globals::oGlbVcUserInfo = std::make_shared<structVcUserInfo>();
  Globals::oGlbVcUserInfo->UserNickName = Loc::kGenNotApplicableAbbreviation();
  QTimer::singleShot(kInitSlowDelayMs, this, &frmMain::InitSlow);
  show();
}

void frmMain::InitSlow()
{
  App::instance()->InitIdentity();
  ShellLaunchLogin(false);
}

void frmMain::ShellLaunchLogin(bool force)
{
  VcSession::instance().ShellLaunchLogin(force);
}

void frmMain::SetSignonStatus()
{
  VcSession::instance().SetSignonStatus();
}

void frmMain::ShellCompleted(const QString &output, qint64 pid, const QString &tag)
{
  VcSession::instance().ShellCompleted(output, pid, tag);
}

QString frmMain::ErrorParser(const QString &text)
{
  return ::ErrorParser::Parse(text);
}

QDateTime frmMain::oVcTokenTime() const
{
  return VcSession::instance().oVcTokenTime;
}

void frmMain::tmrLogin_Action()
{
  ShellLaunchLogin(false);
}

void frmMain::HandleDroppedDocument(const QString &path)
{
  qCDebug(lcDocuments, "HandleDroppedDocument %s", qPrintable(path));
}
