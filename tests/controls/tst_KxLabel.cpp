/*
 * Checks where KxLabel paints its text and when it reports it as cut, its inclusive hit test
 * around the text, and how presses and moves on or beside the text raise its signals, set the
 * cursor and show or hide the shared KxMouseTip. Events go straight to the label through
 * sendEvent, so no window needs to be shown. cleanup hides the tip so that no test starts with one
 * left up.
 */
#include "common/TestMain.h"

#include "controls/KxFonts.h"
#include "controls/KxLabel.h"
#include "controls/KxMouseTip.h"

namespace {

void sendMouse(QWidget *w, QEvent::Type type, QPoint at)
{
  // Moves carry no button; presses carry the left button, both as the button and in the held
  // buttons.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void sendLeave(QWidget *w)
{
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(w, &e);
}

// Leftmost column of the image that holds a pixel of the colour, or -1.
int firstColumnOf(const QImage &img, QColor colour)
{
  // Columns are scanned from the left, so the first hit is the leftmost. Red within 60, blue under
  // 100 and alpha over 128 also accept the text's antialiased edge pixels.
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (qAbs(QColor(img.pixel(x, y)).red() - colour.red()) < 60 && QColor(img.pixel(x, y)).blue() < 100 &&
          img.pixelColor(x, y).alpha() > 128)
        return x;
  return -1;
}

} // namespace

class tst_KxLabel : public QObject
{
  Q_OBJECT

private slots:
  void cleanup() { KxMouseTip::Hide(); }

  void paintPlacesAndCutsTheText_data()
  {
    QTest::addColumn<bool>("wide");
    QTest::addColumn<bool>("ellipsis");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<bool>("ellipsed");

    // Only text wider than 200 with ellipsis on is reported as cut; wide text that is not cut
    // starts at column 0 even when centred.
    QTest::newRow("wide, cut") << true << true << true << true;
    QTest::newRow("wide, not cut") << true << false << true << false;
    QTest::newRow("fits, centred") << false << true << true << false;
    QTest::newRow("fits, left") << false << false << false << false;
  }

  void paintPlacesAndCutsTheText()
  {
    QFETCH(bool, wide);
    QFETCH(bool, ellipsis);
    QFETCH(bool, centred);
    QFETCH(bool, ellipsed);

    KxLabel label;
    label.resize(200, 22);
    label.setKxTextColor(Qt::red);
    label.setKxTextSize(16);
    label.setKxEllipsis(ellipsis);
    label.setKxTextCenterH(centred);
    label.setKxText(wide ? QStringLiteral("The Lord of the Rings: The Fellowship of the Ring")
                         : QStringLiteral("Alien"));
    const QImage img = label.grab().toImage();
    // The flag is read only after grab has painted the label.
    QCOMPARE(label.kxIsEllipsed, ellipsed);

    QFont f = KxFonts::System();
    f.setPixelSize(16);
    const qreal w = QFontMetricsF(f).horizontalAdvance(label.kxText());
    // For text 40 wide and centred, the start is (200 - 40) / 2 = 80; three columns of slack allow
    // for the glyph's side bearing.
    const int expectedLeft = (centred && w < 200) ? int(200 - w) / 2 : 0;
    const int left = firstColumnOf(img, Qt::red);
    QVERIFY2(left >= expectedLeft && left <= expectedLeft + 3, qPrintable(QString::number(left)));
  }

  void textHitTestBoundsAreInclusive()
  {
    KxLabel label;
    label.resize(200, 22);
    label.setKxText(QStringLiteral("tt0133093"));
    label.grab();
    const QFontMetricsF fm(KxFonts::System());
    const int w = int(fm.horizontalAdvance(label.kxText()));
    // The baseline sits at (ascent + 22) / 2 and the text's top at the ceiling of baseline less
    // font height; with ascent 12 and height 15 that gives 17 and 2. Both bounds, and x from 0 to
    // the advance, count as on the text.
    const int b = int(fm.ascent() + 22) / 2;
    const int top = int(std::ceil(b - fm.height()));
    QVERIFY(label.IsOverText(0, b));
    QVERIFY(label.IsOverText(w, top));
    QVERIFY(!label.IsOverText(w + 1, b));
    QVERIFY(!label.IsOverText(0, b + 1));
    QVERIFY(!label.IsOverText(-1, b));
    QVERIFY(!label.IsOverText(5, top - 1));
  }

