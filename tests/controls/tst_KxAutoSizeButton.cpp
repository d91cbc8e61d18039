/*
 * Checks that KxAutoSizeButton widens itself to its margin plus the caption's measured width plus
 * 32, or to its minimum when that is larger. With kxAutoSizeLock at 1 it keeps its right edge;
 * with any other value it keeps its left edge. Setting the same caption again must not move or
 * resize it, a bold font must not change the width, and empty text changes nothing. It is sized
 * before its Open signal even when the layout values come after the caption.
 */
#include "common/TestMain.h"

#include "controls/KxAutoSizeButton.h"

#include <cmath>

namespace {

// The caption's width in the button's font, measured independently.
int captionWidth(const KxAutoSizeButton &b, const QString &text)
{
  // The float advance is rounded up, so 40.3 pixels count as 41, to match the button's own
  // measure.
  return int(std::ceil(QFontMetricsF(b.font()).horizontalAdvance(text)));
}

} // namespace

class tst_KxAutoSizeButton : public QObject
{
  Q_OBJECT

private slots:
  void widthFollowsTheCaption_data()
  {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<qint64>("margin");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<qint64>("lock");
    QTest::addColumn<bool>("atMinimum");

    // "OK" measures well under 80 once 32 is added, so the minimum wins and the row expects
    // atMinimum.
    QTest::newRow("short caption takes the minimum") << "OK" << qint64(0) << qint64(80) << qint64(0) << true;
    QTest::newRow("select videos") << "Select Videos" << qint64(0) << qint64(80) << qint64(0) << false;
    QTest::newRow("long localized caption")
      << "Untertitel für ausgewählte Videos herunterladen" << qint64(0) << qint64(140) << qint64(0) << false;
    QTest::newRow("with margin") << "Change Language Preferences" << qint64(20) << qint64(140) << qint64(0)
                                 << false;
    QTest::newRow("right edge kept") << "Save Subtitle with the Video" << qint64(0) << qint64(140) << qint64(1)
                                     << false;
    QTest::newRow("right edge kept at minimum") << "Play" << qint64(0) << qint64(140) << qint64(1) << true;
    QTest::newRow("lock other than 1 keeps the left edge")
      << "Save Subtitle with the Video" << qint64(0) << qint64(140) << qint64(2) << false;
  }

  void widthFollowsTheCaption()
  {
    QFETCH(QString, caption);
    QFETCH(qint64, margin);
    QFETCH(qint64, minimum);
    QFETCH(qint64, lock);
    QFETCH(bool, atMinimum);

    QWidget holder;
    holder.resize(600, 100);
    KxAutoSizeButton b(&holder);
    b.setGeometry(388, 20, 140, 24);
    b.kxMargin = margin;
    b.kxMinimumWidth = minimum;
    b.kxAutoSizeLock = lock;
    b.setKxText(caption);

    // With margin 20 and a caption 150 wide this gives 20 + 150 + 32 = 202.
    const int measured = int(margin) + captionWidth(b, caption) + 32;
    const int expected = atMinimum ? int(minimum) : measured;
    // The row's atMinimum flag must agree with the formula, so a wrong row fails here and not
    // later as a puzzling width.
    QCOMPARE(measured < minimum, atMinimum);
    QCOMPARE(b.width(), expected);
    // The starting right edge is 388 + 140 = 528; locked at 1 with an expected width of 180, x
    // becomes 528 - 180 = 348.
    QCOMPARE(b.x(), lock == 1 ? 528 - expected : 388);
    QCOMPARE(b.text(), caption);
    QCOMPARE(b.height(), 24);

    // The same text again gives the same width and place: no drift.
    b.setKxText(caption);
    QCOMPARE(b.width(), expected);
    // Locked, the right edge must still be 528; otherwise the left edge must still be 388.
    QCOMPARE(b.x() + (lock == 1 ? b.width() : 0), lock == 1 ? 528 : 388);
  }

  void boldDoesNotChangeTheWidth()
  {
    KxAutoSizeButton plain, bold;
    QFont f = bold.font();
    f.setBold(true);
    bold.setFont(f);
    const QString caption = QStringLiteral("Select Subtitles to Upload");
    plain.setKxText(caption);
    bold.setKxText(caption);
    QCOMPARE(bold.width(), plain.width());
    // A width above 80 shows the caption was measured at all.
    QVERIFY(plain.width() > 80);
  }

  void emptyTextChangesNothing()
  {
    KxAutoSizeButton b;
    b.setGeometry(10, 10, 140, 24);
    b.setKxText(QStringLiteral("Browse"));
    const QRect before = b.geometry();
    b.setKxText(QString());
    QCOMPARE(b.geometry(), before);
    QCOMPARE(b.text(), QStringLiteral("Browse"));
  }

  void openSizesBeforeTheOwnerSeesIt()
  {
    QWidget holder;
    holder.resize(600, 100);
    auto *b = new KxAutoSizeButton(&holder);
    b->setGeometry(388, 20, 140, 24);
    // The window sets the caption first and the layout values afterwards.
    b->setKxText(QStringLiteral("OK"));
    b->kxMinimumWidth = 100;
    b->kxAutoSizeLock = 1;
    const int rightEdge = b->x() + b->width();
    // With no minimum set yet, the short caption leaves the button narrower than 100.
    QVERIFY(b->width() < 100);
    int widthAtOpen = -1;
    connect(b, &KxAutoSizeButton::Open, b, [&] { widthAtOpen = b->width(); });
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    // The slot records the width when Open is emitted, so 100 proves the minimum was applied
    // before the owner saw the button, with the right edge held.
    QCOMPARE(widthAtOpen, 100);
    QCOMPARE(b->x() + b->width(), rightEdge);
  }
};

QUOR_TEST_MAIN(tst_KxAutoSizeButton)
#include "tst_KxAutoSizeButton.moc"
