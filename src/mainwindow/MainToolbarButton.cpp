/*
 * Gives the main toolbar's buttons their shared size and look and routes every click to the
 * subclass's Action. The icon comes from ImageData and ThemeIconName through ToolbarIcons and is
 * rebuilt on palette or style changes.
 */
#include "mainwindow/MainToolbarButton.h"

#include "state/Globals.h"
#include "title/frmSubsPreview.h"
#include "mainwindow/ToolbarIcons.h"

#include <QEvent>

// ApplyImage is left to the subclass constructors: called here, its virtual calls would reach the
// base class's pure versions.
MainToolbarButton::MainToolbarButton(QWidget *parent) : QToolButton(parent)
{
  setFixedSize(kButtonSize);
  setIconSize(kImageSize);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  setAutoRaise(false);
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QToolButton::clicked, this, [this] { Action(); });
}

void MainToolbarButton::ClosePreviewIfOpen()
{
  if (Globals::bGlbSubsPreviewWindowIsOpen)
    frmSubsPreview::instance()->Close();
}

void MainToolbarButton::ApplyImage()
{
  setIcon(ToolbarIcons::ThemeOrTemplate(ThemeIconName(), ImageData(), kImageSize, palette()));
}

void MainToolbarButton::changeEvent(QEvent *event)
{
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
    ApplyImage();
  QToolButton::changeEvent(event);
}
