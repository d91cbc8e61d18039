/*
 * Drives the pointer tip through its static interface: Show and Hide, the current() window, and
 * the tipText(), isActive() and kxTipsEnabled state. The tests share that state, so cleanup
 * switches tips back on, hides the tip and waits until none is current. The data-driven tests call
 * the pure helpers AutoHideMs and TipLeft with fixed numbers. The others read the live window's
 * timers, opacity, geometry and pixels. A press on a separate window ends a tip whether it is
 * already up or still waiting to appear.
 */
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "controls/KxMouseTip.h"

namespace {

// Counts the times a window was shown.
class ShowCounter : public QObject
{
public:
  int shown = 0;
  // Returning false lets every event reach the watched tip, so counting does not change how it
  // behaves.
  bool eventFilter(QObject *, QEvent *e) override
  {
    if (e->type() == QEvent::Show)
      ++shown;
    return false;
  }
};

} // namespace

class tst_KxMouseTip : public QObject
{
  Q_OBJECT

  QWidget surface; // a window to press the mouse in

  // The press goes to the plain surface window, never to the tip, so the tests show that a press
  // anywhere else removes it.
  void press() { QTest::mousePress(surface.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10)); }
  void release() { QTest::mouseRelease(surface.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10)); }

private slots:
  void initTestCase()
  {
    surface.resize(200, 200);
    surface.show();
    QVERIFY(QTest::qWaitForWindowExposed(&surface));
    // A fixed pointer position gives the placement checks below a known reference: the tip is
    // expected at 408 and 318.
    QCursor::setPos(400, 300);
  }

  void cleanup()
  {
    // Tests switch tips off or leave one showing, so each test starts with tips on and no window
    // current.
    KxMouseTip::kxTipsEnabled = true;
    KxMouseTip::Hide();
    QTRY_VERIFY(!KxMouseTip::current());
  }

  void autoHidePeriod_data()
  {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("ms");
    // The expected values match length * 1000 / 15 ms with a floor of 2000 ms: 45 gives 3000, and
    // 100 gives 6666 after truncation. 12 and 30 stay at the floor.
    QTest::newRow("short text") << 12 << 0 << 2000;
    QTest::newRow("30 characters") << 30 << 0 << 2000;
    QTest::newRow("45 characters") << 45 << 0 << 3000;
    QTest::newRow("100 characters") << 100 << 0 << 6666;
    // A non-zero seconds argument replaces the length rule, so 100 characters with 1 second give
    // 1000 ms.
    QTest::newRow("one second given") << 100 << 1 << 1000;
  }

  void autoHidePeriod()
  {
    QFETCH(int, length);
    QFETCH(int, seconds);
    QFETCH(int, ms);
    QCOMPARE(KxMouseTip::AutoHideMs(QString(length, QLatin1Char('x')), seconds), ms);
  }

  void placement_data()
  {
    QTest::addColumn<int>("pointerX");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    // The tip starts 8 px right of the pointer while its right edge stays within 1400. Otherwise
    // it moves left by its width: 1300 + 8 + 200 = 1508 overflows, giving 1300 - 200 + 8 = 1108.
    // 1192 ends exactly at 1400 and keeps 1200, while 1193 overflows by one pixel and gives 1001.
    QTest::newRow("room on the right") << 100 << 200 << 108;
    QTest::newRow("100 px from the right edge") << 1300 << 200 << 1108;
    QTest::newRow("ends exactly at the edge") << 1192 << 200 << 1200;
    QTest::newRow("one pixel beyond the edge") << 1193 << 200 << 1001;
  }

  void placement()
  {
    QFETCH(int, pointerX);
    QFETCH(int, width);
    QFETCH(int, left);
    QCOMPARE(KxMouseTip::TipLeft(pointerX, width, QRect(0, 0, 1400, 900)), left);
  }

  void showsBelowThePointerAndAPressRemovesIt()
  {
    const QString text = QStringLiteral("Drop videos here");
    KxMouseTip::Show(text, 0);
    KxMouseTip *tip = KxMouseTip::current();
    QVERIFY(tip);
    // It would fade after the time its text asks for; the test keeps it while
    // it looks at it, as a busy machine may take longer than that.
    QVERIFY(tip->tmrAutohide()->isActive());
    QCOMPARE(tip->tmrAutohide()->interval(), KxMouseTip::AutoHideMs(text, 0));
    tip->tmrAutohide()->stop();
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), TestSupport::kWaitMs);
    QVERIFY(qAbs(tip->windowOpacity() - 0.94) < 0.01);
    // The tip sits 18 px below and 8 px right of the pointer.
    QCOMPARE(tip->y(), QCursor::pos().y() + 18);
    QCOMPARE(tip->x(), QCursor::pos().x() + 8);
    // For a short text, the width is one line's advance in the tip font plus 8, truncated to an
    // int.
    const int oneLine = int(QFontMetricsF(KxMouseTip::TipFont()).horizontalAdvance(text) + 8);
    QCOMPARE(tip->width(), oneLine);
    QVERIFY(tip->focusPolicy() == Qt::NoFocus);
    QVERIFY(!tip->isActiveWindow());

    // An empty text leaves the tip as it is.
    KxMouseTip::Show(QString(), 0);
    QCOMPARE(KxMouseTip::current(), tip);
    QCOMPARE(KxMouseTip::tipText(), text);

    // The QPointer turns null only when the tip object is destroyed, so this proves the press
    // deletes the window rather than just hiding it.
    QPointer<KxMouseTip> gone(tip);
    press();
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), TestSupport::kWaitMs);
    release();
    // Unlike a fade-out, which keeps the text, a press clears it.
    QVERIFY(KxMouseTip::tipText().isEmpty());
    QVERIFY(!KxMouseTip::isActive());
  }

  void aPressBeforeTheShowDelayKeepsItAway()
  {
    KxMouseTip::Show(QStringLiteral("Remove"), 0);
    QPointer<KxMouseTip> tip(KxMouseTip::current());
    ShowCounter counter;
    tip->installEventFilter(&counter);
    press();
    QTRY_VERIFY_WITH_TIMEOUT(tip.isNull(), TestSupport::kWaitMs);
    release();
    // The tip was deleted before its show delay ran out, so no Show event ever reached it.
    QCOMPARE(counter.shown, 0);
  }

  void longTextWraps_data()
  {
    QTest::addColumn<QString>("text");
    QTest::newRow("words") << QStringLiteral("The subtitle was saved next to the video with the language code "
                                             "in its name, so that players pick it up by themselves.");
    QTest::newRow("a dotted name")
      << QStringLiteral("Some.Long.Movie.Title.With.Many.Words.2014.EXTENDED.1080p.BluRay.x264-GRP.srt");
    QTest::newRow("a path") << QStringLiteral("/home/someone/Videos/Series/Season.01/"
                                              "The.Lantern.Keeper.S01E02.720p.WEB-DL.x264-GRP.en.srt");
  }

  // A text wider than the tip wraps at its width, whether it has blanks or
  // is one long run: the height counts every line, and the end of the text
  // is drawn on a line of its own inside the window.
  void longTextWraps()
  {
    QFETCH(QString, text);
    KxMouseTip::Show(text, 0);
    KxMouseTip *tip = KxMouseTip::current();
    // Long texts cap the tip at 300 px wide.
    QCOMPARE(tip->width(), 300);
    const QFontMetricsF fm(KxMouseTip::TipFont());
    // The height must fit at least two lines, each spaced at 1.11 times the font height.
    QVERIFY2(tip->height() >= int(2 * fm.height() * 1.11), qPrintable(QString::number(tip->height())));
    // Ink on the lower line: the text went on below the first one.
    const QImage shot = tip->grab().toImage();
    const QColor ink = tip->palette().color(QPalette::WindowText);
    bool below = false;
    // Scanning starts below the first line and skips a 2 px border. A pixel darker than halfway
    // between the background grey and the ink grey counts as text.
    for (int y = int(fm.height()) + 2; y < shot.height() - 1 && !below; ++y) {
      for (int x = 2; x < shot.width() - 2 && !below; ++x)
        below = qGray(shot.pixel(x, y)) < (qGray(tip->palette().color(QPalette::Window).rgb()) + qGray(ink.rgb())) / 2;
    }
    QVERIFY(below);
  }

  void fadesOutAndComesBack()
  {
    // One second of auto-hide starts the fade timer. Opacity then drops from 0.94 until the window
    // is destroyed.
    KxMouseTip::Show(QStringLiteral("Saved"), 1);
    QPointer<KxMouseTip> tip(KxMouseTip::current());
    QTRY_VERIFY_WITH_TIMEOUT(tip && tip->isVisible(), TestSupport::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(tip && tip->tmrFadeOut()->isActive(), TestSupport::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(tip && tip->windowOpacity() < 0.9, TestSupport::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(tip.isNull(), TestSupport::kWaitMs);
    // The faded tip keeps its text: the next Show opens a fresh window.
    QCOMPARE(KxMouseTip::tipText(), QStringLiteral("Saved"));
    KxMouseTip::Show(QStringLiteral("Saved"), 0);
    QTRY_VERIFY_WITH_TIMEOUT(KxMouseTip::current() && KxMouseTip::current()->isVisible(), TestSupport::kWaitMs);
    QVERIFY(qAbs(KxMouseTip::current()->windowOpacity() - 0.94) < 0.01);
  }

  void switchedOffShowsNothingButHideStillCloses()
  {
    KxMouseTip::Show(QStringLiteral("Visible"), 0);
    QPointer<KxMouseTip> tip(KxMouseTip::current());
    KxMouseTip::kxTipsEnabled = false;
    // While tips are switched off, Show is ignored, so the earlier text stays and no new tip is
    // made.
    KxMouseTip::Show(QStringLiteral("Other"), 0);
    QCOMPARE(KxMouseTip::tipText(), QStringLiteral("Visible"));
    KxMouseTip::Hide();
    QTRY_VERIFY_WITH_TIMEOUT(tip.isNull(), TestSupport::kWaitMs);
    KxMouseTip::Show(QStringLiteral("Other"), 0);
    QVERIFY(!KxMouseTip::current());
  }
};

QUOR_TEST_MAIN(tst_KxMouseTip)
#include "tst_KxMouseTip.moc"
