// A file dropped on a page from another window leaves the keyboard focus
// where the user had it, on every page that takes drops, with the real pages
// and the stand-in helpers: the page chooses the dropped row and puts its
// side out of sight (or greys the focused button) while the row loads; the
// focused control keeps its place meanwhile, no other control takes the
// focus, and it has the focus again once the row is in. Both ways a drop
// comes: with the other window active while the drag lasts, and with the
// application's window active all along. A screen reader hears of no focus
// move meanwhile: for the user the focus never moved.
#include "common/AccessibilityOn.h"
#include "common/DropFromAnotherWindow.h"
#include "common/MainWindowFixture.h"
#include "common/QuorosFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "common/WalkInputs.h"
#include "addtotv/AddToTvVideos.h"
#include "tools/QuorosHarness.h"

#include "controls/FocusMoves.h"
#include "controls/ListBox.h"
#include "mainwindow/frmMain.h"
#include "pages/PageId.h"
#include "state/DropTypes.h"
#include "state/Globals.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>

using TestSupport::kWaitMs;

namespace {

// Whether the control went out of sight or was greyed out.
class AwayWatch : public QObject
{
public:
  explicit AwayWatch(QWidget *control) { control->installEventFilter(this); }
  bool bAway = false;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    const auto *control = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Hide || (event->type() == QEvent::EnabledChange && !control->isEnabled()))
      bAway = true;
    return QObject::eventFilter(watched, event);
  }
};

// The objects assistive technology was told have the focus, from the
// drop on.
QList<QObject *> focusToldAtDrops;
bool dropSeen = false;

void RecordFocusAtDrops(QAccessibleEvent *event)
{
  if (dropSeen && event->type() == QAccessible::Focus)
    focusToldAtDrops << event->object();
}

// Marks the drop's arrival on the list.
class DropSeen : public QObject
{
public:
  explicit DropSeen(QWidget *viewport) { viewport->installEventFilter(this); }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (event->type() == QEvent::Drop)
      dropSeen = true;
    return QObject::eventFilter(watched, event);
  }
};

} // namespace

class tst_DropsLeaveTheFocus : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

