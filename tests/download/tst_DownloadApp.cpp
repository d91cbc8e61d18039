// The application started with a video as its argument finds the video's
// subtitle through the stand-in service helper and saves it beside it.
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "tools/QuorosHarness.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>

class tst_DownloadApp : public QObject
{
  Q_OBJECT

private slots:
  // Runs the program named by `QUOR_APP_BIN` as a separate process, with the video path as its
  // only argument and the harness's environment.
  void videoArgumentGetsItsSubtitle()
  {
    QuorosHarness::Fixture harness;
    const QString video = harness.makeVideo(QStringLiteral("Opened.Film.2003.mkv"));
    const QString text = QuorosHarness::srt({QStringLiteral("Opened from the command line.")});
    const QJsonObject title{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}};
    // The catalogue holds one title and one English subtitle, listed under the hash of this video
    // only, with an anonymous quota of 50.
    harness.writeCatalogue(
      {{"anonymousQuota", 50},
       {"titles", QJsonArray{title}},
       {"subtitles", QJsonArray{QuorosHarness::subtitle("7001", "0133093", "eng",
                                                         {QuorosHarness::movieHash(video)}, text)}}});
    QProcess app;
    app.setProcessEnvironment(harness.env());
    app.start(qEnvironmentVariable("QUOR_APP_BIN"), {video});
    QVERIFY(app.waitForStarted(TestSupport::kWaitMs));
    // The subtitle is expected beside the video under the same base name: "Opened.Film.2003.mkv"
    // becomes "Opened.Film.2003.srt".
    const QString saved = harness.path(QStringLiteral("Opened.Film.2003.srt"));
    // Polls for the file for up to 60000 ms, since the search and download run inside the started
    // program.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(saved), 60000);
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file, read as UTF-8, must equal the catalogue's text.
    QCOMPARE(QString::fromUtf8(file.readAll()), text);
    // The program is killed once the check is done. The test doesn't wait for it to quit on its
    // own.
    app.kill();
    app.waitForFinished(TestSupport::kWaitMs);
  }
};

QUOR_TEST_MAIN(tst_DownloadApp)
#include "tst_DownloadApp.moc"
