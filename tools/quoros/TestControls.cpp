/*
 * Reads the test controls from the environment: a delay, a forced error text and a hold file per
 * request word, plus a JSON line appended per request. Settings are looked up by the first
 * space-separated part of the word, so a word such as "list -i" uses the settings of "list". main
 * calls record, then the delay, then the hold, all before the request is parsed.
 */
#include "TestControls.h"

#include "FileLock.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

namespace TestControls {

int delayFor(const QString &word)
{
  const QString setting = qEnvironmentVariable("QUOROS_DELAY_MS").trimmed();
  if (setting.isEmpty())
    return 0;
  bool plain = false;
  // A setting that is a whole number applies to every word: "500" gives 500, and a negative number
  // gives 0.
  const int all = setting.toInt(&plain);
  if (plain)
    return qMax(0, all);
  const QString baseWord = word.section(QLatin1Char(' '), 0, 0);
  // Otherwise the setting is a comma list of word=ms pairs. The first pair whose name matches
  // wins, and a value that is not a number gives 0 through toInt.
  for (const QString &entry : setting.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString name = entry.section(QLatin1Char('='), 0, 0).trimmed();
    if (name == baseWord)
      return qMax(0, entry.section(QLatin1Char('='), 1).trimmed().toInt());
  }
  return 0;
}

namespace {

// The value of QUOROS_<kind>_<WORD> for the request word, or a null string.
QString perWordSetting(const char *kind, const QString &word)
{
  const QString baseWord = word.section(QLatin1Char(' '), 0, 0).toUpper();
  // The variable name uses the upper-cased first word, so "getbest" reads QUOROS_ERROR_GETBEST.
  const QByteArray name = "QUOROS_" + QByteArray(kind) + '_' + baseWord.toUtf8();
  // Checking isSet first makes an unset variable give a null string, which main tells apart with
  // isNull.
  if (!qEnvironmentVariableIsSet(name.constData()))
    return QString();
  return qEnvironmentVariable(name.constData());
}

} // namespace

QString forcedErrorFor(const QString &word)
{
  return perWordSetting("ERROR", word);
}

void holdFor(const QString &word)
{
  const QString file = perWordSetting("HOLD", word);
  if (file.isEmpty())
    return;
  constexpr int kPollMs = 20;
  // Polls every 20 ms; after kHoldLimitMs the request goes on even without the file.
  for (int waited = 0; waited < kHoldLimitMs && !QFileInfo::exists(file); waited += kPollMs)
    QThread::msleep(kPollMs);
}

void record(const QStringList &args)
{
  const QString path = qEnvironmentVariable("QUOROS_RECORD");
  if (path.isEmpty())
    return;
  QJsonObject entry;
  entry.insert(QStringLiteral("argv"), QJsonArray::fromStringList(args));
  entry.insert(QStringLiteral("KRVBX"), qEnvironmentVariable("KRVBX"));
  // The lock is held for the rest of the function around the append, so runs that share the record
  // file append one after another.
  const FileLock lock(path + QStringLiteral(".lock"), 5000);
  QFile file(path);
  // A record file that cannot be opened drops the entry without an error.
  if (file.open(QIODevice::WriteOnly | QIODevice::Append))
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace TestControls
