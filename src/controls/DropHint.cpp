#include "controls/DropHint.h"

#include "controls/Canvas.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxFonts.h"
#include "i18n/Loc.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QDropEvent>
#include <QPushButton>
#include <QPainter>

namespace DropHint {

namespace {

// The open button lies beside the list, over its rows, rather than inside
// it: a list shows assistive technology only its cells, so a button inside
// it would work but could not be found. The button follows the list when it
// moves or changes size, and hands the drags that reach it to the list, as
// a button inside the list's rows would.
class ButtonOverList final : public QObject
{
public:
  ButtonOverList(QAbstractScrollArea *list, QWidget *hint, QPushButton *button)
      : QObject(button), m_list(list), m_hint(hint), m_button(button)
  {
    list->installEventFilter(this);
    button->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (watched == m_list) {
      if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        m_hint->setGeometry(m_list->rect());
        PlaceButton(m_hint, m_button);
      }
      return false;
    }
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return Forward(static_cast<QDropEvent *>(event));
    case QEvent::DragLeave: {
      QDragLeaveEvent leave;
      QCoreApplication::sendEvent(m_list->viewport(), &leave);
      return true;
    }
    default:
      return false;
    }
  }

private:
  bool Forward(QDropEvent *event)
  {
    QWidget *viewport = m_list->viewport();
    const QPoint at = viewport->mapFromGlobal(m_button->mapToGlobal(event->position().toPoint()));
    const auto forward = [&](QDropEvent &copy) {
      QCoreApplication::sendEvent(viewport, &copy);
      event->setDropAction(copy.dropAction());
      event->setAccepted(copy.isAccepted());
    };
    if (event->type() == QEvent::Drop) {
      QDropEvent copy(at, event->possibleActions(), event->mimeData(), event->buttons(), event->modifiers());
      forward(copy);
    } else {
      QDragMoveEvent copy(at, event->possibleActions(), event->mimeData(), event->buttons(), event->modifiers(),
                          event->type());
      forward(copy);
    }
    return true;
  }

  QAbstractScrollArea *m_list;
  QWidget *m_hint;
  QPushButton *m_button;
};

} // namespace

Parts Install(QAbstractScrollArea *list, const QString &caption)
{
  // The hint covers the whole list, its heading included, above the rows.
  auto *hint = new Canvas(list);
  hint->setObjectName(QStringLiteral("cvsDropMediaHere"));
  hint->setAttribute(Qt::WA_TransparentForMouseEvents);
  hint->setGeometry(list->rect());
  hint->raise();

  QWidget *holder = list->parentWidget() ? list->parentWidget() : list->viewport();
  auto *button = new KxAutoSizeButton(holder);
  button->setObjectName(QStringLiteral("btnOpenMedia"));
  button->setText(caption);
  button->setKxText(caption);
  button->kxMinimumWidth = 80;
  button->kxMargin = 0;
  button->kxAutoSizeLock = 0;
  button->setGeometry(150, 230, 160, 20);
  button->setAutoDefault(false);
  button->setDefault(false);
  button->setAcceptDrops(true);
  button->raise();
  new ButtonOverList(list, hint, button);
  // Centred before the hint is painted, so the first paint does not move it.
  hint->fnResize = [hint, button] { PlaceButton(hint, button); };
  QObject::connect(button, &KxAutoSizeButton::Open, button, [hint, button] { PlaceButton(hint, button); });
  return {hint, button};
}

void Paint(QPainter &g, const QWidget *hint, const QString &dropText)
{
  const int w = hint->width();
  const int m = hint->height() / 2;
  QFont font = KxFonts::System();
  font.setBold(true);
  font.setPixelSize(17);
  g.setFont(font);
  g.setOpacity(0.5);
  g.setPen(QColor(0, 0, 0));
  const QFontMetrics metrics(font);
  const QString orText = Loc::kGenOr();
  g.drawText(w / 2 - metrics.horizontalAdvance(dropText) / 2, m - 20, dropText);
  g.drawText(w / 2 - metrics.horizontalAdvance(orText) / 2, m + 10, orText);
}

void PlaceButton(const QWidget *hint, QWidget *button)
{
  if (!button)
    return;
  const int w = hint->width();
  const int m = hint->height() / 2;
  // Centred under the hint; its top is m + 30 in the holder's coordinates,
  // without the hint's own top (the holder is the page's left column, at
  // the page's top-left corner).
  const QWidget *holder = button->parentWidget();
  const int left = holder && hint->parentWidget() ? hint->mapTo(holder, QPoint(0, 0)).x() : hint->x();
  button->move(left + w / 2 - button->width() / 2, m + 30);
}

} // namespace DropHint
