#include "platform/CanberraAlertSound.h"

#include <canberra.h>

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

ca_context *CanberraAlertSound::context()
{
  QMutexLocker lock(&m_lock);
  if (m_context || m_failed)
    return m_context;
  ca_context *ctx = nullptr;
  if (ca_context_create(&ctx) != CA_SUCCESS) {
    m_failed = true;
    return nullptr;
  }
  ca_context_change_props(ctx, CA_PROP_APPLICATION_NAME, "Quorlight",
                          CA_PROP_APPLICATION_ID, "com.quorlight.quorlight", nullptr);
  if (ca_context_open(ctx) != CA_SUCCESS) {
    // No sound server or device: stay silent for the rest of the run.
    ca_context_destroy(ctx);
    m_failed = true;
    return nullptr;
  }
  m_context = ctx;
  return m_context;
}

void CanberraAlertSound::play(const QString &name)
{
  const QString event = themeEventFor(name);
  if (event.isEmpty())
    return;
  if (ca_context *ctx = context())
    ca_context_play(ctx, 0, CA_PROP_EVENT_ID, event.toUtf8().constData(),
                    CA_PROP_EVENT_DESCRIPTION, name.toUtf8().constData(), nullptr);
}

void CanberraAlertSound::preload()
{
  if (ca_context *ctx = context()) {
    for (const char *name : {"Pop", "Submarine"})
      ca_context_cache(ctx, CA_PROP_EVENT_ID,
                       themeEventFor(QLatin1String(name)).toUtf8().constData(), nullptr);
  }
}
