// Runs the built quoros helper (or another stand-in helper) as a child
// process for the tests: builds argument vectors with their check values,
// holds a private catalogue and state file, makes sparse test videos, and
// splits answers into records.
#pragma once
#include "shared/BuiltInDefaults.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace QuorosHarness {

inline QString helper(const QString &name = QStringLiteral("quoros"))
{
  return qEnvironmentVariable("QUORLIGHT_HELPERS") + QLatin1Char('/') + name;
}

inline QString check(const QString &mainArgument,
                     const QString &fixedText = QString::fromUtf8(BuiltInDefaults::kQuorosCheckText))
{
  return QString::fromLatin1(
    QCryptographicHash::hash((fixedText + mainArgument).toUtf8(), QCryptographicHash::Md5).toHex());
}

inline QString md5Upper(const QByteArray &text)
{
  return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper());
}

inline const QString D = QStringLiteral("{|}");

struct Answer
{
  QByteArray out;
  QByteArray err;
  int exitCode = -1;
  bool crashed = false;  // ended by a signal

  QList<QStringList> records() const
  {
    QList<QStringList> list;
    for (const QString &line : QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
      list << line.split(D);
    return list;
  }
  QStringList first() const { return records().value(0); }
  // The text of the single error record, or a null string.
  QString error() const
  {
    const QList<QStringList> r = records();
    return r.size() == 1 && r.first().value(0) == QLatin1String("error") ? r.first().value(1) : QString();
  }
};

inline Answer runHelper(const QString &program, const QStringList &args, const QProcessEnvironment &env,
                        int timeoutMs = 30000, const QString &workingDirectory = QString())
{
  QProcess process;
  process.setProcessEnvironment(env);
  process.setWorkingDirectory(workingDirectory);
  process.start(program, args);
  Answer answer;
  if (!process.waitForFinished(timeoutMs))
    return answer;
  answer.out = process.readAllStandardOutput();
  answer.err = process.readAllStandardError();
  answer.exitCode = process.exitCode();
  answer.crashed = process.exitStatus() == QProcess::CrashExit;
  return answer;
}

inline Answer run(const QStringList &args, const QProcessEnvironment &env, int timeoutMs = 30000)
{
  return runHelper(helper(), args, env, timeoutMs);
}

// The row of the application's error table that an error text falls into:
// the first row whose test text it contains, ignoring case; 0 for none. The
// stand-in's texts must land on the row meant for them, never on an earlier
// one by accident.
inline int errorRow(const QString &text)
{
  static const char *const rows[] = {
    "seems to be down", "connection is shut down", "bad status code - 503", "no such host", "reset by peer", "EOF",
    "Unknown Error while communicating with Vc.", "Couldn't retrieve info.", "bad status code",
    "Invalid respone code:", "timeout", "operation timed out", "Couldn't retrieve subtitle info",
    "401 Unauthorized", "Error Code 5", "Unable to locate helper executable:",
    "Invalid Format? Unable to parse Subtitle File:", "This doesn't seem to be a valid .srt",
    "Unable to probe info from Video File.", "Unable to get info from file:", "Unable to locate video file",
    "Unable to locate subtitle file", "UploadError:"};
  for (int i = 0; i < int(std::size(rows)); ++i) {
    if (text.contains(QLatin1String(rows[i]), Qt::CaseInsensitive))
      return i + 1;
  }
  return 0;
}

// The movie hash, computed here on its own to fill test catalogues.
inline QString movieHash(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QString();
  const qint64 size = file.size();
  quint64 hash = quint64(size);
  const QByteArray head = file.read(65536);
  file.seek(size - 65536);
  const QByteArray tail = file.read(65536);
  for (const QByteArray &chunk : {head, tail}) {
    for (qsizetype i = 0; i + 8 <= chunk.size(); i += 8)
      hash += qFromLittleEndian<quint64>(chunk.constData() + i);
  }
  return QString::number(hash, 16);
}

// The file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString srt(const QStringList &lines)
{
  QString text;
  for (int i = 0; i < lines.size(); ++i)
    text += QStringLiteral("%1\n00:00:%2,000 --> 00:00:%3,500\n%4\n\n")
              .arg(i + 1)
              .arg(2 * i + 1, 2, 10, QLatin1Char('0'))
              .arg(2 * i + 2, 2, 10, QLatin1Char('0'))
              .arg(lines.at(i));
  return text;
}

// A private folder with a catalogue, a state file and the environment that
// points the helper at them.
class Fixture
{
public:
  Fixture() { QVERIFY(m_dir.isValid()); }

  QString path(const QString &name) const { return m_dir.filePath(name); }
  QString cataloguePath() const { return path(QStringLiteral("catalogue/catalogue.json")); }

  void writeCatalogue(const QJsonObject &catalogue)
  {
    QDir().mkpath(path(QStringLiteral("catalogue")));
    writeFile(cataloguePath(), QJsonDocument(catalogue).toJson());
  }

