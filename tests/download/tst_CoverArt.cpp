// The cover art of a poster: its size, its thumbnail and background, the
// four text colours taken from it, what is stored for which answers, and the
// refresh of the panels waiting for a poster.
#include "common/CoverArtTestKit.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "state/Globals.h"
#include "title/CoverArtMaker.h"
#include "title/clsMyGetHttpArt.h"
#include "title/clsMyThreadGetHttpArtCompleted.h"
#include "state/TitleCaches.h"
#include "util/SingleActionTimer.h"
#include "util/structCoverArt.h"

#include <QSignalSpy>

using namespace CoverArtTestKit;

namespace {

// A panel that counts its refreshes.
class Panel : public QObject
{
public:
  void UpdMetaData() { ++iRefreshes; }
  int iRefreshes = 0;
};

QColor hsvValue(double value)
{
  return QColor::fromHsvF(-1, 0, float(value));
}

bool near(const QColor &a, const QColor &b, int tolerance = 1)
{
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
         && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Runs the processing as a poster answer would start it; true when it stored.
bool runThread(const QString &url, qint64 status, const QByteArray &content, const QImage &picture = QImage())
{
  auto *thread = new clsMyThreadGetHttpArtCompleted;
  thread->Url = url;
  thread->HTTPStatus = status;
  thread->Content = content;
  thread->rawImage = picture;
  QSignalSpy finished(thread, &clsMyThreadGetHttpArtCompleted::Finished);
  thread->Run();
  if (finished.isEmpty() && !finished.wait(TestSupport::kWaitMs))
    return false;
  return finished.first().first().toBool();
}

} // namespace

class tst_CoverArt : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase() { Globals::InitColors(); }

  void init()
  {
    Globals::bGlbIsClosing = false;
    Globals::dicGlbCoverArt.clear();
    panel = std::make_unique<Panel>();
    shown = false;
    // A page that waits for its cover refreshes once shortly after a poster.
    connect(TitleCaches::instance(), &TitleCaches::CoverArtStored, panel.get(), [this] {
      if (!shown)
        SingleActionTimer::CallSoon(panel.get(), &Panel::UpdMetaData);
    });
  }

  void posterSize_data()
  {
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QSize>("stored");
    QTest::newRow("500 wide stays, however high") << QSize(500, 2000) << QSize(500, 2000);
    QTest::newRow("small ones are enlarged") << QSize(300, 444) << QSize(500, 740);
    QTest::newRow("large ones are reduced") << QSize(1000, 1500) << QSize(500, 750);
    QTest::newRow("square") << QSize(600, 600) << QSize(500, 500);
    QTest::newRow("wide, truncated") << QSize(1200, 800) << QSize(500, 333);
  }
  // Every poster is fitted into 500 x 750, except one exactly 500 wide; the
  // thumbnail shown fits into 300 x 600 and the background has the
  // poster's size.
  void posterSize()
  {
    QFETCH(QSize, given);
    QFETCH(QSize, stored);
    const auto art = CoverArtMaker::Make(solid(given.width(), given.height(), QColor(90, 90, 90)));
    QVERIFY(art);
    QCOMPARE(art->oPosterImage.size(), stored);
    QCOMPARE(art->oPosterImageBlur.size(), stored);
    QVERIFY(art->oPosterImageShadow.width() <= 300 && art->oPosterImageShadow.height() <= 600);
    QVERIFY(art->oPosterImageShadow.width() == 300 || art->oPosterImageShadow.height() == 600);
  }

  void colours_data()
  {
    QTest::addColumn<QColor>("poster");
    QTest::addColumn<QColor>("color1");
    QTest::addColumn<QColor>("color2");
    QTest::addColumn<QColor>("color3");
    QTest::addColumn<QColor>("color4");
    QTest::addColumn<QColor>("background");
    // Dark: a grey base of value 0.666, already bright enough.
    QTest::newRow("black") << QColor(0, 0, 0) << hsvValue(0.933) << hsvValue(0.733) << hsvValue(0.8)
                           << hsvValue(0.533) << QColor(0, 0, 0);
    // Bright: the base dimmed to (100, 100, 100); the background darkened
    // by 155 steps.
    QTest::newRow("white") << QColor(255, 255, 255) << hsvValue(0.549) << hsvValue(0.431) << hsvValue(0.471)
                           << hsvValue(0.314) << QColor(100, 100, 100);
    // In between: the poster's own hue and saturation at full value, the
    // border colour at 0.8; a red channel above 100 darkens the background
    // until it is 100.
    QTest::newRow("brick red") << QColor(200, 60, 40) << QColor(255, 77, 51) << QColor(255, 77, 51)
                               << QColor(255, 77, 51) << QColor(204, 61, 41) << QColor(100, 0, 0);
  }
  // The four text colours and the darkened background of a known poster.
  void colours()
  {
    QFETCH(QColor, poster);
    QFETCH(QColor, color1);
    QFETCH(QColor, color2);
    QFETCH(QColor, color3);
    QFETCH(QColor, color4);
    QFETCH(QColor, background);
    const auto art = CoverArtMaker::Make(solid(300, 450, poster));
    QVERIFY(art);
    const std::pair<QColor, QColor> pairs[] = {
      {art->cColor1, color1}, {art->cColor2, color2}, {art->cColor3, color3}, {art->cColor4, color4}};
    for (const auto &[got, expected] : pairs) {
      QVERIFY2(near(got, expected, 2), qPrintable(got.name() + QStringLiteral(" against ") + expected.name()));
      QCOMPARE(got.alpha(), 255);
    }
    QVERIFY(near(art->oPosterImageBlur.pixelColor(150, 225), background));
  }

