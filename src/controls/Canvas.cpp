#include "controls/Canvas.h"

#include "controls/DrawnControlAccessible.h"
#include "state/FileType.h"

#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  DrawnControlAccessible::Install();
  DrawnControlAccessible::Renew(this);
}

void Canvas::paintEvent(QPaintEvent *)
{
  if (!fnPaint)
    return;
  // Without antialiasing: a one-pixel line on whole coordinates then fills
  // its one row of pixels in full, where antialiased it would be spread over
  // two at half strength. Handlers that draw curves turn it on themselves.
  QPainter painter(this);
  fnPaint(painter);
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
  if (fnMouseDown && fnMouseDown(event->position().toPoint()))
    event->accept();
  else
    event->ignore();
}

void Canvas::mouseReleaseEvent(QMouseEvent *event)
{
  if (fnMouseUp)
    fnMouseUp(event->position().toPoint());
}

void Canvas::mouseMoveEvent(QMouseEvent *event)
{
  const QPoint pos = event->position().toPoint();
  if (event->buttons() != Qt::NoButton) {
    if (fnMouseDrag)
      fnMouseDrag(pos);
  } else if (fnMouseMove) {
    fnMouseMove(pos);
  }
}

void Canvas::enterEvent(QEnterEvent *)
{
  if (fnMouseEnter)
    fnMouseEnter();
}

void Canvas::leaveEvent(QEvent *)
{
  if (fnMouseExit)
    fnMouseExit();
}

void Canvas::resizeEvent(QResizeEvent *event)
{
  QWidget::resizeEvent(event);
  if (fnResize)
    fnResize();
}

namespace {

QStringList localFiles(const QMimeData *data)
{
  QStringList files;
  if (!data)
    return files;
  for (const QUrl &url : data->urls()) {
    if (url.isLocalFile())
      files << url.toLocalFile();
  }
  return files;
}

} // namespace

void Canvas::AcceptFileDrops(const QString &typeNames)
{
  sDropTypes = typeNames;
  setAcceptDrops(true);
}

bool Canvas::TakesDrag(const QMimeData *mime) const
{
  if (!fnDropFiles || sDropTypes.isEmpty())
    return false;
  const QStringList files = localFiles(mime);
  return std::any_of(files.cbegin(), files.cend(),
                     [this](const QString &file) { return FileTypeRegistry::Accepts(sDropTypes, file); });
}

// A drag is taken only when it brings a file of the canvas's types, so the
// pointer shows the refusal over the canvas before anything is dropped.
void Canvas::dragEnterEvent(QDragEnterEvent *event)
{
  if (TakesDrag(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void Canvas::dragMoveEvent(QDragMoveEvent *event)
{
  if (TakesDrag(event->mimeData()))
    event->acceptProposedAction();
  else
    event->ignore();
}

void Canvas::dropEvent(QDropEvent *event)
{
  const QStringList files = localFiles(event->mimeData());
  if (!TakesDrag(event->mimeData())) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  fnDropFiles(files);
}
