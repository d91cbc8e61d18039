// A drop's entries in walk order, however the walk is sliced: depth first in
// name order, every entry of a walked folder met (its folders marked), links
// to folders never entered, top-level items marked.
#include "common/TestMain.h"

#include "services/DropWalk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct Tree
{
  QTemporaryDir dir;

  QString Path(const QString &relative) const { return dir.filePath(relative); }

  void File(const QString &relative) const
  {
    QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
    QFile file(Path(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
};

// Every slice as "path|top" or "path|folder", the slices' sizes checked
// against the limit.
QStringList TakeAll(DropWalk &walk, int steps, const QString &root)
{
  QStringList met;
  while (!walk.IsEmpty()) {
    const QList<DropWalk::Entry> slice = walk.Take(steps);
    if (slice.size() > qMax(1, steps))
      return {QStringLiteral("slice larger than its steps")};
    for (const DropWalk::Entry &entry : slice)
      met << QDir(root).relativeFilePath(entry.sPath) + (entry.bTop ? QStringLiteral("|top") : QString())
               + (entry.bFolder ? QStringLiteral("|folder") : QString());
  }
  return met;
}

} // namespace

class TestDropWalk : public QObject
{
  Q_OBJECT

private slots:
  void slicesMeetTheFilesInWalkOrder_data()
  {
    QTest::addColumn<int>("steps");
    QTest::newRow("one step a slice") << 1;
    QTest::newRow("two steps a slice") << 2;
    QTest::newRow("three steps a slice") << 3;
    QTest::newRow("all at once") << 1000;
    QTest::newRow("no steps still moves on") << 0;
  }

  void slicesMeetTheFilesInWalkOrder()
  {
    QFETCH(int, steps);
    Tree tree;
    tree.File(QStringLiteral("Show/Season 10/E01.mkv"));
    tree.File(QStringLiteral("Show/Season 2/E02.mkv"));
    tree.File(QStringLiteral("Show/Season 2/E01.mkv"));
    tree.File(QStringLiteral("Show/Extra.txt"));
    tree.File(QStringLiteral("Loose.mkv"));
    QVERIFY(QFile::link(tree.Path(QStringLiteral("Show")), tree.Path(QStringLiteral("Show/Season 2/Back"))));
    DropWalk walk;
    walk.Add({tree.Path(QStringLiteral("Show")), tree.Path(QStringLiteral("Loose.mkv"))});
    const QStringList expected{QStringLiteral("Show/Extra.txt"),
                               QStringLiteral("Show/Season 2|folder"),
                               QStringLiteral("Show/Season 2/Back|folder"),
                               QStringLiteral("Show/Season 2/E01.mkv"),
                               QStringLiteral("Show/Season 2/E02.mkv"),
                               QStringLiteral("Show/Season 10|folder"),
                               QStringLiteral("Show/Season 10/E01.mkv"),
                               QStringLiteral("Loose.mkv|top")};
    QCOMPARE(TakeAll(walk, steps, tree.dir.path()), expected);
  }

  // Items added while a walk is under way come after what it has still to
  // give; Clear drops everything.
  void addingAndClearingDuringAWalk()
  {
    Tree tree;
    tree.File(QStringLiteral("F/1.mkv"));
    tree.File(QStringLiteral("F/2.mkv"));
    tree.File(QStringLiteral("G.mkv"));
    DropWalk walk;
    walk.Add({tree.Path(QStringLiteral("F"))});
    QCOMPARE(walk.Take(1).size(), 0); // the listing of F is the first step
    walk.Add({tree.Path(QStringLiteral("G.mkv"))});
    QCOMPARE(TakeAll(walk, 1, tree.dir.path()),
             (QStringList{QStringLiteral("F/1.mkv"), QStringLiteral("F/2.mkv"), QStringLiteral("G.mkv|top")}));
    walk.Add({tree.Path(QStringLiteral("F"))});
    walk.Clear();
    QVERIFY(walk.IsEmpty());
    QVERIFY(walk.Take(10).isEmpty());
  }
};

QUOR_TEST_MAIN(TestDropWalk)
#include "tst_DropWalk.moc"
