// The order of the Add-to-TV page's left column: rows of the video queue
// dragged to another place (the selection, the duplicate check and the
// scheduler follow), never out of the list; and the Tab key going down the
// column.
#include "FakeHelperPage.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/cntAddToTV.h"
#include "common/TestMain.h"
#include "controls/ListBox.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>

using Status = AddToTvQueueModel::Status;

class tst_AddToTvQueueOrder : public QObject
{
  Q_OBJECT

  FakeHelperPage fixture;
  std::unique_ptr<cntAddToTV> &page = fixture.page;

  AddToTvQueueModel *Rows() const { return page->QueueRows(); }

  QStringList Names() const
  {
    QStringList names;
    for (int row = 0; row < Rows()->Count(); ++row)
      names << Rows()->Row(row).sName;
    return names;
  }

  // The page shown with the videos a.mkv, b.mkv, c.mkv and d.mkv queued.
  void ShowQueue()
  {
    for (const char *name : {"a.mkv", "b.mkv", "c.mkv", "d.mkv"})
      page->FillFileDropVid(fixture.Video(QString::fromLatin1(name)));
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
  }

  // A point over the upper or lower half of the row; below the rows for -1.
  QPoint PointAt(int row, bool lowerHalf) const
  {
    ListBox *list = page->lbxFileDrop();
    if (row < 0)
      return QPoint(20, list->visualRect(Rows()->index(Rows()->Count() - 1, 0)).bottom() + 10);
    const QRect cell = list->visualRect(Rows()->index(row, 0));
    return QPoint(cell.center().x(), lowerHalf ? cell.bottom() - 2 : cell.top() + 2);
  }

  // A drag that brings the data enters the list's rows, moves and drops at
  // the point; whether each step was taken.
  static bool DragOnto(ListBox *list, const QMimeData *mime, const QPoint &at)
  {
    QDragEnterEvent enter(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    if (!enter.isAccepted())
      return false;
    QDragMoveEvent move(at, Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &drop);
    return move.isAccepted() && drop.isAccepted();
  }

private slots:
  void initTestCase() { FakeHelperPage::Prepare(); }
  void init() { fixture.Start(); }
  void cleanup() { fixture.End(); }

  void dragMovesARow_data()
  {
    QTest::addColumn<int>("dragged");
    QTest::addColumn<int>("target");  // the row dropped on; -1: below the rows
    QTest::addColumn<bool>("lowerHalf");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("first below the rows") << 0 << -1 << false << QStringList{"b.mkv", "c.mkv", "d.mkv", "a.mkv"};
    QTest::newRow("last over the first's upper half")
      << 3 << 0 << false << QStringList{"d.mkv", "a.mkv", "b.mkv", "c.mkv"};
    QTest::newRow("first over the second's lower half")
      << 0 << 1 << true << QStringList{"b.mkv", "a.mkv", "c.mkv", "d.mkv"};
    QTest::newRow("third over the second's upper half")
      << 2 << 1 << false << QStringList{"a.mkv", "c.mkv", "b.mkv", "d.mkv"};
    QTest::newRow("over its own lower half") << 3 << 3 << true << QStringList{"a.mkv", "b.mkv", "c.mkv", "d.mkv"};
  }
  // A row dragged to another place moves there. The selected video stays
  // selected, every video keeps its identity and its duplicate entry, and
  // the next pass probes the dragged video waiting at 0 though the pass
  // would have begun below its new place.
  void dragMovesARow()
  {
    QFETCH(int, dragged);
    QFETCH(int, target);
    QFETCH(bool, lowerHalf);
    QFETCH(QStringList, order);
    ShowQueue();
    for (int row = 0; row < Rows()->Count(); ++row)
      Rows()->SetStatus(row, row == dragged ? Status::kQueued : Status::kLoaded);
    QHash<QString, quint64> identities;
    for (int row = 0; row < Rows()->Count(); ++row)
      identities.insert(Rows()->Row(row).sName, Rows()->Row(row).iVideo);
    const QHash<QString, bool> duplicates = page->dicDupCheck();
    page->lbxFileDrop()->SetListIndex(1);
    const QString selected = Rows()->Row(1).sName;
    page->iLbxFileDropCacheIdx = 3;
    const QString draggedName = Rows()->Row(dragged).sName;

    const std::unique_ptr<QMimeData> mime(page->lbxFileDrop()->RowDragData(dragged));
    QVERIFY(DragOnto(page->lbxFileDrop(), mime.get(), PointAt(target, lowerHalf)));
    QCOMPARE(Names(), order);
    for (int row = 0; row < Rows()->Count(); ++row)
      QCOMPARE(Rows()->Row(row).iVideo, identities.value(Rows()->Row(row).sName));
    QCOMPARE(page->dicDupCheck(), duplicates);
    QCOMPARE(Rows()->Row(page->lbxFileDrop()->ListIndex()).sName, selected);
    QCOMPARE(page->iLbxFileDropListIdx, qint64(page->lbxFileDrop()->ListIndex()));

    page->ProcFileDrop();
    QCOMPARE(Rows()->Row(int(order.indexOf(draggedName))).iStatus, qint64(Status::kWaitingForInfo));
  }

  // A row's drag stays in its list: the subtitle list refuses it. It moves
  // the video it started with, though a row above went meanwhile. A press
  // on a row moved over the others starts the drag instead of taking the
  // selection along.
  void rowDragStaysWithItsRow()
  {
    ShowQueue();
    const std::unique_ptr<QMimeData> mime(page->lbxFileDrop()->RowDragData(2));
    QVERIFY(!DragOnto(page->lbxSubsFound(), mime.get(), QPoint(20, 20)));
    page->RemoveFileDropItemVid(Rows()->Row(0).sPath);
    QVERIFY(DragOnto(page->lbxFileDrop(), mime.get(), PointAt(-1, false)));
    QCOMPARE(Names(), (QStringList{"b.mkv", "d.mkv", "c.mkv"}));
    QWidget *rows = page->lbxFileDrop()->viewport();
    QTest::mousePress(rows, Qt::LeftButton, {}, PointAt(0, false));
    QCOMPARE(page->lbxFileDrop()->ListIndex(), 0);
    QTest::mouseMove(rows, PointAt(2, true));
    QTest::mouseRelease(rows, Qt::LeftButton, {}, PointAt(2, true));
    QCOMPARE(page->lbxFileDrop()->ListIndex(), 0);
    QCOMPARE(Names(), (QStringList{"b.mkv", "d.mkv", "c.mkv"}));
  }

  // Tab goes from the queue to the preview below it, then to the subtitle
  // files; Shift+Tab comes back the same way.
  void tabGoesDownTheLeftColumn()
  {
    ShowQueue();
    page->lbxFileDrop()->setFocus();
    QTRY_VERIFY(page->lbxFileDrop()->hasFocus());
    const QList<QWidget *> forward{page->lbxSubsPreview(), page->lbxSubsFound()};
    for (QWidget *next : forward) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), next);
    }
    const QList<QWidget *> back{page->lbxSubsPreview(), page->lbxFileDrop()};
    for (QWidget *previous : back) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      QCOMPARE(QApplication::focusWidget(), previous);
    }
  }
};

QUOR_TEST_MAIN(tst_AddToTvQueueOrder)
#include "tst_AddToTvQueueOrder.moc"
