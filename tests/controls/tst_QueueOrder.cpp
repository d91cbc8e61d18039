// The order of what the queue pages are given, on the real pages in the
// main window: a folder's files come where the folder was given, whether
// the items are dropped together or one by one, opened with the
// application one after another or chosen in the open dialog; the page of
// the last panel that took a document is left in front; videos the
// Download queue hands to Add to TV during a walk come after it; a drag of
// text alone on the video queues.
#include "common/MainWindowFixture.h"
#include "common/QueuePagesTest.h"
#include "common/RealPages.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "addtotv/cntAddToTV.h"
#include "addtotv/cntAddToTVDetails.h"
#include "controls/ListBox.h"
#include "download/cntDownload.h"
#include "mainwindow/frmMain.h"
#include "pages/PageId.h"
#include "services/SubtitleImport.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "sync/cntSync.h"

#include <QDir>
#include <QDirIterator>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>

class tst_QueueOrder : public QueuePagesTest
{
  Q_OBJECT

  // The items of the order tests: a tree of three files of the page's kind
  // (given out of order, listed sorted), a folder of four, a loose file, and
  // on the video pages a link in the tree to a video outside it.
  static QByteArray PageName(PageId page)
  {
    static const QHash<PageId, QByteArray> names{{PageId::Download, "Download"},
                                                 {PageId::Upload, "Upload"},
                                                 {PageId::Sync, "Sync"},
                                                 {PageId::AddToTV, "Add to TV"}};
    return names.value(page);
  }

  void MakeOrderFiles(const QString &extension)
  {
    for (const QString &file : {QStringLiteral("Tree"), QStringLiteral("Many"), QStringLiteral("Tree/b"),
                                QStringLiteral("Tree/a"), QStringLiteral("Tree/c"), QStringLiteral("z")})
      MakeFile(QStringLiteral("Order/") + file + (file.contains(QLatin1Char('/')) || file == QLatin1String("z")
                                                    ? extension : QString()));
    for (int i = 0; i < 4; ++i)
      MakeFile(QStringLiteral("Order/Many/m%1").arg(i, 3, 10, QLatin1Char('0')) + extension);
    if (extension == QLatin1String(".mkv")) {
      MakeFile(QStringLiteral("Elsewhere.mkv"));
      QFile::link(m_dir.filePath(QStringLiteral("Elsewhere.mkv")), m_dir.filePath(QStringLiteral("Order/Tree/link.mkv")));
    }
  }

  // The items given to the page, as the road gives them; the drags the list
  // refused go to `refused`.
  void Give(frmMain *window, PageId page, const QString &road, const QStringList &paths, QStringList &refused)
  {
    ListBox *list = ListOf(window, page);
    QVERIFY(list);
    const auto drop = [list, &refused](const QStringList &items) {
      QMimeData mime;
      QList<QUrl> urls;
      for (const QString &path : items)
        urls << QUrl::fromLocalFile(path);
      mime.setUrls(urls);
      // As the window system delivers a drag: it enters and moves, and it
      // drops only where the list took it.
      const QPoint middle = list->viewport()->rect().center();
      QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(list->viewport(), &enter);
      QDragMoveEvent move(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(list->viewport(), &move);
      // A drag the list refuses shows the refusing pointer and cannot be
      // dropped.
      if (!enter.isAccepted() || !move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(list->viewport(), &leave);
        refused << items;
        return false;
      }
      QDropEvent dropped(QPointF(middle), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(list->viewport(), &dropped);
      return true;
    };
    if (road == QLatin1String("dropped")) {
      drop(paths);
    } else if (road == QLatin1String("dropped one by one")) {
      for (const QString &path : paths)
        drop({path});
    } else if (road == QLatin1String("dialog after a drop")) {
      drop({paths.first()});
      window->FindPage(page)->AddMediaDialog();
    } else {
      // Opened with the application (after a drop, while it may still be
      // taken): only this page takes them.
      const bool video = page == PageId::Download || page == PageId::AddToTV;
      Globals::iGlbOpenVidFilesWith = !video ? 2 : page == PageId::Download ? 0 : 1;
      Globals::iGlbOpenSubFilesWith = video ? 2 : page == PageId::Upload ? 0 : 1;
      const bool dropFirst = road == QLatin1String("opened after a drop");
      if (dropFirst)
        drop({paths.first()});
      for (const QString &path : paths.mid(dropFirst ? 1 : 0))
        window->HandleDroppedDocument(path);
    }
  }

private slots:
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize();
    RealPages::Register();
  }

  void cleanup() { f.Close(); }

  void dragOfTextAlone_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<bool>("taken");
    QTest::newRow("Add to TV takes it") << PageId::AddToTV << true;
    QTest::newRow("Download takes it") << PageId::Download << true;
    QTest::newRow("Sync refuses it") << PageId::Sync << false;
  }

