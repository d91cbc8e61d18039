#include "controls/TextLinkLabel.h"

#include <QFocusEvent>

TextLinkLabel::TextLinkLabel(QWidget *parent) : QLabel(parent)
{
  setTextFormat(Qt::RichText);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

void TextLinkLabel::focusInEvent(QFocusEvent *event)
{
  QLabel::focusInEvent(event);
  // The link is chosen at once, whichever way the focus came; the next Tab
  // or Shift+Tab finds no further link and leaves.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
    focusNextPrevChild(true);
}

bool TextLinkLabel::focusNextPrevChild(bool next)
{
  // The chosen link is the label's only one: either key leaves the label,
  // where the toolkit's label would choose the same link again on Shift+Tab.
  if (hasSelectedText())
    return QWidget::focusNextPrevChild(next);
  return QLabel::focusNextPrevChild(next);
}
