#include "helpers/DebugLog.h"

#include "state/Globals.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

namespace DebugLog {
namespace {

constexpr QLatin1StringView kHidden("***");

std::atomic<bool> g_on{false};

QMutex &lock()
{
  static QMutex mutex;
  return mutex;
}

QString &text()
{
  static QString log;
  return log;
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
  const QString clean = Redact(entry);
  QMutexLocker guard(&lock());
  text().append(clean);
}

QString Text()
{
  QMutexLocker guard(&lock());
  return text();
}

void Clear()
{
  QMutexLocker guard(&lock());
  text().clear();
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

} // namespace DebugLog
