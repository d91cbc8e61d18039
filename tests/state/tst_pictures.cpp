// The application's pictures and toolbar symbols.
#include "common/TestMain.h"

#include "state/DeferredIcon.h"
#include "state/Pictures.h"

using PictureAccessor = QImage (*)();
// Registers the function-pointer type so it can be used as a QTest data column.
Q_DECLARE_METATYPE(PictureAccessor)

class TestPictures : public QObject
{
  Q_OBJECT

private slots:
  void everyPictureLoads_data()
  {
    QTest::addColumn<PictureAccessor>("accessor");
    QTest::addColumn<QSize>("size");
    // Each row's tag is the picture's name, which Size and ReadForScreen look up.
    QTest::newRow("pCaution") << &Pictures::pCaution << QSize(16, 16);
    QTest::newRow("pEdit") << &Pictures::pEdit << QSize(24, 24);
    QTest::newRow("pEye") << &Pictures::pEye << QSize(24, 24);
    QTest::newRow("pFlip") << &Pictures::pFlip << QSize(52, 96);
    QTest::newRow("pHashSearch") << &Pictures::pHashSearch << QSize(32, 32);
    QTest::newRow("pManualSearch") << &Pictures::pManualSearch << QSize(32, 32);
    QTest::newRow("pReload") << &Pictures::pReload << QSize(20, 20);
    QTest::newRow("p05_64") << &Pictures::p05_64 << QSize(64, 64);
    QTest::newRow("p05_h_64") << &Pictures::p05_h_64 << QSize(64, 64);
    QTest::newRow("p06_h_64") << &Pictures::p06_h_64 << QSize(64, 64);
    QTest::newRow("p07_h_64") << &Pictures::p07_h_64 << QSize(64, 64);
    QTest::newRow("p08_h_64") << &Pictures::p08_h_64 << QSize(64, 64);
    QTest::newRow("p09_h_64") << &Pictures::p09_h_64 << QSize(64, 64);
    QTest::newRow("p10_h_64") << &Pictures::p10_h_64 << QSize(64, 64);
    QTest::newRow("p09_128") << &Pictures::p09_128 << QSize(128, 128);
    QTest::newRow("pCoverArtPlaceHolder") << &Pictures::pCoverArtPlaceHolder << QSize(500, 750);
  }

  void everyPictureLoads()
  {
    QFETCH(PictureAccessor, accessor);
    QFETCH(QSize, size);
    const QImage first = accessor();
    QCOMPARE(first.size(), size);
    // Size reports the dimensions from the name alone, without drawing the picture.
    QCOMPARE(Pictures::Size(QString::fromLatin1(QTest::currentDataTag())), size);  // without drawing it
    QVERIFY(first.hasAlphaChannel());
    // Equal cache keys show that the second call returns the same shared image rather than loading
    // it again.
    QCOMPARE(accessor().cacheKey(), first.cacheKey());  // loaded once, then shared
  }

  // Reuses the same rows, so every picture is also read at double density.
  void picturesForADenseScreen_data() { everyPictureLoads_data(); }
  // Drawn for a screen of two pixels a point: twice the pixels, the same
  // size in points.
  void picturesForADenseScreen()
  {
    QFETCH(QSize, size);
    const QImage sharp = Pictures::ReadForScreen(QString::fromLatin1(QTest::currentDataTag()), 2);
    // At density 2 the pixel size doubles while the device-independent size stays at the listed
    // point size; for example, 24x24 gives 48x48 pixels.
    QCOMPARE(sharp.size(), size * 2);
    QCOMPARE(sharp.deviceIndependentSize(), QSizeF(size));
  }

  void toolbarSymbolsAreTheFileBytes_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("file");
    QTest::newRow("pDownload") << Pictures::pDownload() << "pDownload.svg";
    QTest::newRow("pUpload") << Pictures::pUpload() << "pUpload.svg";
    QTest::newRow("pSync") << Pictures::pSync() << "pSync.svg";
    QTest::newRow("pTV") << Pictures::pTV() << "pTV.svg";
    QTest::newRow("pQuit") << Pictures::pQuit() << "pQuit.svg";
  }

  void toolbarSymbolsAreTheFileBytes()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, file);
    // The source tree is found through the QUOR_SOURCE_DIR environment variable; the open fails if
    // that variable is unset or points elsewhere.
    QFile source(qEnvironmentVariable("QUOR_SOURCE_DIR") + QStringLiteral("/src/state/resources/pictures/") + file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    QCOMPARE(bytes, source.readAll());
    QVERIFY(bytes.startsWith("<svg"));
  }

  // The application's icon is read when first drawn, and draws as its file.
  void appIcon()
  {
    const QImage shown = Pictures::AppIcon().pixmap(64, 64).toImage();
    QVERIFY(!shown.isNull());
    // The icon is compared with one built directly from its resource path.
    QCOMPARE(shown, QIcon(Pictures::ResourcePath(QStringLiteral("AppIcon"))).pixmap(64, 64).toImage());
  }

  // A deferred icon is made on the first question, once for it and its
  // copies, and answers as the icon made.
  void deferredIconIsMadeOnFirstQuestion()
  {
    int made = 0;
    QPixmap square(24, 24);
    square.fill(Qt::red);
    // The factory counts its calls, and the square is captured by value.
    const QIcon icon = DeferredIcon::Make([&made, square] {
      ++made;
      return QIcon(square);
    });
    const QIcon copy = icon;
    // Copying does not build the icon. The first query (isNull) builds it, once for the icon and
    // its copy together.
    QCOMPARE(made, 0);
    QVERIFY(!icon.isNull());
    QCOMPARE(made, 1);
    QCOMPARE(copy.pixmap(QSize(24, 24)).toImage(), square.toImage());
    QCOMPARE(copy.availableSizes(), QList<QSize>{QSize(24, 24)});
    QCOMPARE(icon.actualSize(QSize(48, 48)), QSize(24, 24));
    QCOMPARE(made, 1);
    // A factory that returns a null icon makes the deferred icon report null.
    QVERIFY(DeferredIcon::Make([] { return QIcon(); }).isNull());
  }
};

QUOR_TEST_MAIN(TestPictures)
#include "tst_pictures.moc"
