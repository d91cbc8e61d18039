// The painting of the Download page's right side: the right panel with its
// background and frame, the status bubble of the selected queue row, and the
// cover thumbnail with its badge and clicks.
#include "common/TestMain.h"

#include "state/Globals.h"
#include "state/Pictures.h"
#include "state/records/structMetaData.h"
#include "controls/KxFonts.h"
#include "services/DesktopOpen.h"
#include "title/TitleArtState.h"
#include "title/CoverThumb.h"
#include "download/DownloadRightPanelPaint.h"

#include <QPainter>

namespace {

QImage paintPanel(const TitleArtState &state, QSize size = QSize(550, 530), int detailsTop = 338)
{
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter g(&image);
  DownloadRightPanelPaint::PaintRightPanel(g, size, state, detailsTop);
  return image;
}

} // namespace

class tst_DownloadRightPaint : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    Globals::InitColors();
    DesktopOpen::fnOpenUrl = [this](const QUrl &url) { opened << url.toString(); };
    qputenv("QUORLIGHT_IMDB_HOST", "imdb.test");
  }

  // A plain background in a grey frame; with the metadata side shown, the
  // frame and the separator 14 above the details pane in the border colour;
  // with fancy colours, the blurred poster stretched over the whole panel.
  void rightPanel()
  {
    Globals::bGlbShowFancyColors = false;
    TitleArtState state;
    state.oCurrentPosterImageBlur = QImage(10, 40, QImage::Format_RGB32);
    state.oCurrentPosterImageBlur.fill(QColor(20, 40, 60));
    QImage image = paintPanel(state);
    QCOMPARE(image.pixelColor(0, 0), QColor(192, 192, 192));
    QCOMPARE(image.pixelColor(549, 529), QColor(192, 192, 192));
    QCOMPARE(image.pixelColor(200, 200), QColor(250, 250, 250));
    QCOMPARE(image.pixelColor(200, 324), QColor(250, 250, 250));

    state.bShowBorder = true;
    state.cBorderColor = QColor(140, 30, 30);
    image = paintPanel(state);
    QCOMPARE(image.pixelColor(0, 100), state.cBorderColor);
    QCOMPARE(image.pixelColor(200, 324), state.cBorderColor);
    QCOMPARE(image.pixelColor(5, 324), QColor(250, 250, 250));

    Globals::bGlbShowFancyColors = true;
    image = paintPanel(state);
    QCOMPARE(image.pixelColor(200, 200), QColor(20, 40, 60));
    QCOMPARE(image.pixelColor(540, 520), QColor(20, 40, 60));
    Globals::bGlbShowFancyColors = false;
  }

  void statusText_data()
  {
    QTest::addColumn<qint64>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<bool>("tip");
    QTest::addColumn<bool>("bubble");
    QTest::newRow("waiting") << qint64(30) << "Waiting for Vellumcatalog..." << 550
                             << "Waiting for Vellumcatalog..." << false << true;
    QTest::newRow("found: no bubble") << qint64(70) << "Done" << 550 << "" << false << false;
    QTest::newRow("error of several lines, cut") << qint64(85) << "Unable to connect\nto the service\nnow" << 120
                                                 << "" << true << true;
    QTest::newRow("no text") << qint64(0) << "" << 550 << "" << false << true;
  }
  // The status text is drawn on one line; one that does not fit with room
  // for "..." is cut and its whole text becomes the tip.
  void statusText()
  {
    QFETCH(qint64, status);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, drawn);
    QFETCH(bool, tip);
    QFETCH(bool, bubble);
    QImage image(width, 22, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter g(&image);
    const QString tag = DownloadRightPanelPaint::PaintStatus(g, image.size(), status, text);
    g.end();
    QCOMPARE(tag, tip ? QString(text).replace('\n', ' ') : QString());
    const DownloadRightPanelPaint::BubbleStyle style = DownloadRightPanelPaint::StyleFor(status);
    QCOMPARE(style.bBubble, bubble);
    if (!drawn.isEmpty()) {
      const QFontMetricsF metrics(KxFonts::SmallSystem());
      QCOMPARE(DownloadRightPanelPaint::Fit(text, metrics, width).sDraw, drawn);
    }
    // The bubble is drawn around the centre, at least 24 wide.
    QCOMPARE(image.pixelColor(width / 2, 4) != QColor(Qt::white), bubble);
    if (status == 85)
      QVERIFY(image.pixelColor(width / 2, 4).red() > image.pixelColor(width / 2, 4).blue());
  }

  // A text that fits by itself but not with "..." is cut as well.
  void fitNeedsRoomForDots()
  {
    const QFontMetricsF metrics(KxFonts::SmallSystem());
    const QString text = QStringLiteral("Unable to get info from file");
    const int exact = int(std::ceil(metrics.horizontalAdvance(text))) + 36;
    QCOMPARE(DownloadRightPanelPaint::Fit(text, metrics, exact + 40).sDraw, text);
    const DownloadRightPanelPaint::FittedText cut = DownloadRightPanelPaint::Fit(text, metrics, exact + 2);
    QVERIFY(cut.sDraw.endsWith(QLatin1String("...")) && cut.sDraw != text);
    QCOMPARE(cut.sHelpTag, text);
    // Too narrow even for the dots: the loop ends.
    QCOMPARE(DownloadRightPanelPaint::Fit(text, metrics, 10).sDraw, QStringLiteral("..."));
  }

  // No selected row, or the details pane shown: the canvas is disabled and
  // keeps its tip; otherwise it is enabled and its tip follows the text.
  void statusCanvas()
  {
    QWidget canvas;
    canvas.resize(550, 22);
    canvas.setToolTip(QStringLiteral("earlier"));
    QImage image(550, 22, QImage::Format_RGB32);
    QPainter g(&image);
    DownloadRightPanelPaint::PaintStatusCanvas(&canvas, g, false, false, 0, QStringLiteral("Queued"));
    QVERIFY(!canvas.isEnabled());
    DownloadRightPanelPaint::PaintStatusCanvas(&canvas, g, true, true, 0, QStringLiteral("Queued"));
    QVERIFY(!canvas.isEnabled());
    QCOMPARE(canvas.toolTip(), QStringLiteral("earlier"));
    DownloadRightPanelPaint::PaintStatusCanvas(&canvas, g, true, false, 70, QStringLiteral("Done"));
    QVERIFY(canvas.isEnabled());
    QCOMPARE(canvas.toolTip(), QString());
  }

  // The thumbnail is 160 wide, as high as the picture's shape asks, 4 and 7
  // inside the right panel; the placeholder is drawn faded.
  void thumbnailGeometry_data()
  {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("height");
    QTest::newRow("300 x 450") << QSize(300, 450) << 240;
    QTest::newRow("300 x 451, truncated") << QSize(300, 451) << 240;
    QTest::newRow("placeholder") << QSize() << -1;
  }
  void thumbnailGeometry()
  {
    QFETCH(QSize, picture);
    QFETCH(int, height);
    Thumb t;
    if (picture.isValid()) {
      t.state.oCurrentPosterImage = QImage(picture, QImage::Format_ARGB32_Premultiplied);
      t.state.oCurrentPosterImage.fill(Qt::darkBlue);
    }
    t.paint();
    t.paint();
    QCOMPARE(t.canvas->pos(), QPoint(4, 7));
    QCOMPARE(t.canvas->width(), 160);
    if (height < 0) {
      const QImage placeholder = CoverThumb::PlaceHolder();
      QVERIFY(!placeholder.isNull());
      QCOMPARE(Globals::pGlbCoverArtPlaceHolder.cacheKey(), placeholder.cacheKey());
      height = int(placeholder.height() / (placeholder.width() / 160.0));
    }
    QCOMPARE(t.canvas->height(), height);
  }

  // The badge is the eye in black on a light oval, shown over a poster
  // while the pointer is over it.
  void badge()
  {
    const QImage eye = Pictures::pEye();
    const QImage badge = CoverThumb::EyeBadge();
    QCOMPARE(badge.size(), QSize(eye.width() + 2, eye.width() - 6));
    QCOMPARE(Globals::pGlbEye.cacheKey(), badge.cacheKey());
    const QColor centre = badge.pixelColor(badge.width() / 2, badge.height() / 2);
    QVERIFY(centre.alpha() > 0);
    QVERIFY(centre.red() < 128);  // the eye's shape in black

    // From an eye drawn for a screen of two pixels a point: the same size in
    // points, twice the pixels, the eye's black at the same place.
    const QImage sharp = CoverThumb::MakeEyeBadge(Pictures::ReadForScreen(QStringLiteral("pEye.png"), 2));
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(badge.size()));
    QCOMPARE(sharp.size(), badge.size() * 2);
    QVERIFY(sharp.pixelColor(sharp.width() / 2, sharp.height() / 2).red() < 128);
  }

  void clicks_data()
  {
    QTest::addColumn<bool>("poster");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("contextual");
    QTest::addColumn<QString>("opened");
    const QString title = QStringLiteral("https://imdb.test/title/tt0944947/");
    const QString full = QStringLiteral("https://img.test/got_square.jpg");
    const QImage badge = CoverThumb::EyeBadge();
    const QPoint corner(badge.width() / 2 + 10, badge.height() / 2 + 10);
    QTest::newRow("on the badge") << true << QPoint(10, 10) << false << full;
    QTest::newRow("badge area's far corner") << true << corner << false << full;
    QTest::newRow("just left of it") << true << QPoint(9, 12) << false << title;
    QTest::newRow("just below it") << true << corner + QPoint(0, 1) << false << title;
    QTest::newRow("contextual anywhere") << true << QPoint(80, 120) << true << full;
    QTest::newRow("placeholder") << false << QPoint(10, 10) << false << title;
    QTest::newRow("placeholder, contextual") << false << QPoint(80, 120) << true << title;
  }
  // A click on a poster's badge, or a contextual click on a poster, opens
  // the full-size poster (the squared series poster of an episode); any
  // other click opens the title's IMDb page.
  void clicks()
  {
    QFETCH(bool, poster);
    QFETCH(QPoint, at);
    QFETCH(bool, contextual);
    QFETCH(QString, opened);
    auto meta = std::make_shared<structMetaData>();
    meta->sPosterUrl = QStringLiteral("https://img.test/episode_V1_SX500.jpg");
    meta->sSeriesPosterUrlSquared = QStringLiteral("https://img.test/got_square.jpg");
    Globals::dicGlbMetaData.insert(QStringLiteral("0944947"), meta);
    Thumb t(QStringLiteral("0944947"));
    if (poster)
      t.state.oCurrentPosterImage = QImage(300, 450, QImage::Format_ARGB32_Premultiplied);
    this->opened.clear();
    t.thumb->MouseEnter();
    QCOMPARE(t.canvas->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!t.thumb->MouseDown(at.x(), at.y(), contextual ? Qt::RightButton : Qt::LeftButton));
    QCOMPARE(this->opened, QStringList{opened});
  }

  // Without a selection, entering sets the hover but not the hand, and a
  // press does nothing; without a metadata record neither does the hand
  // appear. Leaving restores the arrow.
  void hoverAndCursor()
  {
    Globals::dicGlbMetaData.clear();
    Thumb none{QString()};
    none.thumb->MouseEnter();
    QVERIFY(none.state.bMouseOver);
    QCOMPARE(none.canvas->cursor().shape(), Qt::ArrowCursor);
    opened.clear();
    QVERIFY(!none.thumb->MouseDown(10, 10, Qt::LeftButton));
    QVERIFY(opened.isEmpty());

    Thumb unknown(QStringLiteral("0000001"));
    unknown.thumb->MouseEnter();
    QCOMPARE(unknown.canvas->cursor().shape(), Qt::ArrowCursor);

    Globals::dicGlbMetaData.insert(QStringLiteral("0000001"), std::make_shared<structMetaData>());
    unknown.thumb->MouseEnter();
    QCOMPARE(unknown.canvas->cursor().shape(), Qt::PointingHandCursor);
    unknown.thumb->MouseExit();
    QVERIFY(!unknown.state.bMouseOver);
    QCOMPARE(unknown.canvas->cursor().shape(), Qt::ArrowCursor);
    // The record has no poster address: opening it does nothing.
    unknown.state.oCurrentPosterImage = QImage(10, 10, QImage::Format_RGB32);
    unknown.thumb->MouseEnter();
    QVERIFY(!unknown.thumb->MouseDown(12, 12, Qt::LeftButton));
    QVERIFY(opened.isEmpty());
  }

  void fullSizeAddress_data()
  {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("full");
    QTest::newRow("IMDb size cut") << "https://m.media.test/images/M/abc._V1_SX500.jpg"
                                   << "https://m.media.test/images/M/abc._.jpg";
    QTest::newRow("V1 without SX") << "https://m.media.test/abc._V1_.jpg" << "https://m.media.test/abc._V1_.jpg";
    QTest::newRow("500 of the image host") << "https://64.media.tumblr.com/x/tumblr_abc_500.jpg_500"
                                           << "https://64.media.tumblr.com/x/tumblr_abc_1280.jpg_500";
    QTest::newRow("500 elsewhere") << "https://img.test/poster_500.jpg" << "https://img.test/poster_500.jpg";
  }
  void fullSizeAddress()
  {
    QFETCH(QString, address);
    QFETCH(QString, full);
    QCOMPARE(CoverThumb::FullSizePosterAddress(address), full);
  }

private:
  // A thumbnail canvas inside a right panel, with its state.
  struct Thumb
  {
    explicit Thumb(const QString &key = QStringLiteral("0133093"))
    {
      panel.resize(1024, 536);
      rightPanel = new QWidget(&panel);
      rightPanel->setGeometry(468, 6, 550, 530);
      canvas = new QWidget(rightPanel);
      canvas->setGeometry(0, 0, 164, 225);
      thumb = new CoverThumb(canvas, rightPanel, state, [key] { return key; });
    }
    void paint()
    {
      QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
      QPainter g(&image);
      thumb->Paint(g);
    }
    QWidget panel;
    QWidget *rightPanel = nullptr;
    QWidget *canvas = nullptr;
    TitleArtState state;
    CoverThumb *thumb = nullptr;
  };

  QStringList opened;
};

QUOR_TEST_MAIN(tst_DownloadRightPaint)
#include "tst_DownloadRightPaint.moc"
