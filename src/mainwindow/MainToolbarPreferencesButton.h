// The main toolbar's Preferences button: opens the preferences window
// modally within the button's window.
#pragma once

#include "mainwindow/MainToolbarButton.h"

class MainToolbarPreferencesButton : public MainToolbarButton
{
  Q_OBJECT
public:
  explicit MainToolbarPreferencesButton(QWidget *parent = nullptr);

protected:
  QByteArray ImageData() const override;
  QString ThemeIconName() const override;
  void Action() override;
};
