// The main toolbar's Quit button. The quitting itself belongs to the main
// window, which connects quitRequested to its QuitApp.
#pragma once

#include "mainwindow/MainToolbarButton.h"

class MainToolbarQuitButton : public MainToolbarButton
{
  Q_OBJECT
public:
  explicit MainToolbarQuitButton(QWidget *parent = nullptr);

signals:
  void quitRequested();

protected:
  QByteArray ImageData() const override;
  void Action() override;
};
