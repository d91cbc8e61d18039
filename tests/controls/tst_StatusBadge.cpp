// A state badge stays visible on a row of its own colour: a selected row's
// blue behind a blue badge.
#include "common/TestMain.h"
#include "controls/StatusBadge.h"

#include <QImage>
#include <QPainter>

class tst_StatusBadge : public QObject
{
  Q_OBJECT

private slots:
  void badgeShowsOnARowOfItsColour_data()
  {
    QTest::addColumn<QColor>("colour");
    QTest::newRow("selection blue") << QColor(0, 99, 225);
    QTest::newRow("black") << QColor(0, 0, 0);
  }

  void badgeShowsOnARowOfItsColour()
  {
    QFETCH(QColor, colour);
    const QRect cell(0, 0, 60, 18);
    QImage row(cell.size(), QImage::Format_ARGB32);
    row.fill(colour);
    {
      QPainter g(&row);
      StatusBadge::Paint(g, cell, StatusBadge::Glyph{colour, QString()});
    }
    // Across the circle's middle line, from its left edge inwards: the ring
    // shows, then the circle's own colour.
    const int middle = 1 + (cell.height() - 2) / 2;
    int ring = 0;
    for (int x = 8; x < 14; ++x)
      ring = qMax(ring, qAbs(qGray(row.pixel(x, middle)) - qGray(colour.rgb())));
    QVERIFY2(ring > 80, qPrintable(QString::number(ring)));
    QCOMPARE(QColor(row.pixel(10 + (cell.height() - 2) / 2, middle)), colour);
  }
};

QUOR_TEST_MAIN(tst_StatusBadge)
#include "tst_StatusBadge.moc"
