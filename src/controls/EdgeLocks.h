// Keeps a control's distance to the locked edges of its parent when the
// parent is resized: a control locked left and right grows with the parent's
// width, one locked right only moves with it, and the same for top and
// bottom. The change is applied to the control's current place, so it adds
// up with moves made meanwhile (a splitter's, for example).
#pragma once

#include <QObject>

class QRect;
class QWidget;

class EdgeLocks : public QObject
{
  Q_OBJECT
public:
  enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };

  // Locks the control to those edges of its parent.
  static void Lock(QWidget *control, int edges);
  // Names the control, gives it its place in the parent and locks it.
  static void Place(QWidget *control, const QString &name, const QRect &place, int edges);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  using QObject::QObject;
  static void Follow(QWidget *parent);
};
