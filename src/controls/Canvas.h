// A transparent drawing surface of the Download page whose painting and
// mouse handling are the page's handlers: the drop hint, the canvas buttons,
// the right side's panel, status bubble and cover thumbnail, and the
// metadata editor's cover, which takes dropped files. It never takes the
// keyboard focus.
#pragma once

#include <QWidget>

#include <QString>
#include <QStringList>

#include <functional>

class QMimeData;

class Canvas : public QWidget
{
  Q_OBJECT
public:
  explicit Canvas(QWidget *parent = nullptr);

  std::function<void(QPainter &)> fnPaint;
  // True when the press is taken: the canvas then gets the drag and the release.
  std::function<bool(const QPoint &)> fnMouseDown;
  std::function<void(const QPoint &)> fnMouseUp;
  std::function<void(const QPoint &)> fnMouseDrag;
  // The pointer moved over the canvas with no button held.
  std::function<void(const QPoint &)> fnMouseMove;
  std::function<void()> fnMouseEnter;
  std::function<void()> fnMouseExit;
  // Set on a canvas that is switched on and off (a toggle): whether it is on
  // now. Assistive technology reads it; a canvas that takes presses is
  // exposed as a button (see DrawnControlAccessible).
  std::function<bool()> fnChecked;
  // Set on a canvas whose press acts only in some states (a button drawn
  // dimmed in the others, its press refused there): whether a press acts
  // now. Assistive technology reads the dimmed button as unavailable.
  std::function<bool()> fnUsable;
  // The canvas changed size.
  std::function<void()> fnResize;
  // Files dropped on the canvas (local paths, in the drag's order); the
  // canvas takes file drags only while this is set, and only those that
  // bring a file of the types given to AcceptFileDrops.
  std::function<void(const QStringList &)> fnDropFiles;

  // Takes drags of local files of these types (DropTypes names joined with ";").
  void AcceptFileDrops(const QString &typeNames);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  bool TakesDrag(const QMimeData *mime) const;

  QString sDropTypes;
};
