/*
 * Wraps DebugLog in a single window that is built on first use. The static members read, switch
 * and append to the log without building the window. The window shows a copy of DebugLog's text,
 * taken only on Reload or ShowWithin. The check box and setBDebug both write DebugLog's switch:
 * setBDebug also moves the box when a window exists, and the box's toggled handler writes the same
 * value back. Clear empties both the log and the view.
 */
#include "support/frmDebug.h"

#include "controls/KxFonts.h"
#include "helpers/DebugLog.h"
#include "i18n/Loc.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// QPointer clears itself when the window is destroyed, so instance() then builds a new one instead
// of returning a dangling pointer.
QPointer<frmDebug> g_instance;
}

frmDebug *frmDebug::instance()
{
  if (!g_instance)
    g_instance = new frmDebug();
  return g_instance;
}

frmDebug::frmDebug()
{
  setObjectName(QStringLiteral("frmDebug"));
  setWindowTitle(Loc::kWinDebugLog());
  resize(kWindowSize);

  cbDebug = new QCheckBox(QStringLiteral("Debug"));
  cbDebug->setObjectName(QStringLiteral("cbDebug"));
  cbDebug->setFont(KxFonts::System());
  // Taken from the switch once, at construction; later changes reach the box only through
  // setBDebug.
  cbDebug->setChecked(DebugLog::IsOn());
  connect(cbDebug, &QCheckBox::toggled, this, &frmDebug::cbDebug_Action);

  txtDebug = new QPlainTextEdit;
  txtDebug->setObjectName(QStringLiteral("txtDebug"));
  txtDebug->setReadOnly(true);
  txtDebug->setAccessibleName(windowTitle());
  txtDebug->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtDebug->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  btnReload = new QPushButton(Loc::kGenReload());
  btnClear = new QPushButton(Loc::kGenClearAll());
  connect(btnReload, &QPushButton::clicked, this, &frmDebug::btnReload_Action);
  connect(btnClear, &QPushButton::clicked, this, &frmDebug::btnClear_Action);

  auto *bottom = new QHBoxLayout;
  bottom->addWidget(cbDebug);
  bottom->addStretch(1);
  bottom->addWidget(btnClear);
  bottom->addWidget(btnReload);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(txtDebug, 1);
  layout->addLayout(bottom);
}

bool frmDebug::bDebug()
{
  return DebugLog::IsOn();
}

void frmDebug::setBDebug(bool on)
{
  DebugLog::SetOn(on);
  // Compared first so that setChecked runs only on a real change; that change emits toggled, whose
  // handler calls SetOn again with the same value.
  if (g_instance && g_instance->cbDebug->isChecked() != on)
    g_instance->cbDebug->setChecked(on);
}

QString frmDebug::sDebugText()
{
  return DebugLog::Text();
}

void frmDebug::AppendDebugText(const QString &entry)
{
  DebugLog::Append(entry);
}

void frmDebug::ShowWithin(QWidget *parent)
{
  // The current flags are passed so that reparenting keeps the dialog a separate window instead of
  // resetting its flags.
  if (parent && parentWidget() != parent)
    setParent(parent, windowFlags());
  // Loads the log as it is now, so an opened window never shows an older copy.
  btnReload_Action();
  show();
  raise();
  activateWindow();
}

void frmDebug::cbDebug_Action(bool checked)
{
  DebugLog::SetOn(checked);
}

void frmDebug::btnReload_Action()
{
  txtDebug->setPlainText(DebugLog::Text());
  // Scrolls to the end so that the newest entries are in view.
  txtDebug->verticalScrollBar()->setValue(txtDebug->verticalScrollBar()->maximum());
}

void frmDebug::btnClear_Action()
{
  DebugLog::Clear();
  txtDebug->clear();
}
