// Extensions of popups, controls and windows.
#include "common/TestMain.h"

#include "controls/MethodsExtends.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace MethodsExtends;

class TestExtends : public QObject
{
  Q_OBJECT

private slots:
  void selectByText_data();
  void selectByText();
  void selectByRowTag_data();
  void selectByRowTag();
  void screenPositionAddsEveryHolder();
  void pointerOverControlIncludesEdges();
  void pointerOverWindowIncludesTitleBar();
  void focusComparesNames();
};

// "25" appears at rows 2 and 4, and the expected result is the first match. Case is ignored but
// spaces are not. When nothing matches, the current index is left unchanged, including -1.
void TestExtends::selectByText_data()
{
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<int>("before");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("after");
  const QStringList rates{"23.976", "24", "25", "29.97", "25"};
  QTest::newRow("exact") << rates << 0 << "29.97" << 3;
  QTest::newRow("lower index wins") << rates << 0 << "25" << 2;
  QTest::newRow("ignores case") << QStringList{"UTF8 (UTF-8)", "Mac Roman (Mac OS Roman)"} << 0
                                << "mac roman (MAC OS ROMAN)" << 1;
  // The leading space makes " 25" match no row, so the preselected index 1 stays.
  QTest::newRow("no trimming") << rates << 1 << " 25" << 1;
  QTest::newRow("no match keeps selection") << rates << 4 << "30" << 4;
  QTest::newRow("no match, nothing selected") << rates << -1 << "30" << -1;
  // With no rows, `setCurrentIndex(-1)` leaves nothing selected, and the search finds nothing to
  // change that.
  QTest::newRow("empty popup") << QStringList{} << -1 << "25" << -1;
}

void TestExtends::selectByText()
{
  QFETCH(QStringList, rows);
  QFETCH(int, before);
  QFETCH(QString, text);
  QFETCH(int, after);
  QComboBox popup;
  popup.addItems(rows);
  popup.setCurrentIndex(before);
  popSelectByText(&popup, text);
  QCOMPARE(popup.currentIndex(), after);
}

// The tags are the item data set in `selectByRowTag`. The "number tag" row expects the text "7" to
// match the integer data 7. An empty tag is expected to pick row 0, the only row with no data.
void TestExtends::selectByRowTag_data()
{
  QTest::addColumn<QString>("tag");
  QTest::addColumn<int>("after");
  QTest::newRow("text tag") << "ger" << 2;
  QTest::newRow("ignores case") << "ENG" << 1;
  QTest::newRow("number tag") << "7" << 3;
  QTest::newRow("empty selects first without tag") << "" << 0;
  QTest::newRow("no match") << "fre" << 4;
}

void TestExtends::selectByRowTag()
{
  QFETCH(QString, tag);
  QFETCH(int, after);
  QComboBox popup;
  popup.addItem("(none)");
  popup.addItem("English", "eng");
  popup.addItem("German", "ger");
  popup.addItem("Seven", 7);
  popup.addItem("Also German", "ger");
  // Starting at row 4, the second "ger", shows both that "ger" picks the lower row 2 and that a
  // tag with no match leaves 4.
  popup.setCurrentIndex(4);
  popSelectByRowTag(&popup, tag);
  QCOMPARE(popup.currentIndex(), after);
}

// Each expected position is the window's content origin plus the offset of every holder, for
// example left = content.x() + 10 (outer) + 5 (inner) + 3 (control).
void TestExtends::screenPositionAddsEveryHolder()
{
  QWidget window;
  window.setGeometry(120, 80, 400, 300);
  QWidget outer(&window);
  outer.setGeometry(10, 20, 300, 200);
  QWidget inner(&outer);
  inner.setGeometry(5, 7, 200, 100);
  QWidget control(&inner);
  control.setGeometry(3, 4, 50, 20);
  QWidget direct(&window);
  direct.setGeometry(30, 40, 50, 20);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  // `mapToGlobal(0, 0)` on the window gives the corner of its content area, so the title bar and
  // frame are not part of the sums.
  const QPoint content = window.mapToGlobal(QPoint(0, 0));
  QCOMPARE(trueLeft(&control), content.x() + 10 + 5 + 3);
  QCOMPARE(trueTop(&control), content.y() + 20 + 7 + 4);
  QCOMPARE(trueLeft(&direct), content.x() + 30);
  QCOMPARE(trueTop(&direct), content.y() + 40);
}

