// The application started with a video as its argument, with videos set to
// open in Add to TV: the video is queued on that page, probed by the
// converter stand-in and identified by the service stand-in, whose title is
// then fetched.
#include "AddToTvVideos.h"
#include "common/QuorosFixture.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

class tst_AddToTvApp : public QObject
{
  Q_OBJECT

private slots:
  void videoArgumentIsIdentified()
  {
    QuorosFixture quoros;
    QTemporaryDir dir;
    AddToTvVideos videos(dir.path());
    const QString video = videos.Video(QStringLiteral("The.Matrix.1999.mkv"));
    const QString prefs = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                          + QStringLiteral("/quorlight/preferences.json");
    QDir().mkpath(QFileInfo(prefs).absolutePath());
    QFile file(prefs);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"iOpenVidFilesWith", 1}}).toJson());
    file.close();

    QProcess app;
    app.start(qEnvironmentVariable("QUOR_APP_BIN"), {video});
    QVERIFY(app.waitForStarted(TestSupport::kWaitMs));
    const auto asked = [&quoros](const QString &word, const QString &argument) {
      for (const QStringList &args : quoros.Requests()) {
        if (args.value(0) == word && args.contains(argument))
          return true;
      }
      return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(asked(QStringLiteral("info"), video), 60000);
    // The title it names is fetched next.
    QTRY_VERIFY_WITH_TIMEOUT(asked(QStringLiteral("meta"), QStringLiteral("0133093")), 60000);
    app.kill();
    app.waitForFinished(TestSupport::kWaitMs);
  }
};

QUOR_TEST_MAIN(tst_AddToTvApp)
#include "tst_AddToTvApp.moc"
