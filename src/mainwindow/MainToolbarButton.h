// A push button of the main toolbar: 48 by 24 pixels with a 16 by 16 symbol
// drawn in the palette's colours. The subclasses give the symbol and the
// click; tool tips are the toolbar's to set.
#pragma once

#include <QByteArray>
#include <QToolButton>

class MainToolbarButton : public QToolButton
{
  Q_OBJECT
public:
  static constexpr QSize kButtonSize{48, 24};
  static constexpr QSize kImageSize{16, 16};

  // Closes the subtitle preview window while it is open; touches (and
  // creates) no preview window otherwise. Every toolbar control calls it
  // before it switches the page or opens another window.
  static void ClosePreviewIfOpen();

protected:
  explicit MainToolbarButton(QWidget *parent);
  // The symbol's drawing and, when the desktop theme has a standard icon
  // for the button, that icon's name.
  virtual QByteArray ImageData() const = 0;
  virtual QString ThemeIconName() const { return QString(); }
  // The click.
  virtual void Action() = 0;
  // Sets the symbol; called once built and again on each palette change.
  void ApplyImage();
  void changeEvent(QEvent *event) override;
};
