// A thin draggable bar between two neighbouring controls of the same panel,
// found by their object names. Dragging moves the bar and resizes both
// neighbours, each keeping its minimum width (beside a vertical bar) or
// height (beside a horizontal bar). A bar at least as wide as tall is
// horizontal. Update follows a change of the panel's size: the bar moves by
// half of it.
//
//   auto *bar = new KxSplitter(panel);
//   bar->setObjectName("cvsSplitter1");
//   bar->setGeometry(453, 0, 9, 536);
//   bar->kxControlLT = "cvsLeftPanel";  bar->kxControlLTMin = 443;
//   bar->kxControlRB = "cvsRightPanel"; bar->kxControlRBMin = 443;
//   bar->kxDotSize = 3; bar->kxDotColor = QColor(150, 150, 150);
//   ... once the panel is resized: bar->Update();
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class KxSplitter : public QWidget
{
  Q_OBJECT

public:
  explicit KxSplitter(QWidget *parent = nullptr);

  // A bar of the pages' look (grey dots of 3 pixels) at its place, between
  // the controls named lt and rb with their least sizes, locked to the
  // parent's edges (EdgeLocks).
  static KxSplitter *Make(QWidget *parent, const QString &name, const QRect &place, const QString &lt, qint64 ltMin,
                          const QString &rb, qint64 rbMin, int edges);

  // Diameter of each grip dot; also the unit of their spacing and grip zone.
  qint64 kxDotSize = 0;
  // Least width or height left to the right or bottom neighbour.
  qint64 kxControlRBMin = 0;
  // Least width or height left to the left or top neighbour.
  qint64 kxControlLTMin = 0;
  QColor kxDotColor{Qt::black};
  // Object names of the neighbours: left of a vertical bar or above a
  // horizontal one, and right of it or below it.
  QString kxControlLT;
  QString kxControlRB;

  // Finds the neighbours and lays them out around the bar; runs once. It
  // runs by itself when the bar is first shown; owners that move the bar
  // before that call it once all of the panel's controls exist. A missing
  // neighbour disables and hides the bar and tells the user so.
  void Open();
  // Follows the panel's change of size since the last Update (or Open) and
  // lays both neighbours out again around the bar.
  void Update();

  bool IsHorizontal() const { return iOrientation == 1; }

signals:
  // Raised during a drag when the pointer moved along the bar's axis;
  // x and y are relative to the bar.
  void MouseDrag(int x, int y);

protected:
  void paintEvent(QPaintEvent *event) override;
  void showEvent(QShowEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;

private:
  void AdjustControls(qint64 delta);
  bool IsSwitchedOn() const;
  int Along(const QPoint &p) const;
  int Across(const QPoint &p) const;
  int ContainerSpan() const;
  Qt::CursorShape ResizeCursor() const;

  qint64 iWinHeight = 0;
  qint64 iDragAnchor = 0;
  QPointer<QWidget> oControlLT;
  QPointer<QWidget> oControlRB;
  bool bIsInitialized = false;
  qint64 iWinWidth = 0;
  int iOrientation = 0;
};