  // The darkening stops at an average of 100 in every channel; the base is
  // adjusted only below a channel sum of 200 and above 600.
  void darkeningAndBaseBounds()
  {
    QCOMPARE(CoverArtMaker::DarkeningPasses(solid(10, 10, QColor(100, 100, 100))), 0);
    QCOMPARE(CoverArtMaker::DarkeningPasses(solid(10, 10, QColor(101, 40, 40))), 1);
    QCOMPARE(CoverArtMaker::DarkeningPasses(solid(10, 10, QColor(255, 255, 255))), 155);

    QVERIFY(CoverArtMaker::BaseColor(QColor(20, 20, 160)).blue() < 255);   // sum 200: as raised
    QCOMPARE(CoverArtMaker::BaseColor(QColor(19, 20, 160)).blue(), 255);    // sum 199: brightened
    QVERIFY(CoverArtMaker::BaseColor(QColor(250, 250, 100)).blue() >= 100); // sum 600: as raised
    QCOMPARE(CoverArtMaker::BaseColor(QColor(250, 250, 101)).blue(), 0);    // sum 601: dimmed
  }

  void answersThatStoreNothing_data()
  {
    QTest::addColumn<qint64>("status");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not found") << qint64(404) << poster(Qt::blue);
    QTest::newRow("empty body") << qint64(200) << QByteArray();
    QTest::newRow("not a picture") << qint64(200) << QByteArray("<html>Moved</html>");
    QTest::newRow("a broken picture") << qint64(200) << poster(Qt::blue).left(60);
  }
  // Such answers store nothing and refresh nothing.
  void answersThatStoreNothing()
  {
    QFETCH(qint64, status);
    QFETCH(QByteArray, content);
    QVERIFY(!runThread("https://img.test/a.jpg", status, content));
    QVERIFY(Globals::dicGlbCoverArt.isEmpty());
    QCOMPARE(SingleActionTimer::PendingCalls(panel.get(), &Panel::UpdMetaData), 0);
    QCOMPARE(panel->iRefreshes, 0);
  }

  // Posters stored in a burst refresh a waiting panel once, 50 ms after the
  // last; a panel that shows its poster already is not refreshed.
  void storedPostersRefreshWaitingPanels()
  {
    // Their results reach the main thread together.
    for (const char *url : {"https://img.test/1.jpg", "https://img.test/2.jpg", "https://img.test/3.jpg"}) {
      auto *thread = new clsMyThreadGetHttpArtCompleted;
      thread->Url = QString::fromLatin1(url);
      thread->HTTPStatus = 200;
      thread->Content = poster(Qt::darkGreen);
      thread->Run();
    }
    finishPosterWork();
    QCOMPARE(Globals::dicGlbCoverArt.size(), 3);
    QCOMPARE(SingleActionTimer::PendingCalls(panel.get(), &Panel::UpdMetaData), 1);
    QTRY_COMPARE_WITH_TIMEOUT(panel->iRefreshes, 1, TestSupport::kWaitMs);
    QCOMPARE(SingleActionTimer::PendingCalls(panel.get(), &Panel::UpdMetaData), 0);

    shown = true;
    QVERIFY(runThread("https://img.test/4.jpg", 200, poster(Qt::darkGreen)));
    QCOMPARE(SingleActionTimer::PendingCalls(panel.get(), &Panel::UpdMetaData), 0);
    QCOMPARE(panel->iRefreshes, 1);
  }

  // A picture chosen by the user is stored under its key; for a key that is
  // cached already the entry stays as it was. Nothing starts while closing.
  void directPictures()
  {
    QVERIFY(runThread("0133093", 200, {}, solid(400, 600, Qt::red)));
    const auto first = Globals::dicGlbCoverArt.value("0133093");
    QVERIFY(first);
    QCOMPARE(first->oPosterImage.size(), QSize(500, 750));
    QVERIFY(!runThread("0133093", 200, {}, solid(400, 600, Qt::blue)));
    QCOMPARE(Globals::dicGlbCoverArt.value("0133093"), first);

    Globals::bGlbIsClosing = true;
    clsMyGetHttpArt::PageReceived("https://img.test/late.jpg", 200, poster(Qt::red));
    QVERIFY(!runThread("https://img.test/late.jpg", 200, poster(Qt::red)));
    finishPosterWork();
    QVERIFY(!Globals::dicGlbCoverArt.contains("https://img.test/late.jpg"));
  }

private:
  std::unique_ptr<Panel> panel;
  bool shown = false;
};

QUOR_TEST_MAIN(tst_CoverArt)
#include "tst_CoverArt.moc"
