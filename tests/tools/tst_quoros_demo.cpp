// The demo catalogue and the sample videos that tools/make-samples.sh makes:
// every sample is known to the catalogue as intended, every subtitle of the
// catalogue is in the language it claims, and the Upload demo files give the
// states they are there to show.
#include "QuorosHarness.h"
#include "common/TestMain.h"

using namespace QuorosHarness;

// initTestCase makes the samples with the script, points QUOROS_CATALOGUE and QUOROS_STATE at the
// source catalogue and at a state file in m_dir, and logs in as "demo". Every later test reuses
// m_env and m_token, so it must run first.
class TestQuorosDemo : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  // The samples folder lies inside m_dir and is removed with it at the end of the run.
  QString m_samples;
  // The environment for every request, so each one sees the same catalogue and state file.
  QProcessEnvironment m_env;
  // The session token taken from field 1 of the login answer; it is passed as "-t" in later
  // requests.
  QString m_token;

  // Runs the helper with m_env, so no test has to set up the catalogue or state paths itself.
  Answer request(const QStringList &args) const { return run(args, m_env); }

private slots:
  void initTestCase()
  {
    // The script and the catalogue are both read from the source tree named by QUOR_SOURCE_DIR.
    const QString source = qEnvironmentVariable("QUOR_SOURCE_DIR");
    m_samples = m_dir.filePath(QStringLiteral("samples"));
    QProcess script;
    script.start(QStringLiteral("bash"), {source + QStringLiteral("/tools/make-samples.sh"), m_samples});
    // Allows up to 120 seconds, because the script writes large files: every sample is checked to
    // be over 10,240,000 bytes and one is over 2 GiB.
    QVERIFY(script.waitForFinished(120000));
    QCOMPARE(script.exitCode(), 0);
    m_env = QProcessEnvironment::systemEnvironment();
    m_env.insert(QStringLiteral("QUOROS_CATALOGUE"), source + QStringLiteral("/data/catalogue/catalogue.json"));
    m_env.insert(QStringLiteral("QUOROS_STATE"), m_dir.filePath(QStringLiteral("state.json")));
    // Login takes the word, the delimiter, a check of the user name, "-s", then the user and the
    // upper-case MD5 of the password. An empty field 1 means the login failed.
    m_token = request({QStringLiteral("login"), QStringLiteral("-d"), D, check(QStringLiteral("demo")),
                       QStringLiteral("-s"), QStringLiteral("-u"), QStringLiteral("demo"), QStringLiteral("-p"),
                       md5Upper("demo")})
                .first()
                .value(1);
    QVERIFY(!m_token.isEmpty());
  }

  // imdb is the id expected in field 7 of the best match, or empty when nothing may match. byHash
  // says whether field 4 must equal the video's movie hash, as opposed to a match by file name
  // only.
  void sampleVideos_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("imdb");
    QTest::addColumn<bool>("byHash");
    QTest::newRow("movie") << QStringLiteral("The.Lantern.Keeper.2011.1080p.BluRay.x264-QLT.mkv") << "0900101" << true;
    QTest::newRow("second release") << QStringLiteral("The.Lantern.Keeper.2011.720p.WEB-DL.AAC-FLUX.mp4") << "0900101"
                                    << true;
    QTest::newRow("larger than 2 GiB") << QStringLiteral("Midnight.Cartographers.2019.2160p.WEB.h265-NOVA.mkv")
                                       << "0900103" << true;
    QTest::newRow("known by name only") << QStringLiteral("Copper.Sky.2005.DVDRip.XviD-OLDIE.avi") << "0900104" << false;
    for (const char *episode : {"S01E01", "S01E02", "S01E03", "S02E01", "S02E02"}) {
      const QString name = QStringLiteral("Northwind.Station.%1.720p.HDTV.x264-TVG.mkv").arg(QLatin1String(episode));
      // Builds the episode id from two digits of the episode code. "S01E02" gives episode[2] = '1'
      // and episode[5] = '2', so the id is "0900212".
      const QString imdb = QStringLiteral("09002%1%2").arg(episode[2]).arg(episode[5]);
      QTest::addRow("%s", episode) << name << imdb << true;
    }
    QTest::newRow("unknown") << QStringLiteral("Holiday.Footage.2023.mp4") << QString() << false;
  }

  void sampleVideos()
  {
    QFETCH(QString, name);
    QFETCH(QString, imdb);
    QFETCH(bool, byHash);
    const QString video = m_samples + QLatin1Char('/') + name;
    // The size floor catches samples that the script cut short.
    QVERIFY(QFileInfo(video).size() > 10240000);
    const Answer answer = request(videoRequest(QStringLiteral("list"), video, m_token));
    // A video the catalogue does not know must give the "nothing found" error instead of records.
    if (imdb.isEmpty()) {
      QCOMPARE(answer.error(), QStringLiteral("nothing found"));
      return;
    }
    const QStringList best = answer.first();
    // A "1" in field 2 marks the best match, which must come first.
    QCOMPARE(best.value(2), QStringLiteral("1"));
    QCOMPARE(best.value(7), imdb);
    // Compares in both directions: "Copper.Sky" must not match by hash, and every other known
    // sample must.
    QCOMPARE(best.value(4) == movieHash(video), byHash);
  }

  // Reads the catalogue JSON directly and resolves each "file" relative to the catalogue's folder.
  // Each subtitle is run through "ldetect", and field 2 of the answer must equal the language the
  // catalogue claims.
  void subtitlesAreInTheirLanguage()
  {
    QFile file(m_env.value(QStringLiteral("QUOROS_CATALOGUE")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject catalogue = QJsonDocument::fromJson(file.readAll()).object();
    const QString folder = QFileInfo(file).absolutePath();
    const QJsonArray subtitles = catalogue.value(QStringLiteral("subtitles")).toArray();
    // A catalogue that is unreadable or cut short gives fewer entries and fails here, instead of
    // passing with nothing to check.
    QVERIFY(subtitles.size() >= 20);
    for (const QJsonValue &value : subtitles) {
      const QJsonObject s = value.toObject();
      const QString path = folder + QLatin1Char('/') + s.value(QStringLiteral("file")).toString();
      QString language = s.value(QStringLiteral("language")).toString();
      if (language == QLatin1String("pob"))
        language = QStringLiteral("por"); // the words do not tell Brazilian from European Portuguese
      const QStringList record = request(videoRequest(QStringLiteral("ldetect"), path, m_token)).first();
      QVERIFY2(record.value(2) == language, qPrintable(path));
    }
  }

  // Rows with a video run "tryupload" and expect field 2 of the answer to equal result. Lone
  // subtitles run "chksubhash", where "known" means a nonzero id and "0" means the subtitle must
  // not be found.
  void uploadDemo_data()
  {
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("result");
    QTest::newRow("new, title known") << QStringLiteral("Midnight.Cartographers.2019.2160p.WEB.h265-NOVA.srt")
                                      << QStringLiteral("Midnight.Cartographers.2019.2160p.WEB.h265-NOVA.mkv") << "1";
    QTest::newRow("new, title unknown") << QStringLiteral("Holiday.Footage.2023.srt")
                                        << QStringLiteral("Holiday.Footage.2023.mp4") << "2";
    QTest::newRow("on the service") << QStringLiteral("Harbour.of.Glass.1998.720p.WEB-DL.H264-PIER.srt")
                                    << QStringLiteral("Harbour.of.Glass.1998.720p.WEB-DL.H264-PIER.mkv") << "0";
    QTest::newRow("lone, on the service") << QStringLiteral("Northwind.Station.S01E02.de.srt") << QString() << "known";
    QTest::newRow("lone, new") << QStringLiteral("Letters.From.Shore.it.srt") << QString() << "0";
  }

  void uploadDemo()
  {
    QFETCH(QString, subtitle);
    QFETCH(QString, video);
    QFETCH(QString, result);
    const QString folder = m_samples + QStringLiteral("/upload/");
    const QString sub = folder + subtitle;
    // A row without a video checks the subtitle alone by its hash.
    if (video.isEmpty()) {
      const QString id = request({QStringLiteral("chksubhash"), sub, QStringLiteral("-d"), D, QStringLiteral("-t"),
                                  m_token, check(sub), QStringLiteral("-s")})
                           .first()
                           .value(2);
      // An id of "0" counts as unknown and any other id as known, so the "lone, new" row needs
      // exactly "0".
      QCOMPARE(id != QLatin1String("0"), result == QLatin1String("known"));
      return;
    }
    // The script must have made the paired video in the upload folder.
    QVERIFY(QFileInfo::exists(folder + video));
    // The check value is computed on the subtitle path, not on the video path.
    const QStringList record = request({QStringLiteral("tryupload"), folder + video, sub, QStringLiteral("-d"), D,
                                        QStringLiteral("-t"), m_token, check(sub), QStringLiteral("-s")})
                                 .first();
    QCOMPARE(record.value(2), result);
  }
};

QUOR_TEST_MAIN(TestQuorosDemo)
#include "tst_quoros_demo.moc"
