// The stand-in service helper's download requests: "getbest", "list" (both
// forms) and "get", with the movie hash they search by, the files they
// write, the download quota and bad input.
#include "QuorosHarness.h"
#include "common/TestMain.h"

using namespace QuorosHarness;

namespace {

// The test video's name. A saved subtitle is named after its base without the extension, for
// example "Heat.1995.1080p.BluRay.x264.srt".
const QString kVideoName = QStringLiteral("Heat.1995.1080p.BluRay.x264.mkv");

// Gives each subtitle id its own text, so the bytes of a saved file show which subtitle was
// written.
QString textOf(const QString &id)
{
  return srt({QStringLiteral("Subtitle %1 speaks here.").arg(id)});
}

// Builds the catalogue from the hash the fixture passes in, so 601, 602 and 603 match the test
// video by hash. 604 has no hash and 605 only a hash the video lacks. The tests expect hash
// matches first: 603 comes before 605 in getBest, but 605 comes before 603 in listForImdb, where
// no video is given. The account "cap" is created with 3, and quotaCountsDownAcrossProcesses gets
// exactly three saves for it.
QJsonObject downloadCatalogue(const QString &heatHash)
{
  const QString heat = QStringLiteral("0113277");
  const QString episode = QStringLiteral("0900212");
  return {
    {QStringLiteral("anonymousQuota"), 500},
    {QStringLiteral("accounts"), QJsonArray{account(QStringLiteral("cap"), QStringLiteral("pw"), 3)}},
    {QStringLiteral("titles"),
     QJsonArray{QJsonObject{{QStringLiteral("imdb"), heat}, {QStringLiteral("kind"), QStringLiteral("movie")},
                            {QStringLiteral("title"), QStringLiteral("Heat")}, {QStringLiteral("year"), QStringLiteral("1995")}},
                QJsonObject{{QStringLiteral("imdb"), QStringLiteral("0900200")}, {QStringLiteral("kind"), QStringLiteral("series")},
                            {QStringLiteral("title"), QStringLiteral("Northwind Station")}},
                QJsonObject{{QStringLiteral("imdb"), episode}, {QStringLiteral("kind"), QStringLiteral("episode")},
                            {QStringLiteral("series"), QStringLiteral("0900200")}, {QStringLiteral("season"), 1},
                            {QStringLiteral("episode"), 2}}}},
    {QStringLiteral("subtitles"),
     QJsonArray{subtitle(QStringLiteral("601"), heat, QStringLiteral("eng"), {heatHash}, textOf(QStringLiteral("601")), 500),
                subtitle(QStringLiteral("602"), heat, QStringLiteral("eng"), {heatHash}, textOf(QStringLiteral("602")), 900, true),
                subtitle(QStringLiteral("603"), heat, QStringLiteral("ger"), {heatHash}, textOf(QStringLiteral("603")), 50),
                subtitle(QStringLiteral("604"), heat, QStringLiteral("fre"), {}, textOf(QStringLiteral("604")), 999),
                subtitle(QStringLiteral("605"), heat, QStringLiteral("ger"), {QStringLiteral("deadbeef")},
                         textOf(QStringLiteral("605")), 3000),
                subtitle(QStringLiteral("701"), episode, QStringLiteral("eng"), {}, textOf(QStringLiteral("701")))}}};
}

// Sorted file names, hidden ones included and folders left out, so the tests can prove that no
// extra file was written.
QStringList filesIn(const QString &folder)
{
  return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// One Fixture serves the whole case. Each row works in a folder of its own, so files from earlier
// rows never count.
class TestQuorosDownload : public QObject
{
  Q_OBJECT

  Fixture *m_fixture = nullptr;
  QString m_token;
  // A counter shared by freshVideo, badVideo and getRefusesBadSavePath. It only grows, so folder
  // names never repeat within a run.
  int m_row = 0;

  // A new folder holding the test video.
  QString freshVideo(const QString &name = kVideoName)
  {
    // Prefix increment: when m_row is 2, this makes "row3/" plus the name.
    return m_fixture->makeVideo(QStringLiteral("row%1/%2").arg(++m_row).arg(name));
  }

private slots:
  void initTestCase()
  {
    // The fixture is created here and deleted in cleanupTestCase. start takes the probe video path
    // and the catalogue builder, which receives the video's hash.
    m_fixture = new Fixture;
    m_fixture->start(QStringLiteral("probe/") + kVideoName, &downloadCatalogue);
    m_token = m_fixture->token();
  }

  void cleanupTestCase() { delete m_fixture; }

  // The expected hashes are lower-case hex. With all-zero content the hash equals the size: 65536
  // is "10000" and 5,000,000,000 is "12a05f200". In a 64 KiB file the first and last 64 KiB are
  // the same bytes, so a first byte of 1 counts twice, giving 65536 + 2 = "10002". Sixty-four KiB
  // of 0xFF gives 65536 − 8192 − 8192 = "c000" after the 64-bit sums wrap.
  void movieHash_data()
  {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("hash");
    QTest::newRow("64 KiB of zeros") << QByteArray() << qint64(65536) << QStringLiteral("10000");
    QTest::newRow("128 KiB of zeros") << QByteArray() << qint64(131072) << QStringLiteral("20000");
    QTest::newRow("64 KiB of 0xFF wraps") << QByteArray(65536, '\xFF') << qint64(65536) << QStringLiteral("c000");
    QTest::newRow("first byte 1") << QByteArray(1, '\x01') << qint64(65536) << QStringLiteral("10002");
    QTest::newRow("5 GB of zeros") << QByteArray() << qint64(5000000000) << QStringLiteral("12a05f200");
  }

  // The hash shows in field 2 of the "info" answer.
  void movieHash()
  {
    QFETCH(QByteArray, head);
    QFETCH(qint64, size);
    QFETCH(QString, hash);
    const QString path = m_fixture->path(QStringLiteral("hash.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(head);
    // Resizing fills everything past head with zero bytes, so head only sets the first bytes.
    QVERIFY(file.resize(size));
    file.close();
    const Answer answer = m_fixture->run(videoRequest(QStringLiteral("info"), path, m_token));
    // The record word must be "movieinfo" before its field 2 is read as the hash.
    QCOMPARE(answer.first().value(0), QStringLiteral("movieinfo"));
    QCOMPARE(answer.first().value(2), hash);
  }

  void getBest_data()
  {
    QTest::addColumn<QString>("langs");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("order");      // file ids in answer order
    QTest::addColumn<QStringList>("savedFiles"); // "name=id" for every file written
    const QString base = QStringLiteral("Heat.1995.1080p.BluRay.x264");
    // "--langpriority" saves only the best subtitle of the first language that has any; 602 comes
    // before 601 in every English ordering.
    QTest::newRow("best of first language")
      << QStringLiteral("eng,ger") << QStringList{QStringLiteral("--langpriority"), QStringLiteral("-o")}
      << QStringList{QStringLiteral("602"), QStringLiteral("601"), QStringLiteral("603"), QStringLiteral("605")}
      << QStringList{base + QStringLiteral(".srt=602")};
    // "-h 2" drops 602, the subtitle marked as hearing impaired, and "-h 1" keeps only it.
    QTest::newRow("no hearing impaired")
      << QStringLiteral("eng,ger")
      << QStringList{QStringLiteral("--langpriority"), QStringLiteral("-h"), QStringLiteral("2"), QStringLiteral("-o")}
      << QStringList{QStringLiteral("601"), QStringLiteral("603"), QStringLiteral("605")}
      << QStringList{base + QStringLiteral(".srt=601")};
    QTest::newRow("only hearing impaired")
      << QStringLiteral("eng,ger") << QStringList{QStringLiteral("-h"), QStringLiteral("1")}
      << QStringList{QStringLiteral("602")} << QStringList{base + QStringLiteral(".srt=602")};
    // "--langcode" saves the best subtitle of each language under a ".de" or ".en" suffix.
    QTest::newRow("each language with its code")
      << QStringLiteral("ger,eng") << QStringList{QStringLiteral("--langcode"), QStringLiteral("-o")}
      << QStringList{QStringLiteral("603"), QStringLiteral("605"), QStringLiteral("602"), QStringLiteral("601")}
      << QStringList{base + QStringLiteral(".de.srt=603"), base + QStringLiteral(".en.srt=602")};
    // Without a language code both languages would get the same file name, and only the first
    // language's subtitle, 603, is written.
    QTest::newRow("each language without code keeps the first")
      << QStringLiteral("ger,eng") << QStringList{QStringLiteral("-o")}
      << QStringList{QStringLiteral("603"), QStringLiteral("605"), QStringLiteral("602"), QStringLiteral("601")}
      << QStringList{base + QStringLiteral(".srt=603")};
    // 604 has no hash but belongs to the same title, so it is found through the title.
    QTest::newRow("other release of the title")
      << QStringLiteral("fre") << QStringList{QStringLiteral("--langpriority")} << QStringList{QStringLiteral("604")}
      << QStringList{base + QStringLiteral(".srt=604")};
    QTest::newRow("every language, hash matches first")
      << QString() << QStringList{QStringLiteral("--langpriority")}
      << QStringList{QStringLiteral("602"), QStringLiteral("601"), QStringLiteral("603"), QStringLiteral("605"),
                     QStringLiteral("604")}
      << QStringList{base + QStringLiteral(".srt=602")};
  }

  void getBest()
  {
    QFETCH(QString, langs);
    QFETCH(QStringList, options);
    QFETCH(QStringList, order);
    QFETCH(QStringList, savedFiles);
    const QString video = freshVideo();
    const QString folder = QFileInfo(video).absolutePath();
    // The row's options are appended after the standard request.
    const Answer answer = m_fixture->run(videoRequest(QStringLiteral("getbest"), video, m_token, langs) + options);
    QCOMPARE(answer.exitCode, 0);
    const QList<QStringList> records = answer.records();
    QStringList ids;
    QStringList saved;
    // Starts one above the catalogue's anonymousQuota of 500. Each saved record's field 14 must be
    // lower than the previous one.
    int quota = 501;
    for (const QStringList &r : records) {
      QCOMPARE(r.size(), 15);
      QCOMPARE(r.at(0), QStringLiteral("subtitle"));
      QCOMPARE(r.at(1), video);
      // Only the first record is marked best with "1".
      QCOMPARE(r.at(2), ids.isEmpty() ? QStringLiteral("1") : QStringLiteral("0"));
      QCOMPARE(r.at(7), QStringLiteral("0113277"));
      ids << r.at(3);
      // A record without a saved path (empty field 13) is only listed and must also have an empty
      // field 14.
      if (r.at(13).isEmpty()) {
        QCOMPARE(r.at(14), QString());
        continue;
      }
      QCOMPARE(QFileInfo(r.at(13)).absolutePath(), folder);
      QCOMPARE(readFile(r.at(13)), textOf(r.at(3)).toUtf8());
      QVERIFY2(r.at(14).toInt() < quota, "the quota counts down with every download");
      quota = r.at(14).toInt();
      saved << QFileInfo(r.at(13)).fileName() + QLatin1Char('=') + r.at(3);
    }
    QCOMPARE(ids, order);
    QCOMPARE(saved, savedFiles);
    // The extra entry is the video itself.
    QCOMPARE(filesIn(folder).size(), savedFiles.size() + 1);
  }

  // Without "-o", an existing file with the target name is left alone. Both English subtitles come
  // back with empty fields 13 and 14, and the file still reads "mine".
  void getBestKeepsExistingFileWithoutOverwrite()
  {
    const QString video = freshVideo();
    const QString target = QFileInfo(video).absolutePath() + QStringLiteral("/Heat.1995.1080p.BluRay.x264.srt");
    m_fixture->writeFile(target, "mine");
    const Answer answer = m_fixture->run(videoRequest(QStringLiteral("getbest"), video, m_token, QStringLiteral("eng"))
                                         << QStringLiteral("--langpriority"));
    QCOMPARE(answer.records().size(), 2);
    for (const QStringList &r : answer.records())
      QCOMPARE(r.mid(13), (QStringList{QString(), QString()}));
    QCOMPARE(readFile(target), QByteArray("mine"));
  }

  void listForVideo_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("langs");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("by hash") << kVideoName << QStringLiteral("eng")
                             << QStringList{QStringLiteral("602"), QStringLiteral("601")};
    // The episode video has no catalogue hash, so 701 can only be found through the parsed file
    // name.
    QTest::newRow("by file name") << QStringLiteral("Northwind.Station.S01E02.720p.HDTV.mkv") << QString()
                                  << QStringList{QStringLiteral("701")};
    QTest::newRow("unknown video") << QStringLiteral("Summer.Holiday.Footage.mp4") << QString() << QStringList();
  }

  void listForVideo()
  {
    QFETCH(QString, name);
    QFETCH(QString, langs);
    QFETCH(QStringList, order);
    const QString video = freshVideo(name);
    const Answer answer = m_fixture->run(videoRequest(QStringLiteral("list"), video, m_token, langs));
    if (order.isEmpty()) {
      QCOMPARE(answer.error(), QStringLiteral("nothing found"));
      // The "nothing found" answer carries error row 0, unlike the bad-input answers below.
      QCOMPARE(errorRow(answer.error()), 0);
      return;
    }
    QStringList ids;
    for (const QStringList &r : answer.records()) {
      QCOMPARE(r.size(), 15);
      // "list" never saves, so fields 12 to 14 stay empty and the folder holds only the video.
      QCOMPARE(r.mid(12), (QStringList{QString(), QString(), QString()}));
      ids << r.at(3);
    }
    QCOMPARE(ids, order);
    QCOMPARE(filesIn(QFileInfo(video).absolutePath()), QStringList{name});
  }

  void listForImdb_data()
  {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("langs");
    QTest::addColumn<QStringList>("order");
    // Both the unpadded and the eight-digit forms must find title "0113277". Field 1 echoes the id
    // as given, while field 7 holds the seven-digit form.
    QTest::newRow("unpadded") << QStringLiteral("113277") << QStringLiteral("ger")
                              << QStringList{QStringLiteral("605"), QStringLiteral("603")};
    QTest::newRow("eight digits") << QStringLiteral("00113277") << QStringLiteral("fre")
                                  << QStringList{QStringLiteral("604")};
    QTest::newRow("no id") << QStringLiteral("0000000") << QString() << QStringList();
  }

  void listForImdb()
  {
    QFETCH(QString, id);
    QFETCH(QString, langs);
    QFETCH(QStringList, order);
    const Answer answer = m_fixture->run({QStringLiteral("list"), QStringLiteral("-i"), id, QStringLiteral("-d"), D,
                                          QStringLiteral("-t"), m_token, check(id), QStringLiteral("-l"), langs,
                                          QStringLiteral("-s")});
    if (order.isEmpty()) {
      // Only containment is checked here, so extra text around "nothing found" is allowed.
      QVERIFY(answer.error().contains(QLatin1String("nothing found")));
      return;
    }
    QStringList ids;
    for (const QStringList &r : answer.records()) {
      QCOMPARE(r.size(), 15);
      QCOMPARE(r.at(1), id);
      QCOMPARE(r.at(7), QStringLiteral("0113277"));
      ids << r.at(3);
    }
    QCOMPARE(ids, order);
  }

  void badVideo_data()
  {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("row");
    // Each of the three words meets three bad inputs. A missing file gives row 21. A folder at the
    // video path, or a file of 65535 bytes (one byte short of 64 KiB), gives row 20.
    for (const char *word : {"getbest", "list", "info"}) {
      QTest::addRow("%s missing", word) << QString::fromLatin1(word) << QStringLiteral("missing") << 21;
      QTest::addRow("%s folder", word) << QString::fromLatin1(word) << QStringLiteral("folder") << 20;
      QTest::addRow("%s short", word) << QString::fromLatin1(word) << QStringLiteral("short") << 20;
    }
  }

  void badVideo()
  {
    QFETCH(QString, word);
    QFETCH(QString, kind);
    QFETCH(int, row);
    const QString folder = m_fixture->path(QStringLiteral("bad%1").arg(++m_row));
    QVERIFY(QDir().mkpath(folder));
    QString video = folder + QStringLiteral("/Heat.1995.mkv");
    if (kind == QLatin1String("folder"))
      QVERIFY(QDir().mkpath(video));
    if (kind == QLatin1String("short"))
      m_fixture->writeFile(video, QByteArray(65535, 'x'));
    QStringList args = videoRequest(word, video, m_token, QString());
    if (word == QLatin1String("getbest"))
      args << QStringLiteral("-o");
    const Answer answer = m_fixture->run(args);
    QCOMPARE(answer.records().size(), 1);
    QCOMPARE(errorRow(answer.error()), row);
    QVERIFY(answer.exitCode != 0);
    // Nothing is written in any case. Only the short file itself stays, and a folder at that path
    // is not listed as a file.
    QCOMPARE(filesIn(folder), kind == QLatin1String("short") ? QStringList{QStringLiteral("Heat.1995.mkv")} : QStringList());
  }

  void getWritesTheFile()
  {
    const QString target = m_fixture->path(QStringLiteral("get/Heat.1995.de.srt"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    const Answer answer = m_fixture->run(getRequest(QStringLiteral("603"), target, m_token));
    QCOMPARE(answer.records().size(), 1);
    const QStringList r = answer.first();
    // The first five fields must be "savedsrt", the id, "key", "0" and the target path, and field
    // 5 must be a positive number.
    QCOMPARE(r.mid(0, 5), (QStringList{QStringLiteral("savedsrt"), QStringLiteral("603"), QStringLiteral("key"),
                                       QStringLiteral("0"), target}));
    QVERIFY(r.at(5).toInt() > 0);
    QCOMPARE(readFile(target), textOf(QStringLiteral("603")).toUtf8());

    // Without "-o" an existing file stays; with it, it is replaced.
    m_fixture->writeFile(target, "mine");
    QCOMPARE(m_fixture->run(getRequest(QStringLiteral("601"), target, m_token)).error(),
             QStringLiteral("File already exists"));
    QCOMPARE(readFile(target), QByteArray("mine"));
    QCOMPARE(m_fixture->run(getRequest(QStringLiteral("601"), target, m_token) << QStringLiteral("-o")).first().value(4),
             target);
    QCOMPARE(readFile(target), textOf(QStringLiteral("601")).toUtf8());
    // Only the target remains, so replacing it left no other file behind.
    QCOMPARE(filesIn(QFileInfo(target).absolutePath()), QStringList{QFileInfo(target).fileName()});
  }

  void getRefusesBadSavePath_data()
  {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("row");
    // An absolute target is used as given. Every other target is placed inside the row's folder,
    // where a folder named "taken.srt" already exists. The unknown id 999 gives row 13 and each
    // bad path gives row 15.
    QTest::newRow("folder missing") << QStringLiteral("nowhere/x.srt") << QStringLiteral("601") << 15;
    QTest::newRow("a folder of that name") << QStringLiteral("taken.srt") << QStringLiteral("601") << 15;
    QTest::newRow("folder not writable") << QStringLiteral("/proc/quoros-test.srt") << QStringLiteral("601") << 15;
    QTest::newRow("unknown subtitle") << QStringLiteral("x.srt") << QStringLiteral("999") << 13;
  }

  void getRefusesBadSavePath()
  {
    QFETCH(QString, target);
    QFETCH(QString, id);
    QFETCH(int, row);
    const QString folder = m_fixture->path(QStringLiteral("refuse%1").arg(++m_row));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/taken.srt")));
    const QString path = target.startsWith(QLatin1Char('/')) ? target : folder + QLatin1Char('/') + target;
    // "-o" is given, so an existing entry at the path would be replaced rather than refused; the
    // "taken.srt" row is refused only because that entry is a folder.
    const Answer answer = m_fixture->run(getRequest(id, path, m_token) << QStringLiteral("-o"));
    QCOMPARE(errorRow(answer.error()), row);
    // No file may appear at the path, and the folder must still hold only "taken.srt".
    QVERIFY(!QFileInfo(path).isFile());
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("taken.srt")});
  }

  // Requests run as parallel processes share the account's quota.
  void quotaCountsDownAcrossProcesses()
  {
    const QString folder = m_fixture->path(QStringLiteral("quota"));
    QVERIFY(QDir().mkpath(folder));
    // A session token for "cap", which the odd-numbered processes use.
    const QString token = m_fixture->login(QStringLiteral("cap"), QStringLiteral("pw"));
    std::vector<std::unique_ptr<QProcess>> processes;
    // Six processes each fetch 601 into a file of their own. Even ones log in with user and
    // password, odd ones pass the token. getRequest is given an empty token, which is then filled
    // in or replaced.
    for (int i = 0; i < 6; ++i) {
      auto process = std::make_unique<QProcess>();
      process->setProcessEnvironment(m_fixture->env());
      QStringList args = getRequest(QStringLiteral("601"), folder + QStringLiteral("/%1.srt").arg(i), QString());
      if (i % 2 == 0)
        args << QStringLiteral("-ucap") << QStringLiteral("-p") + md5Upper("pw");
      else
        args[args.indexOf(QStringLiteral("-t")) + 1] = token;
      process->start(helper(), args);
      processes.push_back(std::move(process));
    }
    QStringList quotas;
    int refused = 0;
    for (auto &process : processes) {
      // Waiting starts only after all six have been launched, so they run at the same time.
      QVERIFY(process->waitForFinished(30000));
      const QString out = QString::fromUtf8(process->readAllStandardOutput());
      if (out.startsWith(QLatin1String("savedsrt")))
        quotas << out.trimmed().split(D).value(5);
      else if (out.trimmed() == QLatin1String("error{|}Download limit reached for today"))
        ++refused;
    }
    quotas.sort();
    // Three downloads succeed, in any order, leaving 2, 1 and 0 downloads; the other three are
    // refused by the account's limit of 3.
    QCOMPARE(quotas, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(refused, 3);
    QCOMPARE(filesIn(folder).size(), 3);
    const QStringList login = m_fixture->run({QStringLiteral("login"), QStringLiteral("-d"), D, check(QStringLiteral("cap")),
                                              QStringLiteral("-s"), QStringLiteral("-u"), QStringLiteral("cap"),
                                              QStringLiteral("-p"), md5Upper("pw")})
                                .first();
    QCOMPARE(login.value(2), QStringLiteral("0"));
    QCOMPARE(login.value(8), QStringLiteral("10")); // 7 from the catalogue and 3 now
  }
};

QUOR_TEST_MAIN(TestQuorosDownload)
#include "tst_quoros_download.moc"