  // A drag of text alone: the video queues take it, and its drop adds
  // nothing but ends as every drop does (on Add to TV the Start buttons are
  // disabled); the Sync list refuses it.
  void dragOfTextAlone()
  {
    QFETCH(PageId, page);
    QFETCH(bool, taken);
    frmMain *window = OpenOn(page);
    ListBox *list = QueueOf(window, page, {page == PageId::Sync ? "Film.srt" : "Film.mkv"});
    QVERIFY(list);
    QPushButton *start = nullptr;
    if (auto *tv = qobject_cast<cntAddToTV *>(window->FindPage(page))) {
      start = tv->cntDetails()->btnConvertVideo();
      start->setEnabled(true);
    }
    QMimeData mime;
    mime.setText(QStringLiteral("The Lantern Keeper"));
    const QPoint middle = list->viewport()->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QCOMPARE(enter.isAccepted(), taken);
    if (!taken)
      return;
    QDragMoveEvent move(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QVERIFY(!start || !start->isEnabled());
    QCOMPARE(list->model()->rowCount(), 1);
    QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Video Files (1)"));
  }

  void listedInTheOrderGiven_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("road");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QStringList>("rows");
    for (const PageId page : {PageId::Upload, PageId::Sync, PageId::AddToTV, PageId::Download}) {
      const bool video = page == PageId::Download || page == PageId::AddToTV;
      const QString x = video ? QStringLiteral(".mkv") : QStringLiteral(".srt");
      // Add to TV takes no link found in a folder; Download takes it by its target.
      const QStringList link = page == PageId::Download ? QStringList{"link" + x} : QStringList{};
      const QStringList tree = QStringList{"a" + x, "b" + x, "c" + x} + link;
      QStringList many;
      for (int i = 0; i < 4; ++i)
        many << QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0')) + x;
      QStringList roads{"dropped", "opened with the application", "dropped one by one", "opened after a drop"};
      if (page == PageId::AddToTV)
        roads << "dialog after a drop";
      for (const QString &road : roads) {
        const QByteArray name = PageName(page) + ", " + road.toUtf8() + ", ";
        // A subtitle list refuses a folder dragged alone (tst_QueueLists), so
        // only the video queues are given one that way.
        const bool loneFolderDropped =
          road == QLatin1String("dropped one by one") || road.endsWith(QLatin1String("after a drop"));
        if (video || !loneFolderDropped)
          QTest::newRow((name + "a folder, then a file").constData())
            << page << road << QStringList{"Order/Tree", "Order/z" + x} << tree + QStringList{"z" + x};
        if (road == QLatin1String("dialog after a drop"))
          continue;
        if (video || road != QLatin1String("dropped one by one"))
          QTest::newRow((name + "a file, then a folder").constData())
            << page << road << QStringList{"Order/z" + x, "Order/Tree"} << QStringList{"z" + x} + tree;
        if (video || !loneFolderDropped)
          QTest::newRow((name + "two folders, then a file").constData())
            << page << road << QStringList{"Order/Many", "Order/Tree", "Order/z" + x}
            << many + tree + QStringList{"z" + x};
      }
      // A file of the folder opened after it is queued afresh, as the last row.
      QStringList again = tree;
      again.removeOne("a" + x);
      QTest::newRow((PageName(page) + ", opened with the application, a folder, then a file of it").constData())
        << page << "opened with the application" << QStringList{"Order/Tree", "Order/Tree/a" + x}
        << again + QStringList{"a" + x};
    }
  }

