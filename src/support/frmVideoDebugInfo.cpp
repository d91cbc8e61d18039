/*
 * Shows a report from VideoDebugProbe in a single reused window. GetvideoDebugInfo titles the
 * window after the file, puts a reading notice in the text, disables Copy and the mail link, shows
 * the window and starts the probe. The probe's Finished signal replaces the text and enables both
 * again. Hiding the window stops the probe. Copy and the mail link both take whatever text the box
 * holds at that moment.
 */
#include "support/frmVideoDebugInfo.h"

#include "controls/FocusMoves.h"
#include "controls/TextLinkLabel.h"
#include "helpers/VideoDebugProbe.h"
#include "i18n/Loc.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "util/MethodsTools.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// QPointer clears itself on destruction, so instance() rebuilds the window after it is gone.
QPointer<frmVideoDebugInfo> g_instance;
}

frmVideoDebugInfo *frmVideoDebugInfo::instance()
{
  if (!g_instance)
    g_instance = new frmVideoDebugInfo();
  return g_instance;
}

frmVideoDebugInfo::frmVideoDebugInfo()
{
  setObjectName(QStringLiteral("frmVideoDebugInfo"));
  setWindowTitle(QStringLiteral("Video Debug Info"));
  resize(kWindowSize);

  txtInfo = new QPlainTextEdit;
  txtInfo->setObjectName(QStringLiteral("txtInfo"));
  txtInfo->setReadOnly(true);
  txtInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtInfo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  txtInfo->setAccessibleName(windowTitle());
  // Its scroll bars are read as the text's.
  txtInfo->verticalScrollBar()->setAccessibleName(windowTitle());
  txtInfo->horizontalScrollBar()->setAccessibleName(windowTitle());

  btnCopy = new QPushButton(Loc::kGenCopy());
  connect(btnCopy, &QPushButton::clicked, this, &frmVideoDebugInfo::btnCopy_Action);
  lblMail = new TextLinkLabel;
  // The href is only a marker: the handler takes no argument and builds the message itself. The
  // translated text is escaped so that any markup in it is shown as text.
  lblMail->setText(QStringLiteral("<a href=\"mail\">%1</a>").arg(Loc::kGenMailToSupport().toHtmlEscaped()));
  lblMail->setAccessibleName(Loc::kGenMailToSupport());
  connect(lblMail, &QLabel::linkActivated, this, &frmVideoDebugInfo::lblMail_LinkActivated);

  // Parented to the window, so the probe is destroyed with it.
  oProbe = new VideoDebugProbe(this);
  connect(oProbe, &VideoDebugProbe::Finished, this, &frmVideoDebugInfo::oProbe_Finished);

  auto *bottom = new QHBoxLayout;
  bottom->addWidget(lblMail);
  bottom->addStretch(1);
  bottom->addWidget(btnCopy);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(txtInfo, 1);
  layout->addLayout(bottom);
}

void frmVideoDebugInfo::GetvideoDebugInfo(const QString &file)
{
  frmVideoDebugInfo *window = instance();
  // Only the file name, not the path; for example, "/v/a.mp4" gives "Video Debug Info - a.mp4".
  window->setWindowTitle(QStringLiteral("Video Debug Info - ") + QFileInfo(file).fileName());
  // The {filename} placeholder of the translated text is replaced once by the file name, and "
  // ..." is appended.
  window->txtInfo->setPlainText(MethodsTools::ReplaceFirst(Loc::kGenReadingFile(), u"{filename}", QFileInfo(file).fileName())
                                + QStringLiteral(" ..."));
  // Disabled while reading so that the notice cannot be copied or mailed; oProbe_Finished enables
  // both again in the same way.
  FocusMoves::SetEnabledInPlace(window->btnCopy, false);
  FocusMoves::SetEnabledInPlace(window->lblMail, false);
  window->show();
  window->raise();
  window->activateWindow();
  // Started last, after the title, text and buttons are set, so that the notice cannot overwrite a
  // result that arrives quickly.
  window->oProbe->Start(file);
}

void frmVideoDebugInfo::hideEvent(QHideEvent *event)
{
  // Stopped before the base handler runs, so no reading continues for a hidden window.
  oProbe->Stop();
  QDialog::hideEvent(event);
}

void frmVideoDebugInfo::oProbe_Finished(const QString &text)
{
  txtInfo->setPlainText(text);
  FocusMoves::SetEnabledInPlace(btnCopy, true);
  FocusMoves::SetEnabledInPlace(lblMail, true);
}

QUrl frmVideoDebugInfo::MailMessage() const
{
  return DesktopOpen::MailMessage(WebHosts::SupportAddress(), QStringLiteral("Video Debug Info"),
                                  txtInfo->toPlainText());
}

void frmVideoDebugInfo::btnCopy_Action()
{
  QGuiApplication::clipboard()->setText(txtInfo->toPlainText());
}

void frmVideoDebugInfo::lblMail_LinkActivated()
{
  DesktopOpen::OpenMailMessage(MailMessage());
}
