/*
 * Gives the shared toolbar button the preferences symbol and the freedesktop theme name
 * preferences-system. A click opens the preferences window modally within the button's top-level
 * window.
 */
#include "mainwindow/MainToolbarPreferencesButton.h"

#include "state/Pictures.h"
#include "preferences/frmPreferences.h"


MainToolbarPreferencesButton::MainToolbarPreferencesButton(QWidget *parent)
  : MainToolbarButton(parent)
{
  setObjectName(QStringLiteral("preferences"));
  ApplyImage();
}

QByteArray MainToolbarPreferencesButton::ImageData() const
{
  return Pictures::pPreferences();
}

QString MainToolbarPreferencesButton::ThemeIconName() const
{
  return QStringLiteral("preferences-system");
}

void MainToolbarPreferencesButton::Action()
{
  ClosePreviewIfOpen();
  frmPreferences::instance()->ShowModalWithin(window());
}
