// The frames and separators of the pages' right sides as they are painted
// on screen: one-pixel lines fill their one row or column of pixels in the
// full colour, with the plain background right beside them.
#include "common/MainWindowFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"

#include "controls/Canvas.h"
#include "mainwindow/frmMain.h"
#include "pages/FeaturePanel.h"
#include "pages/PageId.h"
#include "state/Globals.h"

#include <QImage>

#include <tuple>

class tst_SharpFrames : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

  // The canvas's own painting, without the controls placed on it.
  static QImage Painted(QWidget *canvas)
  {
    QImage image(canvas->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    canvas->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
  }

  static QString At(const QImage &image, int x, int y)
  {
    return QStringLiteral("(%1, %2): %3").arg(x).arg(y).arg(image.pixelColor(x, y).name());
  }

private slots:
  void initTestCase()
  {
    f.Install();
    RealPages::Register();
  }

  void cleanup() { f.Close(); }

  void outlines_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::addColumn<QString>("canvas");
    QTest::addColumn<QList<int>>("lines");  // rows of the separators across the canvas
    QTest::newRow("Download") << PageId::Download << "cvsRightPanel" << QList<int>{};
    QTest::newRow("Upload") << PageId::Upload << "cvsRightPanel" << QList<int>{};
    QTest::newRow("Sync") << PageId::Sync << "cvsRightPanel" << QList<int>{};
    QTest::newRow("Sync details") << PageId::Sync << "cvsRightContainer" << QList<int>{84, 144, 225, 317};
    QTest::newRow("Add to TV") << PageId::AddToTV << "cvsRightPanel" << QList<int>{};
    QTest::newRow("Search") << PageId::Search << "cvsRightPanel" << QList<int>{};
  }

  void outlines()
  {
    QFETCH(PageId, page);
    QFETCH(QString, canvas);
    QFETCH(QList<int>, lines);
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(page);
    auto *shown = window->FindPage(page)->findChild<Canvas *>(canvas);
    QVERIFY(shown);
    const QImage image = Painted(shown);
    const int w = image.width();
    const int h = image.height();
    const QColor plain = Globals::cGlbColorDefaultBackGround;
    const int midX = w / 2;
    const int midY = 40;  // between the frame's top and the first separator
    // The side's frame is the Part's grey; the details' lines are in the
    // border colour of the title shown, whichever it is.
    const QColor frame = lines.isEmpty() ? Globals::cGlbColorGreyLight : image.pixelColor(0, midY);
    QVERIFY(frame != plain);
    // Each edge is one pixel of the frame's grey, the plain fill inside it.
    for (auto [x, y, colour] : {std::tuple{0, midY, frame}, {1, midY, plain}, {w - 1, midY, frame},
                                {w - 2, midY, plain}, {midX, 0, frame}, {midX, 1, plain}, {midX, h - 1, frame},
                                {midX, h - 2, plain}})
      QVERIFY2(image.pixelColor(x, y) == colour, qPrintable(At(image, x, y)));
    // Each separator is one row of the line's colour, from 10 to width - 10.
    for (int y : lines) {
      for (auto [x, row, colour] : {std::tuple{midX, y, frame}, {midX, y - 1, plain}, {midX, y + 1, plain},
                                    {10, y, frame}, {w - 11, y, frame}, {9, y, plain}})
        QVERIFY2(image.pixelColor(x, row) == colour, qPrintable(At(image, x, row)));
    }
  }
};

QUOR_TEST_MAIN(tst_SharpFrames)
#include "tst_SharpFrames.moc"
