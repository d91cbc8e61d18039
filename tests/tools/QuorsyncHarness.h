// Runs the built quorsync helper as a child process for the tests: its
// argument vectors with their check values, answers split into records of
// raw bytes, and SRT texts made from a few cues.
#pragma once
#include "QuorosHarness.h"

namespace QuorsyncHarness {

using QuorosHarness::Answer;
using QuorosHarness::D;

inline QString syncCheck(const QString &mainArgument)
{
  return QuorosHarness::check(mainArgument, QString::fromUtf8(BuiltInDefaults::kQuorsyncCheckText));
}

inline QStringList dumpRequest(const QString &subtitle)
{
  return {QStringLiteral("dump"), subtitle, QStringLiteral("-l"), D, syncCheck(subtitle)};
}

inline QStringList suggestRequest(const QString &video, const QString &temporarySrt, const QString &cacheFolder)
{
  return {QStringLiteral("suggest"), video, temporarySrt, QStringLiteral("-c"), cacheFolder, QStringLiteral("-a"),
          QStringLiteral("0"), QStringLiteral("-l"), D, syncCheck(video)};
}

inline Answer runSync(const QStringList &args, const QProcessEnvironment &env,
                      const QString &workingDirectory = QString())
{
  return QuorosHarness::runHelper(QuorosHarness::helper(QStringLiteral("quorsync")), args, env, 30000,
                                  workingDirectory);
}

// The records of an answer, each a list of its fields as bytes.
inline QList<QList<QByteArray>> rawRecords(const QByteArray &out)
{
  QList<QList<QByteArray>> records;
  for (const QByteArray &line : out.split('\n')) {
    if (line.isEmpty())
      continue;
    QList<QByteArray> fields;
    qsizetype start = 0;
    for (qsizetype at; (at = line.indexOf("{|}", start)) >= 0; start = at + 3)
      fields << line.mid(start, at - start);
    fields << line.mid(start);
    records << fields;
  }
  return records;
}

// A time as the answers write it.
inline QByteArray timeText(qint64 ms)
{
  return QStringLiteral("%1:%2:%3,%4")
    .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
    .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
    .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
    .arg(ms % 1000, 3, 10, QLatin1Char('0'))
    .toLatin1();
}

// An SRT text of one-line cues starting at the times given, each shown for
// two seconds.
inline QByteArray srtOf(const QList<qint64> &starts)
{
  QByteArray text;
  for (int i = 0; i < starts.size(); ++i)
    text += QByteArray::number(i + 1) + '\n' + timeText(starts.at(i)) + " --> " + timeText(starts.at(i) + 2000)
            + "\nLine " + QByteArray::number(i + 1) + "\n\n";
  return text;
}

} // namespace QuorsyncHarness
