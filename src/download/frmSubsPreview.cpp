/*
 * Keeps one subtitle preview tool window, created on first request and created again after
 * deletion. A global flag tracks it: set when the window becomes active, cleared when it closes.
 */
#include "download/frmSubsPreview.h"

#include "app/Globals.h"

#include <QCloseEvent>
#include <QPointer>

namespace {
// QPointer becomes null when the window is deleted, so instance() then builds a new one.
QPointer<frmSubsPreview> g_instance;
}

frmSubsPreview *frmSubsPreview::instance()
{
  if (!g_instance)
    g_instance = new frmSubsPreview();
  return g_instance;
}

frmSubsPreview::frmSubsPreview() : QWidget(nullptr, Qt::Tool)
{
  resize(480, 600);
}

void frmSubsPreview::Close()
{
  close();
}

void frmSubsPreview::changeEvent(QEvent *event)
{
  // The flag is set on activation, not on show, and losing activation leaves it set.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    Globals::bGlbSubsPreviewWindowIsOpen = true;
  QWidget::changeEvent(event);
}

void frmSubsPreview::closeEvent(QCloseEvent *event)
{
  Globals::bGlbSubsPreviewWindowIsOpen = false;
  QWidget::closeEvent(event);
}
