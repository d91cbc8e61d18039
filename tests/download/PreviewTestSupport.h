// Small waits, positions and readings shared by the preview window's tests.
#pragma once

#include "state/Globals.h"
#include "title/frmSubsPreview.h"

#include <QPlainTextEdit>
#include <QWidget>
#include <QtTest>

namespace PreviewTestSupport {

// Applies the close rules now, as the close timer's next tick would; a
// window that has closed already is left alone. Whether a window stays is
// then known at once, however slowly the timer ticks on a busy machine.
inline void applyCloseRules(frmSubsPreview *window)
{
  if (Globals::bGlbSubsPreviewWindowIsOpen)
    window->tmrCloseMe_Action();
}

inline QPoint centreOf(const QWidget *widget)
{
  return widget->mapToGlobal(widget->rect().center());
}

// The text the open preview window shows; empty while none is open.
inline QString previewText()
{
  if (!Globals::bGlbSubsPreviewWindowIsOpen || !frmSubsPreview::hasInstance())
    return QString();
  return frmSubsPreview::instance()->txtPreview()->toPlainText();
}

} // namespace PreviewTestSupport
