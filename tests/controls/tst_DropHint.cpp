// The drop hint over the empty queue of the four queue pages, in the window
// at its default and at its smallest size: it covers the queue list
// exactly, heading included, its two lines stand on their baselines at
// half its height less 20 and plus 10, and its open button lies centred
// below them at half its height plus 30 from the page's top.
#include "common/MainWindowFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"

#include "mainwindow/frmMain.h"
#include "pages/FeaturePanel.h"
#include "pages/PageId.h"

#include <QPushButton>

namespace {

// The lowest row of the picture that holds a drawn pixel (one unlike its
// top left corner's) at or below row from, in the columns from left to
// right; -1 when none does.
int LowestDrawnRow(const QImage &picture, int from, int left, int right)
{
  const QRgb background = picture.pixel(0, 0);
  int lowest = -1;
  for (int y = from; y < picture.height(); ++y)
    for (int x = left; x < right; ++x)
      if (picture.pixel(x, y) != background)
        lowest = y;
  return lowest;
}

} // namespace

class tst_DropHint : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

private slots:
  void initTestCase()
  {
    f.Install();
    RealPages::Register();
  }

  void cleanup() { f.Close(); }

  void liesWhereThePagesSay_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<bool>("smallest");
    const QList<QPair<const char *, PageId>> pages{
      {"Download", PageId::Download}, {"Upload", PageId::Upload}, {"Sync", PageId::Sync}, {"Add to TV", PageId::AddToTV}};
    for (const auto &[name, page] : pages) {
      QTest::addRow("%s, default size", name) << page << false;
      QTest::addRow("%s, smallest size", name) << page << true;
    }
  }
  void liesWhereThePagesSay()
  {
    QFETCH(PageId, page);
    QFETCH(bool, smallest);
    frmMain *window = f.Open();
    window->show();
    if (smallest)
      window->resize(1, 1);
    window->ShowPage(page);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    FeaturePanel *panel = window->FindPage(page);
    QVERIFY(panel);
    auto *list = panel->findChild<QWidget *>(QStringLiteral("lbxFileDrop"));
    auto *hint = panel->findChild<QWidget *>(QStringLiteral("cvsDropMediaHere"));
    auto *button = panel->findChild<QPushButton *>(QStringLiteral("btnOpenMedia"));
    QVERIFY(list && hint && button);
    QTRY_VERIFY(hint->isVisible() && button->isVisible());

    const QRect inPage(hint->mapTo(panel, QPoint(0, 0)), hint->size());
    QCOMPARE(inPage, QRect(list->mapTo(panel, QPoint(0, 0)), list->size()));
    const int m = hint->height() / 2;
    QTRY_COMPARE(button->mapTo(panel, QPoint(0, 0)),
                 QPoint(inPage.left() + hint->width() / 2 - button->width() / 2, m + 30));

    // "or" has no descender: its lowest drawn row is just above its
    // baseline, and nothing is drawn between it and the button.
    const QImage drawn = hint->grab().toImage();
    const int w = hint->width();
    QCOMPARE(LowestDrawnRow(drawn, m - 10, w / 2 - 30, w / 2 + 30), m + 10 - 1);
  }
};

QUOR_TEST_MAIN(tst_DropHint)
#include "tst_DropHint.moc"
