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
  // The link, first or last by the way the focus came, is chosen at once.
  if (event->reason() == Qt::TabFocusReason)
    focusNextPrevChild(true);
  else if (event->reason() == Qt::BacktabFocusReason)
    focusNextPrevChild(false);
}