  void pressOnTextOnly()
  {
    KxLabel label;
    label.resize(300, 22);
    label.setKxText(QStringLiteral("Open"));
    label.setKxMouseDownOnText(true);
    QSignalSpy down(&label, &KxLabel::MouseDown);
    KxMouseTip::Show(QStringLiteral("shown"), 0);

    sendMouse(&label, QEvent::MouseButtonPress, QPoint(250, 12));
    QCOMPARE(down.size(), 0);
    // A press beside the text emits nothing while presses are limited to the text.
    QVERIFY(KxMouseTip::current()); // a press beside the text leaves the tip up

    sendMouse(&label, QEvent::MouseButtonPress, QPoint(3, 12));
    QCOMPARE(down.size(), 1);
    // MouseDown carries the press position in label coordinates, and a press on the text hides the
    // tip.
    QCOMPARE(down.at(0), QVariantList({3, 12}));
    QVERIFY(!KxMouseTip::current());

    label.setKxMouseDownOnText(false);
    sendMouse(&label, QEvent::MouseButtonPress, QPoint(250, 12));
    // Once the limit is off, a press anywhere emits MouseDown.
    QCOMPARE(down.size(), 2);
  }

  void hoverShowsTheTipAndTheCursor()
  {
    KxLabel label;
    label.resize(300, 22);
    label.setKxText(QStringLiteral("Movie.2019.1080p.srt"));
    label.setKxToolTip(QStringLiteral("/videos/Movie.2019.1080p.srt"));
    label.setKxTooltipOnText(true);
    label.kxMouseCursor = QCursor(Qt::PointingHandCursor);
    label.kxMouseCursorOnText = true;
    label.setKxMouseMoveOnText(true);
    label.grab();
    QSignalSpy moved(&label, &KxLabel::MouseMove);
    QSignalSpy left(&label, &KxLabel::MouseExit);

    sendMouse(&label, QEvent::MouseMove, QPoint(5, 12));
    // Over the text the tip shows the label's tooltip and the hand cursor is set; MouseMove is
    // limited to the text here.
    QCOMPARE(KxMouseTip::tipText(), label.kxToolTip());
    QVERIFY(KxMouseTip::current());
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(moved.size(), 1);

    sendMouse(&label, QEvent::MouseMove, QPoint(290, 12));
    QVERIFY(!KxMouseTip::current());
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    // Beside the text the tip goes, the cursor returns to the arrow and no MouseMove is emitted.
    QCOMPARE(moved.size(), 1);

    sendMouse(&label, QEvent::MouseMove, QPoint(5, 12));
    QVERIFY(KxMouseTip::current());
    sendLeave(&label);
    // Leave hides the tip, restores the arrow and emits MouseExit once.
    QVERIFY(!KxMouseTip::current());
    QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(left.size(), 1);
  }

  void plainLabelLeavesTheTipAlone()
  {
    KxLabel label;
    label.resize(300, 22);
    label.setKxText(QStringLiteral("Plain"));
    label.setKxMouseDownOnText(true); // does not count for moves
    QSignalSpy moved(&label, &KxLabel::MouseMove);
    KxMouseTip::Show(QStringLiteral("from elsewhere"), 0);
    sendMouse(&label, QEvent::MouseMove, QPoint(250, 12));
    QVERIFY(KxMouseTip::current());
    // A label with neither tip text nor cursor leaves another owner's tip up, and still emits
    // MouseMove anywhere.
    QCOMPARE(moved.size(), 1);

    // With a cursor but no tip text, every move hides the shared tip.
    label.kxMouseCursor = QCursor(Qt::PointingHandCursor);
    sendMouse(&label, QEvent::MouseMove, QPoint(250, 12));
    QVERIFY(!KxMouseTip::current());
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
  }
};

QUOR_TEST_MAIN(tst_KxLabel)
#include "tst_KxLabel.moc"
