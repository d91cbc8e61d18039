// The stand-in service helper's upload requests: "chksubhash", "tryupload"
// and "upload", and how an upload is known to the service from then on.
#include "QuorosHarness.h"
#include "common/TestMain.h"

using namespace QuorosHarness;

namespace {

// Subtitle text that the catalogue stores as subtitle 801. Any test that writes these bytes gets a
// match on the service: the "on the service" row of checkHash and the knownSubtitle row of
// tryUpload.
const QString kKnownText = srt({QStringLiteral("We have been here before, and we know it.")});

// Builds the catalogue around the hash of the main video. It holds one account, one title, one
// video record carrying that hash, and subtitle 801 in English, linked to the hash and holding
// kKnownText. The fps, duration, width and height given here come back from tryUpload as fields 7,
// 8, 11 and 12 for the known video.
QJsonObject uploadCatalogue(const QString &heatHash)
{
  // The account's name and password are the ones goodAccount sends, with the password as
  // md5Upper("pw").
  return {{QStringLiteral("site"), QStringLiteral("https://subs.test")},
          {QStringLiteral("accounts"), QJsonArray{account(QStringLiteral("up"), QStringLiteral("pw"))}},
          {QStringLiteral("titles"),
           QJsonArray{QJsonObject{{QStringLiteral("imdb"), QStringLiteral("0113277")},
                                  {QStringLiteral("kind"), QStringLiteral("movie")},
                                  {QStringLiteral("title"), QStringLiteral("Heat")}}}},
          {QStringLiteral("videos"),
           QJsonArray{QJsonObject{{QStringLiteral("hash"), heatHash}, {QStringLiteral("imdb"), QStringLiteral("0113277")},
                                  {QStringLiteral("fps"), QStringLiteral("23.976")},
                                  {QStringLiteral("durationMs"), 6000000}, {QStringLiteral("width"), 1920},
                                  {QStringLiteral("height"), 1080}}}},
          {QStringLiteral("subtitles"),
           QJsonArray{subtitle(QStringLiteral("801"), QStringLiteral("0113277"), QStringLiteral("eng"), {heatHash},
                               kKnownText)}}};
}

// Gives lowercase hex, because QByteArray::toHex writes lowercase. tryUpload compares field 14 of
// the answer against this form.
QString md5(const QByteArray &bytes)
{
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace

// All test functions share the one Fixture made in initTestCase, and Qt runs them in declaration
// order. So the upload made in uploadIsFoundAgain is still on the service when eightDigitIdIsTaken
// and uploadRefused run.
class TestQuorosUpload : public QObject
{
  Q_OBJECT

  Fixture *m_fixture = nullptr;
  // Sent with "-t" by tryupload and chksubhash. Upload requests carry account arguments instead.
  QString m_token;
  // m_heat is the video whose hash the catalogue knows. m_garden is made later and is in no
  // catalogue record.
  QString m_heat;
  QString m_garden;

  // Each call overwrites any earlier file of the same name. Rows of a data-driven test that reuse
  // a name therefore each see only their own bytes.
  QString subtitleFile(const QString &name, const QByteArray &bytes)
  {
    const QString path = m_fixture->path(QStringLiteral("upload/") + name);
    m_fixture->writeFile(path, bytes);
    return path;
  }

  // The account arguments go last so that uploadRefused can drop them entirely or replace only the
  // password.
  QStringList uploadRequest(const QString &video, const QString &sub, const QString &imdb, const QString &lang,
                            const QStringList &accountArgs) const
  {
    return QStringList{QStringLiteral("upload"), video, sub, QStringLiteral("-i"), imdb, QStringLiteral("-l"), lang,
                       QStringLiteral("-d"), D, check(sub), QStringLiteral("-c"), QStringLiteral("synced by hand"),
                       QStringLiteral("--hearingimp"), QStringLiteral("-s")}
           + accountArgs;
  }

  QStringList tryRequest(const QString &video, const QString &sub) const
  {
    return {QStringLiteral("tryupload"), video, sub, QStringLiteral("-d"), D, QStringLiteral("-t"), m_token,
            check(sub), QStringLiteral("-s")};
  }

  QStringList checkRequest(const QString &sub) const
  {
    return {QStringLiteral("chksubhash"), sub, QStringLiteral("-d"), D, QStringLiteral("-t"), m_token, check(sub),
            QStringLiteral("-s")};
  }

  // The password hash must stay the last element, because uploadRefused overwrites last() for its
  // wrong-password row.
  static QStringList goodAccount() { return {QStringLiteral("-u"), QStringLiteral("up"), QStringLiteral("-p"), md5Upper("pw")}; }

private slots:
  // start is handed uploadCatalogue and returns the path of the video that the catalogue
  // describes. makeVideo adds a second video that the catalogue never mentions.
  void initTestCase()
  {
    m_fixture = new Fixture;
    m_heat = m_fixture->start(QStringLiteral("upload/Heat.1995.mkv"), &uploadCatalogue);
    m_garden = m_fixture->makeVideo(QStringLiteral("upload/Garden.Party.mkv"));
    m_token = m_fixture->token();
  }

  void cleanupTestCase() { delete m_fixture; }

  // The request carries no language. The rows expect "eng" and id 801 for the catalogue's bytes,
  // and id "0" with "ger" for German text that matches nothing.
  void checkHash_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("language");
    QTest::newRow("on the service") << kKnownText.toUtf8() << QStringLiteral("801") << QStringLiteral("eng");
    QTest::newRow("new") << srt({QStringLiteral("Wir waren noch nie hier, und das ist auch gut so.")}).toUtf8()
                         << QStringLiteral("0") << QStringLiteral("ger");
  }

  void checkHash()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, id);
    QFETCH(QString, language);
    const QString sub = subtitleFile(QStringLiteral("lone subtitle.srt"), bytes);
    // The expected record is the command name, the subtitle path, the id, the language, and then
    // the path again.
    QCOMPARE(m_fixture->run(checkRequest(sub)).records(),
             (QList<QStringList>{{QStringLiteral("chksubhash"), sub, id, language, sub}}));
  }

  // Field 2 tells the three cases apart in these rows: "1" for a new subtitle of a known title,
  // "2" when the title is unknown, and "0" when the bytes are already on the service.
  void tryUpload_data()
  {
    QTest::addColumn<bool>("knownVideo");
    QTest::addColumn<bool>("knownSubtitle");
    QTest::addColumn<QString>("subtitleName");
    QTest::addColumn<QStringList>("fields"); // fields 2, 3, 7 to 12, 15 and 16
    const QString plain = QStringLiteral("try.srt");
    // Only the known video yields fps, duration and frame size. Fields 3 and 9 to 10 carry the
    // catalogue's id and other title data.
    QTest::newRow("new subtitle for a known title")
      << true << false << plain
      << QStringList{QStringLiteral("1"), QStringLiteral("0113277"), QStringLiteral("23.976"), QStringLiteral("6000000"),
                     QStringLiteral("143856"), QStringLiteral("1"), QStringLiteral("1920"), QStringLiteral("1080"),
                     QStringLiteral("eng"), QStringLiteral("0")};
    // With an unknown video, fps is empty and the size fields are zero. Field 16 stays "0" because
    // no stored subtitle matches.
    const QStringList unknownTitle{QStringLiteral("2"), QStringLiteral("0"), QString(), QStringLiteral("0"),
                                   QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("0"), QStringLiteral("eng"), QStringLiteral("0")};
    QTest::newRow("new subtitle, title unknown") << false << false << plain << unknownTitle;
    // The subtitle's name tells of a known title, but the video is unknown:
    // the user gives the id.
    QTest::newRow("unknown video, subtitle named after a known title")
      << false << false << QStringLiteral("Heat.1995.srt") << unknownTitle;
    // Even with the unknown video, the matching bytes give back the title id and, in field 16, the
    // stored subtitle's id 801.
    QTest::newRow("subtitle already on the service")
      << false << true << plain
      << QStringList{QStringLiteral("0"), QStringLiteral("0113277"), QString(), QStringLiteral("0"),
                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                     QStringLiteral("eng"), QStringLiteral("801")};
  }

  void tryUpload()
  {
    QFETCH(bool, knownVideo);
    QFETCH(bool, knownSubtitle);
    QFETCH(QString, subtitleName);
    QFETCH(QStringList, fields);
    // Every row writes to its own name, so the fixed "try.srt" is rewritten per row and never
    // keeps bytes from the previous row.
    const QByteArray bytes = knownSubtitle ? kKnownText.toUtf8()
                                           : srt({QStringLiteral("This one is new, and nobody has seen it yet.")}).toUtf8();
    const QString sub = subtitleFile(subtitleName, bytes);
    const QString video = knownVideo ? m_heat : m_garden;
    const Answer answer = m_fixture->run(tryRequest(video, sub));
    QCOMPARE(answer.records().size(), 1);
    const QStringList r = answer.first();
    // Field 0 is the command, field 5 the video's hash, field 6 a value the same for both videos,
    // field 13 the path and field 14 the content MD5. The row-dependent rest is checked below.
    QCOMPARE(r.size(), 17);
    QCOMPARE(r.at(0), QStringLiteral("tryupload"));
    QCOMPARE(r.at(5), movieHash(video));
    QCOMPARE(r.at(6), QStringLiteral("12000000"));
    QCOMPARE(r.at(13), sub);
    QCOMPARE(r.at(14), md5(bytes));
    // The pieces add up to 2 + 6 + 2 = 10 entries, matching the ten strings in each row's list.
    QCOMPARE(r.mid(2, 2) + r.mid(7, 6) + r.mid(15, 2), fields);
  }

  void uploadIsFoundAgain()
  {
    // QUOROS_SITE sets the site that the upload's reported address is built on. Because of this,
    // the upload below goes through the free run() with this environment rather than the
    // fixture's.
    QProcessEnvironment env = m_fixture->env();
    env.insert(QStringLiteral("QUOROS_SITE"), QStringLiteral("http://127.0.0.1:8080"));
    const QByteArray bytes = srt({QStringLiteral("Das ist neu. Ich habe es selbst geschrieben.")}).toUtf8();
    const QString sub = subtitleFile(QStringLiteral("Heat.1995.srt"), bytes);
    // Before uploading, the bytes are unknown, so the try reports a new subtitle for a known
    // title.
    QCOMPARE(m_fixture->run(tryRequest(m_heat, sub)).first().value(2), QStringLiteral("1"));

    // The upload record repeats the subtitle path twice and ends with the page address, whose last
    // part is the new id 9000001.
    const Answer upload = run(uploadRequest(m_heat, sub, QStringLiteral("0113277"), QStringLiteral("ger"), goodAccount()), env);
    QCOMPARE(upload.records(), (QList<QStringList>{{QStringLiteral("upload"), sub, sub,
                                                    QStringLiteral("http://127.0.0.1:8080/en/subtitles/9000001")}}));

    // The second try finds it on the service, by its bytes.
    const QStringList again = m_fixture->run(tryRequest(m_garden, sub)).first();
    QCOMPARE(again.value(2), QStringLiteral("0"));
    QCOMPARE(again.value(3), QStringLiteral("0113277"));
    QCOMPARE(again.value(16), QStringLiteral("9000001"));
    // chksubhash now reports the new id with the language given at upload, not one taken from the
    // text.
    QCOMPARE(m_fixture->run(checkRequest(sub)).first().mid(2, 2),
             (QStringList{QStringLiteral("9000001"), QStringLiteral("ger")}));
    const Answer second = m_fixture->run(uploadRequest(m_heat, sub, QStringLiteral("0113277"), QStringLiteral("ger"),
                                                       goodAccount()));
    // Uploading the same bytes a second time is refused, with the same error row that
    // uploadRefused uses for service-side refusals.
    QCOMPARE(errorRow(second.error()), 23);

    // It is listed for its video and can be downloaded.
    const Answer list = m_fixture->run(videoRequest(QStringLiteral("list"), m_heat, m_token, QStringLiteral("ger")));
    QCOMPARE(list.records().size(), 1);
    QCOMPARE(list.first().mid(3, 9),
             (QStringList{QStringLiteral("9000001"), movieHash(m_heat), QStringLiteral("ger"), QStringLiteral("de"),
                          QStringLiteral("0113277"), QStringLiteral("Heat.1995"), QStringLiteral("0"),
                          QStringLiteral("trusted"), QStringLiteral("1")}));
    // The download must return exactly the uploaded bytes.
    const QString target = m_fixture->path(QStringLiteral("downloaded.srt"));
    QCOMPARE(m_fixture->run(getRequest(QStringLiteral("9000001"), target, m_token)).first().value(0),
             QStringLiteral("savedsrt"));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);

    const QStringList login = m_fixture->run(QStringList{QStringLiteral("login"), QStringLiteral("-d"), D,
                                                         check(QStringLiteral("up")), QStringLiteral("-s")}
                                             + goodAccount())
                                .first();
    QCOMPARE(login.value(6), QStringLiteral("4")); // 3 from the catalogue and this one
  }

  // A newer title's id has 8 digits and is taken as it is.
  void eightDigitIdIsTaken()
  {
    const QString sub = subtitleFile(QStringLiteral("Newer.Title.srt"),
                                     srt({QStringLiteral("Eight digits for a newer title.")}).toUtf8());
    // The 6- and 9-digit ids in uploadRefused fail, while 8 digits here succeed. That shows the id
    // length alone does not decide the refusal.
    const Answer answer =
      m_fixture->run(uploadRequest(m_heat, sub, QStringLiteral("12345678"), QStringLiteral("eng"), goodAccount()));
    QCOMPARE(answer.first().value(0), QStringLiteral("upload"));
  }

  // A situation that starts with a digit is sent as the id itself; see uploadRequest's arguments
  // below. Rows expecting 23 are also checked for the "402" error prefix.
  void uploadRefused_data()
  {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("row");
    QTest::newRow("no account") << QStringLiteral("no account") << 23;
    QTest::newRow("wrong password") << QStringLiteral("wrong password") << 14;
    QTest::newRow("not a subtitle") << QStringLiteral("not srt") << 18;
    QTest::newRow("no IMDb id") << QStringLiteral("no id") << 23;
    QTest::newRow("IMDb id with letters") << QStringLiteral("12ab567") << 23;
    QTest::newRow("IMDb id of 6 digits") << QStringLiteral("113277") << 23;
    QTest::newRow("IMDb id of 9 digits") << QStringLiteral("000113277") << 23;
    QTest::newRow("unknown language") << QStringLiteral("language") << 23;
    QTest::newRow("video missing") << QStringLiteral("no video") << 21;
    QTest::newRow("subtitle missing") << QStringLiteral("no subtitle") << 22;
  }

  void uploadRefused()
  {
    QFETCH(QString, situation);
    QFETCH(int, row);
    // Only the "not srt" row writes bytes with no cues. Every other row writes a valid subtitle,
    // so only the named condition differs.
    const QString sub = subtitleFile(QStringLiteral("refused.srt"),
                                     situation == QLatin1String("not srt") ? QByteArray("just some words, no cues")
                                                                      : srt({QStringLiteral("Fresh words.")}).toUtf8());
    QStringList accountArgs = goodAccount();
    if (situation == QLatin1String("no account"))
      accountArgs.clear();
    if (situation == QLatin1String("wrong password"))
      accountArgs.last() = md5Upper("PW");
    // "no id" sends seven zeros, a digit-led situation is sent verbatim, and all other rows use
    // the catalogue's id. The "gone" suffix points at files that were never written.
    const Answer answer = m_fixture->run(uploadRequest(
      situation == QLatin1String("no video") ? m_heat + QStringLiteral(".gone") : m_heat,
      situation == QLatin1String("no subtitle") ? sub + QStringLiteral(".gone") : sub,
      situation == QLatin1String("no id")              ? QStringLiteral("0000000")
      : situation.at(0).isDigit() ? situation
                                  : QStringLiteral("0113277"),
      situation == QLatin1String("language") ? QStringLiteral("xyz") : QStringLiteral("eng"), accountArgs));
    // A refusal still comes back as exactly one record, and its error text is read from the
    // answer.
    QCOMPARE(answer.records().size(), 1);
    QCOMPARE(errorRow(answer.error()), row);
    if (row == 23)
      QVERIFY(answer.error().startsWith(QLatin1String("UploadError: 402 ")));
    // After any refusal, the subtitle's bytes are still unknown to the service, so nothing was
    // stored.
    QCOMPARE(m_fixture->run(checkRequest(sub)).first().value(2), QStringLiteral("0"));
  }
};

QUOR_TEST_MAIN(TestQuorosUpload)
#include "tst_quoros_upload.moc"
