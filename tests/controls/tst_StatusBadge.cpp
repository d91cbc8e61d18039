// A state badge is a plain filled circle: in its colour across the square 10
// pixels in from the cell's left edge, one below its top and as high as the
// cell less 2, with nothing drawn around it, whatever the row behind it.
#include "common/TestMain.h"
#include "controls/StatusBadge.h"

#include <QImage>
#include <QPainter>

class tst_StatusBadge : public QObject
{
  Q_OBJECT

private slots:
  void badgeIsAPlainDisc_data()
  {
    QTest::addColumn<QColor>("circle");
    QTest::addColumn<QColor>("row");
    QTest::newRow("grey on a plain row") << QColor(172, 172, 172) << QColor(255, 255, 255);
    QTest::newRow("black on a tinted row") << QColor(0, 0, 0) << QColor(246, 246, 246);
    QTest::newRow("red on the selection") << QColor(255, 90, 90) << QColor(0, 99, 225);
  }

  void badgeIsAPlainDisc()
  {
    QFETCH(QColor, circle);
    QFETCH(QColor, row);
    const QRect cell(0, 0, 60, 18);
    QImage image(cell.size(), QImage::Format_ARGB32);
    image.fill(row);
    {
      QPainter g(&image);
      StatusBadge::Paint(g, cell, StatusBadge::Glyph{circle, QString()});
    }
    const int side = cell.height() - 2;
    const int middle = 1 + side / 2;
    const int centre = 10 + side / 2;
    // Just inside the left and right edges the circle's own colour, no ring.
    QCOMPARE(QColor(image.pixel(11, middle)), circle);
    QCOMPARE(QColor(image.pixel(10 + side - 2, middle)), circle);
    QCOMPARE(QColor(image.pixel(centre, 2)), circle);
    // Outside the square the row is untouched.
    QCOMPARE(QColor(image.pixel(9, middle)), row);
    QCOMPARE(QColor(image.pixel(10 + side, middle)), row);
    QCOMPARE(QColor(image.pixel(centre, 0)), row);
    QCOMPARE(QColor(image.pixel(centre, cell.height() - 1)), row);
  }
};

QUOR_TEST_MAIN(tst_StatusBadge)
#include "tst_StatusBadge.moc"