void TestExtends::pointerOverControlIncludesEdges()
{
  QWidget window;
  window.setGeometry(100, 100, 300, 200);
  QWidget control(&window);
  control.setGeometry(20, 30, 50, 40);
  QWidget covered(&window);
  covered.setGeometry(20, 30, 50, 40); // lies over the control
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  const QPoint origin(trueLeft(&control), trueTop(&control));
  // The control is 50 x 40. Offset (50, 40) still counts, so both the right and bottom limits are
  // inclusive, while 51 across or 41 down is outside, as is one pixel to the left.
  const struct { QPoint at; bool over; } cases[] = {
    {origin, true},
    {origin + QPoint(50, 40), true},  // right and bottom edges count
    {origin + QPoint(51, 20), false},
    {origin + QPoint(25, 41), false},
    {origin + QPoint(-1, 0), false},
  };
  for (const auto &c : cases) {
    QCursor::setPos(c.at);
    // Checks that the pointer really moved before judging, so a platform that ignores `setPos`
    // fails here and not at the rectangle check.
    QCOMPARE(QCursor::pos(), c.at);
    QCOMPARE(rectMouseIsOver(&control), c.over);
  }
  // Only geometry is compared: the control still counts after `hide()`, and it also counts while
  // `covered` lies over the same rectangle.
  control.hide(); // hidden or covered, the rectangle still counts
  QCursor::setPos(origin + QPoint(10, 10));
  QVERIFY(rectMouseIsOver(&control));
}

void TestExtends::pointerOverWindowIncludesTitleBar()
{
  QWidget window;
  window.setGeometry(200, 150, 300, 200);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // `frameGeometry` includes the title bar and frame. Its top-left corner and the point at left +
  // width, top + height both count, while one pixel past the right edge does not.
  const QRect frame = window.frameGeometry();
  QCursor::setPos(frame.topLeft());
  QVERIFY(winMouseIsOver(&window));
  QCursor::setPos(frame.left() + frame.width(), frame.top() + frame.height());
  QVERIFY(winMouseIsOver(&window));
  QCursor::setPos(frame.left() + frame.width() + 1, frame.top());
  QVERIFY(!winMouseIsOver(&window));
}

// Focus is judged by object name regardless of case: with `twin` focused, `first` ("txtImdbId"
// against "TXTIMDBID") counts as focused too. With the unnamed edit focused, that edit counts but
// `first` does not.
void TestExtends::focusComparesNames()
{
  QWidget window;
  auto *layout = new QVBoxLayout(&window);
  auto *first = new QLineEdit;
  auto *twin = new QLineEdit;
  auto *other = new QLineEdit;
  auto *unnamed = new QLineEdit;
  first->setObjectName("txtImdbId");
  twin->setObjectName("TXTIMDBID");
  other->setObjectName("txtComment");
  for (QWidget *w : {first, twin, other, unnamed})
    layout->addWidget(w);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  // Showing the window may give an edit focus at once, so focus is cleared to start from none.
  if (QWidget *f = window.focusWidget())
    f->clearFocus();
  QVERIFY(!window.focusWidget());
  QVERIFY(!rectHasFocus(first));

  twin->setFocus();
  // The `QTRY` form waits, since the focus change may only arrive through the event loop.
  QTRY_COMPARE(window.focusWidget(), twin);
  QVERIFY(rectHasFocus(first));
  QVERIFY(rectHasFocus(twin));
  QVERIFY(!rectHasFocus(other));
  QVERIFY(!rectHasFocus(unnamed));
  unnamed->setFocus();
  QTRY_COMPARE(window.focusWidget(), unnamed);
  QVERIFY(rectHasFocus(unnamed));
  QVERIFY(!rectHasFocus(first));
}

QUOR_TEST_MAIN(TestExtends)
#include "tst_extends.moc"
