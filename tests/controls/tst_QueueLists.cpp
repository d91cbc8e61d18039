// The queue lists as the user meets them in the main window, on the real
// pages: every contextual press opens a row's menu and no press takes the
// selected row out of the selection; Tab leaves the Download queue while
// Control+Tab hands its videos to Add to TV; each list takes the drags of
// its own file types only. The subtitle queues show "Scanning Files (n)"
// on their heading's clock. (The order of what the queues are given:
// tst_QueueOrder.)
#include "common/ContextualPresses.h"
#include "common/MainWindowFixture.h"
#include "common/QueuePagesTest.h"
#include "common/PopupMenuTexts.h"
#include "common/RealPages.h"
#include "common/TabKeyRows.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "addtotv/AddToTvSubsListModel.h"
#include "controls/ListBox.h"
#include "mainwindow/frmMain.h"
#include "pages/PageId.h"
#include "services/SubtitleImport.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "sync/cntSync.h"
#include "upload/cntUpload.h"
#include "util/ImportClock.h"

#include <QDir>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWheelEvent>

#include <atomic>
#include <cmath>

class tst_QueueLists : public QueuePagesTest
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize();
    RealPages::Register();
  }

  void cleanup() { f.Close(); }

  // A fitted column is its heading's width in the list's own font, plus 10,
  // kept between its default and one and a half times it.
  void fittedColumnsMeasureInTheListsFont_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("alsoShown");  // a cell text the column must show whole
    const QString queue = QStringLiteral("lbxFileDrop");
    const QString found = QStringLiteral("lbxSubsFound");
    const QString preview = QStringLiteral("lbxSubsPreview");
    QTest::newRow("Download status") << PageId::Download << queue << 1 << 44 << QString();
    QTest::newRow("Download SG") << PageId::Download << found << 1 << 28 << QString();
    QTest::newRow("Download language") << PageId::Download << found << 2 << 68 << QString();
    QTest::newRow("Download info") << PageId::Download << found << 3 << 60 << QString();
    QTest::newRow("Upload status") << PageId::Upload << queue << 1 << 44 << QString();
    QTest::newRow("Sync status") << PageId::Sync << queue << 1 << 44 << QString();
    QTest::newRow("Sync start/stop") << PageId::Sync << preview << 2 << 86 << QString();
    QTest::newRow("Add to TV status") << PageId::AddToTV << queue << 1 << 44 << QString();
    QTest::newRow("Add to TV language") << PageId::AddToTV << found << 1 << 72
                                        << AddToTvSubsListModel::LanguagePending();
    QTest::newRow("Add to TV start/stop") << PageId::AddToTV << preview << 2 << 86 << QString();
    QTest::newRow("Search SG") << PageId::Search << found << 1 << 28 << QString();
  }

  void fittedColumnsMeasureInTheListsFont()
  {
    QFETCH(PageId, page);
    QFETCH(QString, list);
    QFETCH(int, column);
    QFETCH(int, entry);
    QFETCH(QString, alsoShown);
    frmMain *window = OpenOn(page);
    ListBox *shown = ListOf(window, page, list);
    QVERIFY(shown);
    const QFontMetricsF metrics(shown->font());
    const QString heading = shown->model()->headerData(column, Qt::Horizontal).toString();
    QVERIFY(!heading.isEmpty());
    const qreal text = qMax(metrics.horizontalAdvance(heading), metrics.horizontalAdvance(alsoShown));
    const int expected = qBound(entry, int(std::ceil(text)) + 10, int(entry * 1.5));
    QCOMPARE(shown->columnWidth(column), expected);
  }

  void pressesOnTheSelectedRow_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("menu");
    const QList<std::pair<PageId, QString>> queues{{PageId::Download, "Film.mkv"},
                                                   {PageId::Upload, "Film.srt"},
                                                   {PageId::Sync, "Film.srt"},
                                                   {PageId::AddToTV, "Film.mkv"}};
    for (const auto &[page, file] : queues) {
      const QByteArray name = PageName(page);
      for (const ContextualPress &press : kContextualPresses)
        QTest::newRow((name + ", " + press.sName).constData())
          << page << file << press.eButton << press.oModifiers << true;
      QTest::newRow((name + ", plain click").constData())
        << page << file << Qt::LeftButton << Qt::KeyboardModifiers() << false;
    }
  }

  // A contextual press opens the row's menu, a plain click none; the
  // pressed row, already selected, stays selected either way.
  void pressesOnTheSelectedRow()
  {
    QFETCH(PageId, page);
    QFETCH(QString, file);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, menu);
    ListBox *list = QueueOf(OpenOn(page), page, {file});
    QVERIFY(list);
    const QPoint onRow = list->visualRect(list->model()->index(0, 0)).center();
    const QStringList items = PopupMenuTexts([&] { QTest::mousePress(list->viewport(), button, modifiers, onRow); });
    QTest::mouseRelease(list->viewport(), button, modifiers, onRow);
    QVERIFY2(items.isEmpty() != menu, qPrintable(items.join(QLatin1String(" | "))));
    QCOMPARE(list->ListIndex(), 0);
  }

  void tabInTheDownloadQueue_data()
  {
    TabKeyRows::Add();
  }

  // Tab moves the focus on, as anywhere; with Control it hands the selected
  // video to Add to TV, with Control and Shift every video.
  void tabInTheDownloadQueue()
  {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, handed);
    frmMain *window = OpenOn(PageId::Download);
    ListBox *list = QueueOf(window, PageId::Download, {"One.mkv", "Two.mkv"});
    QVERIFY(list);
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QTest::keyClick(list, key, modifiers);
    QTRY_COMPARE_WITH_TIMEOUT(ListOf(window, PageId::AddToTV)->model()->rowCount(), handed, TestSupport::kWaitMs);
    if (handed == 0) {
      QVERIFY(!list->hasFocus());
      QCOMPARE(window->ShownPage(), PageId::Download);
    } else {
      QCOMPARE(window->ShownPage(), PageId::AddToTV);
    }
  }

  void dragsOfTheListsTypes_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("taken");
    const QString queue = QStringLiteral("lbxFileDrop");
    // The video queues take every type the application knows; the subtitle
    // lists (Upload, Sync, Add to TV's subtitles) SubRip files only, so a
    // folder dragged alone is refused there, and taken with a SubRip file.
    const QStringList every{"Film.mkv", "Film.srt", "Folder", "Poster.png"};
    for (const PageId page : {PageId::Download, PageId::AddToTV}) {
      for (const QString &file : every)
        QTest::newRow((PageName(page) + " queue, " + file.toUtf8()).constData()) << page << queue << QStringList{file}
                                                                               << true;
      QTest::newRow((PageName(page) + " queue, Manual.pdf").constData()) << page << queue << QStringList{"Manual.pdf"}
                                                                       << false;
    }
    const QList<std::pair<PageId, QString>> subtitleLists{
      {PageId::Upload, queue}, {PageId::Sync, queue}, {PageId::AddToTV, QStringLiteral("lbxSubsFound")}};
    for (const auto &[page, list] : subtitleLists) {
      const QByteArray name = PageName(page) + ' ' + list.toUtf8();
      QTest::newRow((name + ", Film.srt").constData()) << page << list << QStringList{"Film.srt"} << true;
      QTest::newRow((name + ", Folder and Film.srt").constData()) << page << list << QStringList{"Folder", "Film.srt"}
                                                                  << true;
      for (const QString &file : QStringList{"Folder", "Film.mkv", "Poster.png", "Manual.pdf"})
        QTest::newRow((name + ", " + file.toUtf8()).constData()) << page << list << QStringList{file} << false;
    }
  }

  // A drag over a list is taken only when it brings a file of a type that
  // the list accepts.
  void dragsOfTheListsTypes()
  {
    QFETCH(PageId, page);
    QFETCH(QString, list);
    QFETCH(QStringList, files);
    QFETCH(bool, taken);
    ListBox *target = ListOf(OpenOn(page), page, list);
    QVERIFY(target);
    QList<QUrl> urls;
    for (const QString &file : files)
      urls << QUrl::fromLocalFile(MakeFile(file));
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint middle = target->viewport()->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &enter);
    QDragMoveEvent move(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target->viewport(), &move);
    // The drag leaves, as the window system would end it, before anything is
    // checked: the list is no longer the drag's target when its window goes.
    QDragLeaveEvent leave;
    QApplication::sendEvent(target->viewport(), &leave);
    QCOMPARE(enter.isAccepted(), taken);
    QCOMPARE(move.isAccepted(), taken);
  }

  void scanningHeadingOnItsClock_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::newRow("Upload") << PageId::Upload;
    QTest::newRow("Sync") << PageId::Sync;
  }

  // No "Scanning Files (n)" within the second after the first entry counted
  // arms the heading's clock; then at the first entry counted after more
  // than half a second since the last one shown, with the count so far
  // (files refused and folders entered included). Clear All arms it afresh.
  void scanningHeadingOnItsClock()
  {
    QFETCH(PageId, page);
    MakeFile(QStringLiteral("Scan/Tree/Deeper"));
    MakeFile(QStringLiteral("Scan/Tree/a.srt"));
    MakeFile(QStringLiteral("Scan/Tree/Deeper/b.srt"));
    MakeFile(QStringLiteral("Scan/One.srt"));
    MakeFile(QStringLiteral("Scan/Film.mkv"));
    frmMain *window = OpenOn(page);
    FeaturePanel *panel = window->FindPage(page);
    auto *upload = qobject_cast<cntUpload *>(panel);
    auto *sync = qobject_cast<cntSync *>(panel);
    QVERIFY(upload || sync);
    SubtitleImport *import = upload ? upload->Import() : sync->Import();
    ImportClock &clock = upload ? upload->StatusImportClock() : sync->StatusImportClock();
    static std::atomic<double> now{0};
    constexpr double kStart = 5e9;
    clock.SetNow([] { return now.load(); });
    ListBox *list = ListOf(window, page);
    QStringList shown;
    connect(list->model(), &QAbstractItemModel::headerDataChanged, list, [&] {
      const QString heading = list->model()->headerData(0, Qt::Horizontal).toString();
      if (heading.startsWith(QLatin1String("Scanning")))
        shown << heading;
    });
    struct Step
    {
      double dAtUs;      // after the start
      const char *road;  // "drop", "fill" (no headings, count kept) or "clear"
      const char *item;
      const char *heading;  // the "Scanning Files" heading shown, or none
    };
    const Step steps[] = {
      {0, "drop", "Scan/Tree", ""},                    // arms the clock
      {1000000, "drop", "Scan/One.srt", ""},           // a second exactly: not yet
      {1000001, "drop", "Scan/Tree", "Scanning Files (1)"},
      {1400000, "fill", "Scan/One.srt", ""},           // a duplicate counts
      {1400000, "fill", "Scan/Film.mkv", ""},          // so does a refused file
      {1500002, "fill", "Scan/Tree", "Scanning Files (3)"},
      {1500002, "fill", "Scan/One.srt", ""},
      {3000000, "clear", "", ""},
      {3000000, "drop", "Scan/One.srt", ""},           // armed afresh
      {4000001, "drop", "Scan/One.srt", "Scanning Files (1)"},
    };
    for (const Step &step : steps) {
      now = kStart + step.dAtUs;
      shown.clear();
      const QString item = m_dir.filePath(QString::fromLatin1(step.item));
      if (qstrcmp(step.road, "clear") == 0)
        panel->ClearAll();
      else if (qstrcmp(step.road, "fill") == 0)
        panel->FillFileDrop(item);
      else if (upload)
        upload->lbxFileDrop_DropObject({item});
      else
        sync->lbxFileDrop_DropObject({item});
      QTRY_COMPARE_WITH_TIMEOUT(import->Running(), 0, TestSupport::kWaitMs);
      const QStringList expected =
        *step.heading ? QStringList{QString::fromLatin1(step.heading)} : QStringList{};
      QCOMPARE(shown, expected);
    }
    QCOMPARE(upload ? upload->dStatusImportMs() : sync->dStatusImportMs(), kStart + 4000001);
    panel->ClearAll();
    QCOMPARE(upload ? upload->dStatusImportMs() : sync->dStatusImportMs(), 0.0);
  }

  void removalLeavesTheScroll_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("kind");
    QTest::newRow("Download") << PageId::Download << ".mkv";
    QTest::newRow("Upload") << PageId::Upload << ".srt";
    QTest::newRow("Sync") << PageId::Sync << ".srt";
  }

  // Delete on a row scrolled out of sight by the wheel takes it out and
  // selects the row that took its place; the list stays where the wheel
  // left it.
  void removalLeavesTheScroll()
  {
    QFETCH(PageId, page);
    QFETCH(QString, kind);
    frmMain *window = OpenOn(page);
    ListBox *list = ListOf(window, page);
    QVERIFY(list);
    QMimeData mime;
    QList<QUrl> urls;
    for (int i = 0; i < 60; ++i)
      urls << QUrl::fromLocalFile(MakeFile(QStringLiteral("Queued %1%2").arg(i, 2, 10, QLatin1Char('0')).arg(kind)));
    mime.setUrls(urls);
    const QPoint middle = list->viewport()->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 60, TestSupport::kWaitMs);
    list->scrollToTop();
    const QModelIndex second = list->model()->index(1, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(second).center());
    QTRY_COMPARE_WITH_TIMEOUT(list->ListIndex(), 1, TestSupport::kWaitMs);
    for (int turn = 0; turn < 4; ++turn) {
      QWheelEvent wheel(middle, list->viewport()->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(list->viewport(), &wheel);
    }
    const int scrolled = list->ScrollPosition();
    QVERIFY(list->visualRect(list->model()->index(1, 0)).bottom() < 0);
    const QString next = list->model()->index(2, 0).data().toString();
    QTest::keyClick(list, Qt::Key_Delete);
    QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 59, TestSupport::kWaitMs);
    QCOMPARE(list->ListIndex(), 1);
    QCOMPARE(list->model()->index(1, 0).data().toString(), next);
    QCOMPARE(list->ScrollPosition(), scrolled);
  }

private:
  static QByteArray PageName(PageId page)
  {
    static const QHash<PageId, QByteArray> names{{PageId::Download, "Download"},
                                                 {PageId::Upload, "Upload"},
                                                 {PageId::Sync, "Sync"},
                                                 {PageId::AddToTV, "Add to TV"}};
    return names.value(page);
  }
};

QUOR_TEST_MAIN(tst_QueueLists)
#include "tst_QueueLists.moc"