  // A folder's files come where the folder was given: before a file or a
  // folder given after it, whether the items are dropped together or one by
  // one, opened with the application one after another or chosen in the
  // open dialog. The last file given itself ends selected.
  void listedInTheOrderGiven()
  {
    QFETCH(PageId, page);
    QFETCH(QString, road);
    QFETCH(QStringList, items);
    QFETCH(QStringList, rows);
    const bool video = page == PageId::Download || page == PageId::AddToTV;
    MakeOrderFiles(video ? QStringLiteral(".mkv") : QStringLiteral(".srt"));
    QStringList paths;
    for (const QString &item : items)
      paths << m_dir.filePath(item);
    const qint64 videos = Globals::iGlbOpenVidFilesWith, subtitles = Globals::iGlbOpenSubFilesWith;
    const auto restore = qScopeGuard([&] {
      Globals::iGlbOpenVidFilesWith = videos;
      Globals::iGlbOpenSubFilesWith = subtitles;
    });
    frmMain *window = OpenOn(page == PageId::Download ? PageId::Search : PageId::Download);
    if (auto *tv = qobject_cast<cntAddToTV *>(window->FindPage(page)))
      tv->fnChooseVideos = [&paths](const QString &, const QString &) { return paths.mid(1); };
    if (auto *download = qobject_cast<cntDownload *>(window->FindPage(page)))
      download->SetDropSliceSteps(1);  // every drop is taken over several turns
    ListBox *list = ListOf(window, page);
    QStringList refused;
    Give(window, page, road, paths, refused);
    // A list may refuse a folder dragged alone (its own file types: see
    // tst_QueueLists); a file of its type, never. A refused folder's files
    // are not listed, and the rest keep their order.
    for (const QString &item : std::as_const(refused)) {
      QVERIFY2(QFileInfo(item).isDir(), qPrintable(item));
      for (QDirIterator it(item, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        rows.removeOne(it.nextFileInfo().fileName());
    }
    QVERIFY(!rows.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), int(rows.size()), TestSupport::kWaitMs);
    const QString heading = video ? QStringLiteral("Video Files (%1)") : QStringLiteral("Subtitle Files (%1)");
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->headerData(0, Qt::Horizontal).toString(), heading.arg(rows.size()),
                              TestSupport::kWaitMs);
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(); ++row)
      names << list->model()->index(row, 0).data().toString();
    QCOMPARE(names, rows);
    QCOMPARE(window->ShownPage(), page);
    const QString last = QFileInfo(paths.last()).isDir() ? rows.first() : QFileInfo(paths.last()).fileName();
    QCOMPARE(list->model()->index(list->ListIndex(), 0).data().toString(), last);
  }

  void droppedFileShowsWhereItWasAdded_data()
  {
    QTest::addColumn<PageId>("page");
    for (const PageId page : {PageId::Upload, PageId::Sync, PageId::AddToTV, PageId::Download})
      QTest::newRow(PageName(page).constData()) << page;
  }

  // A file dropped with a folder after it, on a list longer than its view:
  // the file is selected and scrolled as far up as the list went when it
  // was added, the last row then, so it stands on the last whole line of
  // the view with the folder's files below it, out of view.
  void droppedFileShowsWhereItWasAdded()
  {
    QFETCH(PageId, page);
    const bool video = page == PageId::Download || page == PageId::AddToTV;
    const QString x = video ? QStringLiteral(".mkv") : QStringLiteral(".srt");
    MakeOrderFiles(x);
    frmMain *window = OpenOn(page);
    if (auto *download = qobject_cast<cntDownload *>(window->FindPage(page)))
      download->SetDropSliceSteps(1);
    QStringList before;
    for (int i = 0; i < 40; ++i)
      before << QStringLiteral("p%1").arg(i, 2, 10, QLatin1Char('0')) + x;
    ListBox *list = QueueOf(window, page, before);
    QVERIFY(list);
    const int whole = list->viewport()->height() / list->RowHeight();
    QVERIFY2(whole > 1 && whole < before.size(), qPrintable(QString::number(whole)));
    QStringList refused;
    Give(window, page, QStringLiteral("dropped"), {m_dir.filePath("Order/z" + x), m_dir.filePath("Order/Tree")},
         refused);
    QVERIFY(refused.isEmpty());
    const int z = int(before.size());
    QTRY_VERIFY_WITH_TIMEOUT(list->model()->rowCount() >= z + 4, TestSupport::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(list->ListIndex(), z, TestSupport::kWaitMs);
    QCOMPARE(list->model()->index(z, 0).data().toString(), "z" + x);
    const QRect added = list->visualRect(list->model()->index(z, 0));
    const QRect next = list->visualRect(list->model()->index(z + 1, 0));
    QVERIFY2(added.top() >= 0 && added.bottom() < list->viewport()->height(), qPrintable(QString::number(added.top())));
    QVERIFY2(next.bottom() >= list->viewport()->height(), qPrintable(QString::number(next.top())));
  }

  void controlTabWhileAWalkRuns_data()
  {
    QTest::addColumn<QString>("selected");  // the Download row selected
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("rows");
    const Qt::KeyboardModifiers control(Qt::ControlModifier);
    QTest::newRow("Control+Tab, a video outside the folder")
      << "Outside.mkv" << Qt::Key_Tab << control << QStringList{"a.mkv", "b.mkv", "c.mkv", "Outside.mkv"};
    QTest::newRow("Control+Tab, a video of the folder")
      << "b.mkv" << Qt::Key_Tab << control << QStringList{"a.mkv", "c.mkv", "b.mkv"};
    QTest::newRow("Control+Shift+Tab, both")
      << "Outside.mkv" << Qt::Key_Backtab << (control | Qt::ShiftModifier)
      << QStringList{"a.mkv", "c.mkv", "Outside.mkv", "b.mkv"};
  }

  // Videos the Download queue hands to Add to TV while an Add-to-TV folder
  // walk runs come after the walk's videos; a video of that folder is
  // queued afresh, as the last row.
  void controlTabWhileAWalkRuns()
  {
    QFETCH(QString, selected);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QStringList, rows);
    MakeFile(QStringLiteral("Walked"));
    for (const char *name : {"Walked/a.mkv", "Walked/b.mkv", "Walked/c.mkv"})
      MakeFile(QString::fromLatin1(name));
    frmMain *window = OpenOn(PageId::Download);
    ListBox *queue = QueueOf(window, PageId::Download, {"Outside.mkv", "Walked/b.mkv"});
    QVERIFY(queue);
    const int row = selected == QLatin1String("Outside.mkv") ? 0 : 1;
    QCOMPARE(queue->model()->index(row, 0).data().toString(), selected);
    QTest::mouseClick(queue->viewport(), Qt::LeftButton, {}, queue->visualRect(queue->model()->index(row, 0)).center());
    QCOMPARE(queue->ListIndex(), row);
    queue->setFocus();
    QTRY_VERIFY(queue->hasFocus());
    auto *tv = qobject_cast<cntAddToTV *>(window->FindPage(PageId::AddToTV));
    QVERIFY(tv);
    tv->FillFileDrop(m_dir.filePath(QStringLiteral("Walked")));
    // The walk reports on this thread's event loop, which has not run since.
    QCOMPARE(tv->RunningScans(), 1);
    QTest::keyClick(queue, key, modifiers);
    QCOMPARE(tv->RunningScans(), 1);
    ListBox *list = ListOf(window, PageId::AddToTV);
    const auto names = [list] {
      QStringList shown;
      for (int i = 0; i < list->model()->rowCount(); ++i)
        shown << list->model()->index(i, 0).data().toString();
      return shown;
    };
    QTRY_COMPARE_WITH_TIMEOUT(names(), rows, TestSupport::kWaitMs);
    QCOMPARE(tv->RunningScans(), 0);
    QCOMPARE(window->ShownPage(), PageId::AddToTV);
  }

  void pageInFrontAfterADocument_data()
  {
    QTest::addColumn<qint64>("videosWith");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<PageId>("page");
    for (const qint64 videosWith : {0, 1}) {
      const PageId videoPage = videosWith == 0 ? PageId::Download : PageId::AddToTV;
      const QByteArray name = PageName(videoPage) + " for videos, ";
      QTest::newRow((name + "videos and subtitles").constData()) << videosWith << "Mixed" << PageId::Sync;
      QTest::newRow((name + "videos only").constData()) << videosWith << "Videos" << videoPage;
      QTest::newRow((name + "neither").constData()) << videosWith << "Neither" << PageId::Search;
    }
  }

  // A folder opened with the application goes to the video page, then to
  // the subtitle page: the page of the last that took something is left in
  // front, however long each walk takes.
  void pageInFrontAfterADocument()
  {
    QFETCH(qint64, videosWith);
    QFETCH(QString, folder);
    QFETCH(PageId, page);
    for (const char *made : {"Mixed/Extras", "Videos", "Neither"})
      MakeFile(QString::fromLatin1(made));
    for (int i = 0; i < 40; ++i)  // a walk long enough to end after a short one
      MakeFile(QStringLiteral("Mixed/Extras/Clip%1.mkv").arg(i));
    MakeFile(QStringLiteral("Mixed/Film.srt"));
    MakeFile(QStringLiteral("Videos/Film.mkv"));
    MakeFile(QStringLiteral("Neither/cover.jpg"));
    const qint64 videos = Globals::iGlbOpenVidFilesWith, subtitles = Globals::iGlbOpenSubFilesWith;
    const auto restore = qScopeGuard([&] {
      Globals::iGlbOpenVidFilesWith = videos;
      Globals::iGlbOpenSubFilesWith = subtitles;
    });
    frmMain *window = OpenOn(PageId::Search);  // loads the settings
    Globals::iGlbOpenVidFilesWith = videosWith;
    Globals::iGlbOpenSubFilesWith = 1;
    const PageId videoPage = videosWith == 0 ? PageId::Download : PageId::AddToTV;
    const int videoRows = folder == QLatin1String("Mixed") ? 40 : folder == QLatin1String("Videos") ? 1 : 0;
    const int subtitleRows = folder == QLatin1String("Mixed") ? 1 : 0;
    window->HandleDroppedDocument(m_dir.filePath(folder));
    auto *tv = qobject_cast<cntAddToTV *>(window->FindPage(PageId::AddToTV));
    auto *sync = qobject_cast<cntSync *>(window->FindPage(PageId::Sync));
    QVERIFY(tv && sync);
    QTRY_VERIFY_WITH_TIMEOUT(tv->RunningScans() == 0 && sync->Import()->Running() == 0, TestSupport::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(ListOf(window, videoPage)->model()->rowCount(), videoRows, TestSupport::kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(ListOf(window, PageId::Sync)->model()->rowCount(), subtitleRows, TestSupport::kWaitMs);
    QCOMPARE(window->ShownPage(), page);
  }

};

QUOR_TEST_MAIN(tst_QueueOrder)
#include "tst_QueueOrder.moc"
