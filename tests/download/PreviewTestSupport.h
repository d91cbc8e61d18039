// Small waits, positions and readings shared by the preview window's tests.
#pragma once

#include "state/Globals.h"
#include "title/frmSubsPreview.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QtTest>

namespace PreviewTestSupport {

// Lets the close timer run a number of ticks (or the window close).
inline void waitTicks(frmSubsPreview *window, int ticks = 20)
{
  QSignalSpy spy(window->tmrCloseMe(), &QTimer::timeout);
  QTRY_VERIFY(spy.count() >= ticks || !Globals::bGlbSubsPreviewWindowIsOpen);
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