  void writeFile(const QString &file, const QByteArray &bytes) const
  {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // A sparse video: 64 KiB of its file name at both ends, a hole between,
  // so videos of one name have one hash in whatever folder.
  QString makeVideo(const QString &name, qint64 size = 12000000) const
  {
    const QString file = path(name);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
      return QString();
    const QByteArray pattern = QFileInfo(file).fileName().toUtf8() + '\n';
    QByteArray chunk = pattern.repeated(65536 / pattern.size() + 1).left(65536);
    f.write(chunk);
    f.resize(size - 65536);
    f.seek(size - 65536);
    f.write(chunk);
    return file;
  }

  QProcessEnvironment env() const
  {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("QUOROS_CATALOGUE"), cataloguePath());
    e.insert(QStringLiteral("QUOROS_STATE"), path(QStringLiteral("state.json")));
    for (const QString &name : e.keys()) {
      if (name.startsWith(QLatin1String("QUOROS_ERROR_")) || name.startsWith(QLatin1String("QUOROS_HOLD_"))
          || name == QLatin1String("QUOROS_DELAY_MS")
          || name == QLatin1String("QUOROS_EMPTY") || name == QLatin1String("QUOROS_BAD_FIELDS")
          || name.startsWith(QLatin1String("QUORSYNC_")))
        e.remove(name);
    }
    return e;
  }

  Answer run(const QStringList &args) const { return QuorosHarness::run(args, env()); }

  // Makes the first test video, writes the catalogue made for its hash and
  // signs on anonymously. Returns the video's path.
  QString start(const QString &videoName, QJsonObject (*catalogueFor)(const QString &hash))
  {
    const QString video = makeVideo(videoName);
    writeCatalogue(catalogueFor(movieHash(video)));
    m_token = login();
    return video;
  }
  QString token() const { return m_token; }

  // Signs on and returns the token ("" signs on anonymously).
  QString login(const QString &user = QString(), const QString &password = QString()) const
  {
    QStringList args{QStringLiteral("login"), QStringLiteral("-d"), D, check(user), QStringLiteral("-s")};
    if (!user.isEmpty())
      args << QStringLiteral("-u") << user << QStringLiteral("-p") << md5Upper(password.toUtf8());
    return run(args).first().value(1);
  }

private:
  QTemporaryDir m_dir;
  QString m_token;
};

inline QJsonObject account(const QString &user, const QString &password, int quota = 200)
{
  return {{QStringLiteral("user"), user},         {QStringLiteral("passwordMd5"), md5Upper(password.toUtf8())},
          {QStringLiteral("userId"), QStringLiteral("42")}, {QStringLiteral("nickname"), user + QStringLiteral(" N.")},
          {QStringLiteral("rank"), QStringLiteral("trusted")}, {QStringLiteral("uploads"), 3},
          {QStringLiteral("downloads"), 7},       {QStringLiteral("languages"), QStringLiteral("eng,ger")},
          {QStringLiteral("webLanguage"), QStringLiteral("en")}, {QStringLiteral("quota"), quota}};
}

inline QJsonObject subtitle(const QString &id, const QString &imdb, const QString &language,
                            const QStringList &hashes, const QString &text, qint64 downloads = 10,
                            bool hearingImpaired = false)
{
  return {{QStringLiteral("id"), id},
          {QStringLiteral("imdb"), imdb},
          {QStringLiteral("language"), language},
          {QStringLiteral("release"), QStringLiteral("Release.") + id},
          {QStringLiteral("hearingImpaired"), hearingImpaired},
          {QStringLiteral("downloads"), downloads},
          {QStringLiteral("rank"), QStringLiteral("trusted")},
          {QStringLiteral("hashes"), QJsonArray::fromStringList(hashes)},
          {QStringLiteral("srt"), text}};
}

// Argument vectors of the requests, as the application builds them.
inline QStringList videoRequest(const QString &word, const QString &video, const QString &token,
                                const QString &langs = QString())
{
  QStringList args{word, video, QStringLiteral("-g"), video, QStringLiteral("-d"), D, QStringLiteral("-t"),
                   token, check(video)};
  if (word == QLatin1String("getbest") || word == QLatin1String("list"))
    args << QStringLiteral("-l") << langs;
  return args << QStringLiteral("-s");
}

inline QStringList getRequest(const QString &fileId, const QString &savePath, const QString &token)
{
  return {QStringLiteral("get"), fileId, savePath, QStringLiteral("-g"), QStringLiteral("key"),
          QStringLiteral("-d"), D, QStringLiteral("-t"), token, check(fileId), QStringLiteral("-s")};
}

inline QStringList metaRequest(const QString &id7, const QString &token)
{
  return {QStringLiteral("meta"), QStringLiteral("-i"), id7, QStringLiteral("-g"), id7, QStringLiteral("-d"), D,
          QStringLiteral("-t"), token, check(id7), QStringLiteral("-s")};
}

} // namespace QuorosHarness
