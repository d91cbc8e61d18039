#include "mainwindow/frmMain.h"

#include "app/App.h"
#include "app/Globals.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

// Debug output of documents handed to the main window; switched on with
// QT_LOGGING_RULES="quorlight.documents.debug=true".
Q_LOGGING_CATEGORY(lcDocuments, "quorlight.documents", QtWarningMsg)

namespace {
QPointer<frmMain> g_instance;
constexpr int kInitSlowDelayMs = 100;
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
}

frmMain::~frmMain() = default;

void frmMain::Event_Open()
{
  Globals::InitColors();
  QTimer::singleShot(kInitSlowDelayMs, this, &frmMain::InitSlow);
  show();
}

void frmMain::InitSlow()
{
  App::instance()->InitIdentity();
}

void frmMain::HandleDroppedDocument(const QString &path)
{
  qCDebug(lcDocuments, "HandleDroppedDocument %s", qPrintable(path));
}
