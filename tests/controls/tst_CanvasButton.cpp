// The canvas buttons' rule: the pressed look only while pressed with the
// pointer inside, and a click only for a release inside. Inside counts the
// far column x = width and row y = height, as every drawn control does.
#include "common/TestMain.h"

#include "controls/CanvasButton.h"
#include "state/Pictures.h"

class TestCanvasButton : public QObject
{
  Q_OBJECT

private slots:
  void releaseClicksOnlyInside_data()
  {
    QTest::addColumn<QPoint>("dragTo");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<bool>("pressedLookAfterDrag");
    QTest::addColumn<int>("clicks");
    QTest::newRow("press and release inside") << QPoint(5, 5) << QPoint(5, 5) << true << 1;
    QTest::newRow("dragged out, released outside") << QPoint(40, 5) << QPoint(40, 5) << false << 0;
    QTest::newRow("dragged out and back in") << QPoint(40, 5) << QPoint(9, 8) << false << 1;
    QTest::newRow("released on the far edge") << QPoint(18, 16) << QPoint(18, 16) << true << 1;
    QTest::newRow("released past the far column") << QPoint(19, 8) << QPoint(19, 8) << false << 0;
    QTest::newRow("released past the far row") << QPoint(9, 17) << QPoint(9, 17) << false << 0;
  }

  void releaseClicksOnlyInside()
  {
    QFETCH(QPoint, dragTo);
    QFETCH(QPoint, releaseAt);
    QFETCH(bool, pressedLookAfterDrag);
    QFETCH(int, clicks);
    QWidget page;
    bool pageMouseDown = false;
    int clicked = 0;
    QList<bool> looks;
    auto *button = new CanvasButton(&page, pageMouseDown, QStringLiteral("Clear All"), [&clicked] { ++clicked; },
                                    [&looks](QPainter &, bool pressed) { looks << pressed; });
    button->setGeometry(10, 10, 18, 16);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(pageMouseDown);
    QVERIFY(button->LooksPressed());
    QMouseEvent drag(QEvent::MouseMove, dragTo, button->mapToGlobal(dragTo), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(button, &drag);
    QCOMPARE(button->LooksPressed(), pressedLookAfterDrag);
    QTest::mouseRelease(button, Qt::LeftButton, {}, releaseAt);
    QVERIFY(!pageMouseDown);
    QVERIFY(!button->LooksPressed());
    QCOMPARE(clicked, clicks);
    // The repaint at the release shows the plain look.
    QVERIFY(!looks.isEmpty());
    QCOMPARE(looks.last(), false);
    QCOMPARE(button->accessibleName(), QStringLiteral("Clear All"));
  }

  // The page's buttons share its pressed flag: while one is held, another
  // one clicked before and repainted now (uncovered, say) keeps its plain look.
  void onlyTheHeldButtonLooksPressed()
  {
    QWidget page;
    bool pageMouseDown = false;
    QList<bool> looksA, looksB;
    auto *a = new CanvasButton(&page, pageMouseDown, QStringLiteral("Add"), [] {},
                               [&looksA](QPainter &, bool pressed) { looksA << pressed; });
    auto *b = new CanvasButton(&page, pageMouseDown, QStringLiteral("Remove"), [] {},
                               [&looksB](QPainter &, bool pressed) { looksB << pressed; });
    a->setGeometry(10, 10, 18, 16);
    b->setGeometry(30, 10, 18, 16);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(b->LooksPressed());
    looksA.clear();
    a->repaint();
    QCOMPARE(looksA, QList<bool>{false});
    QVERIFY(!a->LooksPressed());
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!b->LooksPressed());
  }

  void silhouetteKeepsThePicturesShape_data()
  {
    QTest::addColumn<qreal>("pictureRatio");  // pixels a point of the picture
    QTest::addColumn<qreal>("screenRatio");
    QTest::newRow("plain picture, plain screen") << 1.0 << 1.0;
    QTest::newRow("plain picture, dense screen") << 1.0 << 2.0;
    QTest::newRow("dense picture, dense screen") << 2.0 << 2.0;
  }
  // The pressed look of a picture button: the picture's own size in points
  // at the screen's scale, every pixel the picture covers in the colour.
  void silhouetteKeepsThePicturesShape()
  {
    QFETCH(qreal, pictureRatio);
    QFETCH(qreal, screenRatio);
    const QImage picture = Pictures::ReadForScreen(QStringLiteral("pManualSearch"), pictureRatio);
    const QImage shape = CanvasButton::Silhouette(picture, screenRatio, QColor(100, 100, 100));
    QCOMPARE(shape.size(), (picture.deviceIndependentSize() * screenRatio).toSize());
    const QImage same = Pictures::ReadForScreen(QStringLiteral("pManualSearch"), screenRatio);
    int differing = 0;
    for (int y = 0; y < shape.height(); ++y)
      for (int x = 0; x < shape.width(); ++x)
        differing += (qAlpha(shape.pixel(x, y)) > 0) != (qAlpha(same.pixel(x, y)) > 0) ? 1 : 0;
    // Scaled pictures differ at a few edge pixels only.
    QVERIFY2(differing < shape.width() * shape.height() / 20, qPrintable(QString::number(differing)));
  }
};

QUOR_TEST_MAIN(TestCanvasButton)
#include "tst_CanvasButton.moc"
