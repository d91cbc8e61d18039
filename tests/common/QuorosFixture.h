// A small service catalogue for the stand-in quoros in a temporary folder, the
// environment that points the stand-in at it, and a clean session state for
// each test. The stand-in records every argument vector it receives.
#pragma once

#include "common/TestWait.h"
#include "state/Globals.h"
#include "state/records/structVcUserInfo.h"
#include "helpers/DebugLog.h"
#include "helpers/VcAccount.h"
#include "helpers/VcSession.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

class QuorosFixture
{
public:
  QuorosFixture()
  {
    const QJsonObject alice{{"user", "alice"}, {"passwordMd5", VcAccount::PasswordDigest("open sesame")}, {"userId", "1042"},
                            {"nickname", "Alice"}, {"rank", "trusted"}, {"languages", "eng,ger"},
                            {"webLanguage", "en"}, {"uploads", 3}, {"downloads", 7}, {"quota", 200}};
    const QJsonObject matrix{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"},
                             {"released", "07 Apr 1999"}, {"plot", "A hacker learns the truth."},
                             {"poster", "http://img.test/matrix_V1_SX300.jpg"}, {"rating", "8.7"}};
    const QJsonObject series{{"imdb", "0944947"}, {"kind", "series"}, {"title", "Game of Thrones"},
                             {"year", "2011-2019"}, {"poster", "http://img.test/got_V1_SX300.jpg"},
                             {"posterSquared", "https://img.test/got_square.jpg"}};
    const QJsonObject episode{{"imdb", "1480055"}, {"kind", "episode"}, {"series", "0944947"}, {"season", 1},
                              {"episode", 1}, {"episodeTitle", "Winter Is Coming"}};
    const QJsonObject catalogue{{"anonymousQuota", 20},
                                {"accounts", QJsonArray{alice}},
                                {"titles", QJsonArray{matrix, series, episode}}};
    QFile file(dir.filePath("catalogue.json"));
    if (file.open(QIODevice::WriteOnly))
      file.write(QJsonDocument(catalogue).toJson());
    qputenv("QUOROS_CATALOGUE", file.fileName().toUtf8());
    qputenv("QUOROS_RECORD", recordPath().toUtf8());
    ResetSession();
  }

  ~QuorosFixture()
  {
    qunsetenv("QUOROS_RECORD");
    qunsetenv("QUOROS_CATALOGUE");
  }

  QString recordPath() const { return dir.filePath("argv.jsonl"); }

  // The argument vectors the stand-in received, in order.
  QList<QStringList> Requests() const
  {
    QList<QStringList> all;
    QFile file(recordPath());
    if (!file.open(QIODevice::ReadOnly))
      return all;
    for (const QByteArray &line : file.readAll().split('\n')) {
      if (line.isEmpty())
        continue;
      QStringList args;
      for (const QJsonValue &v : QJsonDocument::fromJson(line).object().value("argv").toArray())
        args << v.toString();
      all << args;
    }
    return all;
  }

  // Those of the request word among the argument vectors.
  static QList<QStringList> RequestsOf(const QString &word, const QList<QStringList> &all)
  {
    QList<QStringList> found;
    for (const QStringList &args : all) {
      if (args.value(0) == word)
        found << args;
    }
    return found;
  }

  // Not signed on, no account, no debug log.
  static void ResetSession()
  {
    Globals::sGlbDelimiter = QStringLiteral("{|}");
    Globals::sGlbVcToken.clear();
    Globals::sGlbVcUsername.clear();
    Globals::sGlbVcPassword.clear();
    Globals::sGlbLoginError.clear();
    Globals::sGlbSignonStatus.clear();
    Globals::bGlbHostOverride = false;
    Globals::iGlbDownlQuota = 0;
    Globals::bGlbVcConnected = false;
    Globals::oGlbVcUserInfo = std::make_shared<structVcUserInfo>();
    Globals::oGlbVcUserInfo->UserNickName = QStringLiteral("N/A");
    VcSession::instance().Reset();
    VcSession::instance().fnNow = [] { return QDateTime::currentDateTime(); };
    DebugLog::SetOn(false);
    DebugLog::Clear();
  }

  // Signs on with the account in Globals; true once the answer is applied.
  static bool SignOn()
  {
    VcSession::instance().ShellLaunchLogin(true);
    return QTest::qWaitFor([] { return bool(Globals::bGlbVcConnected); }, TestSupport::kWaitMs);
  }

  QTemporaryDir dir;
};

// Sets an environment variable for the helpers started while it lives.
class ScopedEnv
{
public:
  ScopedEnv(const char *name, const QByteArray &value) : sName(name), bHad(qEnvironmentVariableIsSet(name)), sOld(qgetenv(name))
  {
    qputenv(name, value);
  }
  ~ScopedEnv()
  {
    if (bHad)
      qputenv(sName, sOld);
    else
      qunsetenv(sName);
  }

private:
  const char *sName;
  bool bHad;
  QByteArray sOld;
};