private slots:
  void initTestCase()
  {
    f.Install();
    DropTypes::Initialize();
    RealPages::Register();
    AccessibilityOn::Switch();
    QAccessible::installUpdateHandler(RecordFocusAtDrops);
  }

  void cleanup() { f.Close(); }

  void dropLeavesTheFocus_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<AnotherWindow::Active>("active");
    // Greyed in sight while the row loads, the control is told once, read
    // as greyed out, as any greyed control that keeps the focus; out of
    // sight it is never told.
    QTest::addColumn<int>("told");
    const QString queue = QStringLiteral("lbxFileDrop");
    for (const auto &each : {std::pair{AnotherWindow::Active::Source, "the other window active"},
                             std::pair{AnotherWindow::Active::Target, "the window active"}}) {
      const AnotherWindow::Active active = each.first;
      const char *const way = each.second;
      const auto row = [way](const char *name) -> QTestData & {
        return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(way))));
      };
      row("Download, Save") << PageId::Download << queue << "btnSaveSubtitle" << QStringList{"Film.2001.mkv"}
                            << "Other.2002.mkv" << active << 0;
      row("Upload, Comment") << PageId::Upload << queue << "txtComment" << QStringList{"First.srt"} << "Second.srt"
                             << active << 0;
      row("Sync, Down") << PageId::Sync << queue << "rbShiftDown" << QStringList{"First.srt"} << "Second.srt"
                        << active << 0;
      row("Add to TV, IMDb ID") << PageId::AddToTV << queue << "txtIMDb" << QStringList{"The.Matrix.1999.mkv"}
                                << "The.Matrix.1999.Again.mkv" << active << 0;
      row("Add to TV, Start All") << PageId::AddToTV << queue << "btnConvertAllVideos"
                                  << QStringList{"The.Matrix.1999.mkv", "The.Matrix.1999.Again.mkv"}
                                  << "The.Matrix.1999.Third.mkv" << active << 1;
      row("Add to TV subtitles, Start All")
        << PageId::AddToTV << QStringLiteral("lbxSubsFound") << "btnConvertAllVideos"
        << QStringList{"The.Matrix.1999.mkv", "The.Matrix.1999.Again.mkv"} << "The.Matrix.1999.en.srt" << active
        << 1;
    }
  }

  void dropLeavesTheFocus()
  {
    QFETCH(PageId, page);
    QFETCH(QString, list);
    QFETCH(QString, control);
    QFETCH(QStringList, before);
    QFETCH(QString, dropped);
    QFETCH(AnotherWindow::Active, active);
    QFETCH(int, told);
    QuorosFixture quoros;
    QuorosHarness::Fixture harness;
    QJsonArray subtitles;
    for (const QString &name : {QStringLiteral("Film.2001.mkv"), QStringLiteral("Other.2002.mkv")})
      subtitles.append(QuorosHarness::subtitle(name.left(4), "0133093", "eng",
                                               {QuorosHarness::movieHash(harness.makeVideo(name))},
                                               QuorosHarness::srt({"Hello."}), 900));
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    harness.writeCatalogue(
      QJsonObject{{"anonymousQuota", 5000}, {"titles", QJsonArray{matrix}}, {"subtitles", subtitles}});
    ScopedEnv catalogue("QUOROS_CATALOGUE", harness.cataloguePath().toUtf8());
    ScopedEnv state("QUOROS_STATE", harness.path(QStringLiteral("state.json")).toUtf8());
    QVERIFY(QuorosFixture::SignOn());
    const QStringList languages = Globals::sGlbSearchLangs;
    const auto restore = qScopeGuard([languages] { Globals::sGlbSearchLangs = languages; });
    Globals::sGlbSearchLangs = {QStringLiteral("eng")};
    // A file of the kind its name gives: a video the stand-ins find
    // subtitles for (Download) or probe (Add to TV), or a subtitle.
    QTemporaryDir folder;
    const auto file = [&](const QString &name) {
      if (!name.endsWith(QLatin1String(".mkv")))
        return WalkInputs::SampleFile(folder.filePath(name));
      return page == PageId::Download ? harness.makeVideo(name) : AddToTvVideos(folder.path()).Video(name);
    };

    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->ShowPage(page);
    FeaturePanel *panel = window->FindPage(page);
    auto *queue = panel->findChild<ListBox *>(QStringLiteral("lbxFileDrop"));
    auto *target = panel->findChild<ListBox *>(list);
    auto *focused = panel->findChild<QWidget *>(control);
    QVERIFY(queue && target && focused);
    AnotherWindow source(window);
    QStringList files;
    for (const QString &name : before)
      files << file(name);
    QVERIFY(source.Drop(queue, files, AnotherWindow::Active::Target));
    QTRY_COMPARE_WITH_TIMEOUT(queue->model()->rowCount(), int(before.size()), kWaitMs);
    // The first row chosen once the rows are in, after the last one (as the
    // user would choose it): Start All counts the rows loaded when a row is
    // chosen.
    QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        queue->SetListIndex(queue->model()->rowCount() - 1);
        queue->SetListIndex(0);
        return focused->isVisible() && focused->isEnabled();
      }(),
      kWaitMs);
    focused->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(focused->hasFocus(), kWaitMs);

    const int rows = target->model()->rowCount();
    QStringList tookTheFocus;
    QObject watch;
    connect(qApp, &QApplication::focusChanged, &watch, [&tookTheFocus, window, focused](QWidget *, QWidget *now) {
      if (now && now->window() == window && now != focused)
        tookTheFocus << now->objectName();
    });
    AwayWatch away(focused);
    focusToldAtDrops.clear();
    dropSeen = false;
    DropSeen seen(target->viewport());
    QVERIFY(source.Drop(target, {file(dropped)}, active));
    QTRY_COMPARE_WITH_TIMEOUT(target->model()->rowCount(), rows + 1, kWaitMs);
    // Out of sight or greyed while the dropped row loads, then back.
    QTRY_VERIFY_WITH_TIMEOUT(away.bAway, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(focused->isVisible() && focused->isEnabled(), kWaitMs);
    // A queue's new row is chosen; a subtitle goes to the video chosen.
    QCOMPARE(queue->ListIndex(), target == queue ? rows : 0);
    QCOMPARE(FocusMoves::FocusedControl(window), focused);
    if (active == AnotherWindow::Active::Source) {
      // Nothing is told while the other window is active.
      QVERIFY(focusToldAtDrops.isEmpty());
      window->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window));
    }
    QTRY_VERIFY_WITH_TIMEOUT(focused->hasFocus(), kWaitMs);
    QVERIFY2(tookTheFocus.isEmpty(), qPrintable(tookTheFocus.join(u',')));
    if (active == AnotherWindow::Active::Target)
      QCOMPARE(focusToldAtDrops, QList<QObject *>(told, focused));
  }
};

QUOR_TEST_MAIN(tst_DropsLeaveTheFocus)
#include "tst_DropsLeaveTheFocus.moc"
