// The About window: the application's icon, name, version and build, what it
// does, its makers (links to the service's home page and to the makers' site)
// and the libraries it is built with. A fixed-size window without title-bar
// buttons; OK, Return or Escape closes it.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class frmInfo : public QDialog
{
  Q_OBJECT
public:
  static constexpr QSize kWindowSize{520, 291};

  // The one About window, built on first use.
  static frmInfo *instance();

  // Shows the window on its own (the About menu item).
  void Show();
  // Shows it modal to the parent window only (the preferences' Info item).
  void ShowWithin(QWidget *parent);

  // The line on the libraries and their licences, as plain text.
  static QString CreditsText();

  QPushButton *btnOk = nullptr;
  QLabel *lblVersion = nullptr;
  QLabel *lblFromTheMakersOf = nullptr;
  QLabel *lblMakersSite = nullptr;
  QLabel *lblCredits = nullptr;

protected:
  void paintEvent(QPaintEvent *event) override;

private:
  frmInfo();
  // The texts of this run, which are complete once start-up has finished.
  void Refresh();
};
