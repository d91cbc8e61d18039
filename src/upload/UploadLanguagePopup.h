// The language popup of the Upload details: a combo box that a screen
// reader names by its caption ("Language") and reads the chosen language as
// its value. Qt's own combo box interface on Linux gives the current text
// as the name, so the user would hear "English - English" with no word of
// what is chosen there.
#pragma once

#include <QComboBox>

class UploadLanguagePopup : public QComboBox
{
  Q_OBJECT
public:
  explicit UploadLanguagePopup(QWidget *parent = nullptr);
};
