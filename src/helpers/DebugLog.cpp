#include "helpers/DebugLog.h"

#include "state/Globals.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <deque>

Q_LOGGING_CATEGORY(lcConverter, "quorlight.converter", QtInfoMsg)
Q_LOGGING_CATEGORY(lcVideoHelper, "quorlight.videohelper", QtInfoMsg)

namespace DebugLog {
namespace {

constexpr QLatin1StringView kHidden("***");

std::atomic<bool> g_on{false};

QMutex &lock()
{
  static QMutex mutex;
  return mutex;
}

// The entries in force, oldest first, with their sizes, and how many were
// dropped from the start to keep the log within its bound.
struct Log
{
  QString sText;
  qsizetype iHead = 0;  // characters of sText already dropped
  struct Size
  {
    qsizetype iChars;
    qint64 iBytes;
  };
  std::deque<Size> oSizes;  // of each entry kept
  qint64 iBytes = 0;
  qint64 iDropped = 0;
};

Log &log()
{
  static Log entries;
  return entries;
}

// An entry larger than the whole bound keeps its end, cut at a line start.
QString withinBound(const QString &entry, qint64 &bytes)
{
  const QByteArray whole = entry.toUtf8();
  bytes = whole.size();
  if (bytes <= kMaxBytes)
    return entry;
  QByteArray tail = whole.right(kMaxBytes);
  if (whole.at(whole.size() - kMaxBytes - 1) != '\n')
    tail.remove(0, tail.indexOf('\n') + 1);
  bytes = tail.size();
  return QString::fromUtf8(tail);
}

void dropOldest(Log &entries)
{
  while (entries.iBytes > kMaxBytes && !entries.oSizes.empty()) {
    entries.iHead += entries.oSizes.front().iChars;
    entries.iBytes -= entries.oSizes.front().iBytes;
    entries.oSizes.pop_front();
    ++entries.iDropped;
  }
  // The dropped text goes in one move once it is the larger part, so that a
  // full log does not move its 8 MiB at every entry.
  if (entries.iHead > entries.sText.size() / 2) {
    entries.sText.remove(0, entries.iHead);
    entries.iHead = 0;
  }
}

// The secrets in force. Only the main thread writes them in Globals, so only
// the main thread reads them there; other threads use the copy it last took.
struct Secrets
{
  QString sToken;
  QString sPassword;
};

Secrets secrets()
{
  static QMutex mutex;
  static Secrets copy;
  QMutexLocker guard(&mutex);
  const QCoreApplication *app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread())
    copy = {Globals::sGlbVcToken, Globals::sGlbVcPassword};
  return copy;
}

QString hide(QString text, const QString &secret)
{
  if (!secret.isEmpty())
    text.replace(secret, kHidden);
  return text;
}

} // namespace

bool IsOn()
{
  return g_on.load();
}

void SetOn(bool on)
{
  g_on.store(on);
}

QString Redact(const QString &text)
{
  const Secrets now = secrets();
  return hide(hide(text, now.sToken), now.sPassword);
}

void NoteSecrets()
{
  secrets();
}

void Append(const QString &entry)
{
  if (!IsOn())
    return;
  qint64 bytes = 0;
  const QString clean = withinBound(Redact(entry), bytes);
  QMutexLocker guard(&lock());
  Log &entries = log();
  entries.sText.append(clean);
  entries.oSizes.push_back({clean.size(), bytes});
  entries.iBytes += bytes;
  dropOldest(entries);
}

QString Text()
{
  QMutexLocker guard(&lock());
  const Log &entries = log();
  const QString kept = entries.sText.mid(entries.iHead);
  if (entries.iDropped == 0)
    return kept;
  return DroppedLine(entries.iDropped) + kept;
}

QString DroppedLine(qint64 count)
{
  return QStringLiteral("[%1 older entries dropped: the log keeps its newest 8 MiB]\n").arg(count);
}

void ConverterOutput(const QString &chunk)
{
  if (IsOn())
    qCInfo(lcConverter, "%s", qUtf8Printable(Redact(chunk)));
}

void VideoHelperOutput(const QString &output)
{
  if (IsOn())
    qCInfo(lcVideoHelper, "%s", qUtf8Printable(Redact(output)));
}

void Clear()
{
  QMutexLocker guard(&lock());
  log() = Log{};
}

void RequestEntry(const QString &helperName, const QStringList &args, qint64 pid)
{
  if (!IsOn())
    return;
  Append(QLatin1String(kRule) + QLatin1Char('\n') + QStringLiteral("Request: ") + helperName + QLatin1Char(' ')
         + args.join(QLatin1Char(' ')) + QLatin1Char('\n') + QStringLiteral("Got PID: ") + QString::number(pid)
         + QLatin1Char('\n'));
}

void AnswerEntry(qint64 pid, const QString &output)
{
  if (!IsOn())
    return;
  Append(QLatin1String(kRule) + QLatin1Char('\n') + QString::number(pid) + QLatin1Char(':') + QLatin1Char('\n')
         + output + QLatin1Char('\n'));
}

void WrittenTrimmed(qint64 pid, const QByteArray &written)
{
  const QString answer = QString::fromUtf8(written).trimmed();
  if (!answer.isEmpty())
    AnswerEntry(pid, answer);
}

void WrittenAsReceived(qint64 pid, const QByteArray &written)
{
  if (!written.isEmpty())
    AnswerEntry(pid, QString::fromUtf8(written));
}

} // namespace DebugLog
