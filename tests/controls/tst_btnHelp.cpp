/*
 * Tests the help button's tip and drawing by sending it real mouse events and rendering it into an
 * image. `moveOver` and `leave` deliver the events, `paint` draws into a transparent image, and
 * `isBlank` checks whether the button drew anything. The data rows expect a tip only when tips are
 * switched on globally, the button is enabled and its text is not empty. Because the tip switch
 * and the tip are static, `cleanup` resets both after every row.
 */
#include "common/TestMain.h"

#include "state/Globals.h"
#include "controls/KxMouseTip.h"
#include "controls/btnHelp.h"

namespace {

// The point (9, 9) is the middle of the 18 x 18 button. The event carries both the local point and
// that point mapped to the screen.
void moveOver(QWidget *w)
{
  QMouseEvent e(QEvent::MouseMove, QPoint(9, 9), w->mapToGlobal(QPoint(9, 9)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

void leave(QWidget *w)
{
  QEvent e(QEvent::Leave);
  QApplication::sendEvent(w, &e);
}

// Returns false at the first pixel with any alpha, so an empty image also counts as blank.
bool isBlank(const QImage &img)
{
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y).alpha() != 0)
        return false;
  return true;
}

// The image is filled transparent first so that pixels the button leaves untouched keep alpha 0,
// which `isBlank` relies on.
QImage paint(btnHelp &b)
{
  QImage img(b.size(), QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  b.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
  return img;
}

} // namespace

class tst_btnHelp : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { Globals::InitColors(); }

  // `kxTipsEnabled` is static, so the "tooltips off" row would otherwise leave tips off for every
  // later test.
  void cleanup()
  {
    KxMouseTip::kxTipsEnabled = true;
    KxMouseTip::Hide();
  }

  void showsItsTipWhileEnabled_data()
  {
    QTest::addColumn<bool>("tipsOn");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tipShown");
    QTest::newRow("enabled") << true << true << "Encoding of the preview" << true;
    QTest::newRow("empty text") << true << true << "" << false;
    QTest::newRow("disabled button") << true << false << "Encoding of the preview" << false;
    QTest::newRow("tooltips off") << false << true << "Encoding of the preview" << false;
  }

  void showsItsTipWhileEnabled()
  {
    QFETCH(bool, tipsOn);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(bool, tipShown);
    KxMouseTip::kxTipsEnabled = tipsOn;
    btnHelp b;
    b.setEnabled(enabled);
    b.kxTipText = text;
    QSignalSpy exited(&b, &btnHelp::MouseExit);

    moveOver(&b);
    // `current()` is non-null exactly while a tip is showing.
    QCOMPARE(KxMouseTip::current() != nullptr, tipShown);
    if (tipShown)
      QCOMPARE(KxMouseTip::tipText(), text);
    // Leaving always hides the tip and tells the owner.
    leave(&b);
    QVERIFY(!KxMouseTip::current());
    QCOMPARE(exited.size(), 1);
    // Without tooltips the button is not drawn at all.
    QCOMPARE(isBlank(paint(b)), !tipsOn);
  }

  void drawsADiscWithARim()
  {
    btnHelp b;
    const QImage img = paint(b);
    QCOMPARE(img.size(), QSize(18, 18));
    // Grey rim at the outer ring, white inside, the blue "?" in the middle.
    QCOMPARE(img.pixelColor(9, 0).red(), 172);
    QCOMPARE(img.pixelColor(4, 9), QColor(Qt::white));
    bool blue = false;
    // Any single pixel in the middle area (x 6 to 11, y 4 to 13) that is strongly blue and weakly
    // red passes, so the exact shape and smoothing of the glyph don't matter.
    for (int y = 4; y < 14; ++y)
      for (int x = 6; x < 12; ++x)
        blue = blue || (img.pixelColor(x, y).blue() > 200 && img.pixelColor(x, y).red() < 150);
    QVERIFY(blue);
  }
};

QUOR_TEST_MAIN(tst_btnHelp)
#include "tst_btnHelp.moc"
