#include "platform/CanberraAlertSound.h"

#include <QFileInfo>

#include <canberra.h>

namespace {

// A sound server or a sound device to play on. Without either, libcanberra
// would only fill standard error with the sound library's complaints.
bool somethingToPlayOn()
{
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !qEnvironmentVariableIsEmpty("PULSE_SERVER") || QFileInfo::exists(QStringLiteral("/dev/snd"))
         || (!runtime.isEmpty()
             && (QFileInfo::exists(runtime + QLatin1String("/pulse/native"))
                 || QFileInfo::exists(runtime + QLatin1String("/pipewire-0"))));
}

} // namespace

CanberraAlertSound::~CanberraAlertSound()
{
  if (m_context)
    ca_context_destroy(m_context);
}

QString CanberraAlertSound::themeEventFor(const QString &name)
{
  if (name.compare(QLatin1String("Pop"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("message");
  if (name.compare(QLatin1String("Submarine"), Qt::CaseInsensitive) == 0)
    return QStringLiteral("dialog-error");
  return QString();
}

// Called with the lock held.
ca_context *CanberraAlertSound::context()
{
  if (m_context || m_failed)
    return m_context;
  if (!somethingToPlayOn()) {
    m_failed = true;
    return nullptr;
  }
  ca_context *ctx = nullptr;
  if (ca_context_create(&ctx) != CA_SUCCESS) {
    m_failed = true;
    return nullptr;
  }
  ca_context_change_props(ctx, CA_PROP_APPLICATION_NAME, "Quorlight",
                          CA_PROP_APPLICATION_ID, "com.quorlight.quorlight", nullptr);
  if (ca_context_open(ctx) != CA_SUCCESS) {
    ca_context_destroy(ctx);
    m_failed = true;
    return nullptr;
  }
  m_context = ctx;
  return m_context;
}

void CanberraAlertSound::play(const QString &name)
{
  const QByteArray event = themeEventFor(name).toUtf8();
  if (event.isEmpty())
    return;
  // Playing only starts the sound, so holding the lock costs little; it keeps
  // the context alive while a worker prepares the sounds.
  QMutexLocker lock(&m_lock);
  ca_context *ctx = context();
  if (!ctx)
    return;
  if (ca_context_play(ctx, 0, CA_PROP_EVENT_ID, event.constData(), CA_PROP_EVENT_DESCRIPTION,
                      name.toUtf8().constData(), nullptr) != CA_SUCCESS) {
    // No device answered, or the theme has no such sound: silent from now on.
    ca_context_destroy(ctx);
    m_context = nullptr;
    m_failed = true;
  }
}

void CanberraAlertSound::preload()
{
  QMutexLocker lock(&m_lock);
  if (ca_context *ctx = context()) {
    for (const char *name : {"Pop", "Submarine"})
      ca_context_cache(ctx, CA_PROP_EVENT_ID,
                       themeEventFor(QLatin1String(name)).toUtf8().constData(), nullptr);
  }
}
