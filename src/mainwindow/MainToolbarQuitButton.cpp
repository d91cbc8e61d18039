/*
 * Gives the shared toolbar button the quit symbol; a click closes any open preview, then emits
 * quitRequested.
 */
#include "mainwindow/MainToolbarQuitButton.h"

#include "state/Pictures.h"

MainToolbarQuitButton::MainToolbarQuitButton(QWidget *parent) : MainToolbarButton(parent)
{
  setObjectName(QStringLiteral("quit"));
  ApplyImage();
}

QByteArray MainToolbarQuitButton::ImageData() const
{
  return Pictures::pQuit();
}

void MainToolbarQuitButton::Action()
{
  ClosePreviewIfOpen();
  emit quitRequested();
}
