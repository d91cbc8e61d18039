// A label that shows a link (rich text), reached by the keyboard in one
// Tab stop: the toolkit's label takes the focus first on its own and only
// a second Tab selects the link, so Return did nothing at the first stop.
// Here the focus that comes by Tab or Shift+Tab lands on its link (its one
// link: the labels that use it hold one each),
// and Return or Space then follows it; the next Tab leaves the label.
// Assistive technology meets it as a link, named by its accessible name or
// by what it shows, whose press action follows the link as a click does.
#pragma once

#include <QLabel>

class TextLinkLabel final : public QLabel
{
  Q_OBJECT
public:
  explicit TextLinkLabel(QWidget *parent = nullptr);

  // The address of the label's link; empty without one.
  QString LinkAddress() const;
  // Follows the link as a click on it does.
  void FollowLink();

protected:
  void focusInEvent(QFocusEvent *event) override;
  bool focusNextPrevChild(bool next) override;
};
