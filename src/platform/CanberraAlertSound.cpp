#include "platform/CanberraAlertSound.h"

#include "platform/SoundTheme.h"

#include <QFileInfo>
#include <QLibrary>

#include <canberra.h>

namespace {

// The library's functions, looked up when the first sound is asked for.
struct Canberra
{
  decltype(&ca_context_create) create = nullptr;
  decltype(&ca_context_destroy) destroy = nullptr;
  decltype(&ca_context_change_props) changeProps = nullptr;
  decltype(&ca_context_open) open = nullptr;
  decltype(&ca_context_play) play = nullptr;
  decltype(&ca_context_cache) cache = nullptr;

  bool loaded() const { return create && destroy && changeProps && open && play && cache; }
};

// Loaded once and kept for the run; null functions when the library is missing.
const Canberra &canberra()
{
  static const Canberra functions = [] {
    Canberra f;
    QLibrary library(QStringLiteral("canberra"), 0);
    if (!library.load())
      return f;
    f.create = reinterpret_cast<decltype(f.create)>(library.resolve("ca_context_create"));
    f.destroy = reinterpret_cast<decltype(f.destroy)>(library.resolve("ca_context_destroy"));
    f.changeProps = reinterpret_cast<decltype(f.changeProps)>(library.resolve("ca_context_change_props"));
    f.open = reinterpret_cast<decltype(f.open)>(library.resolve("ca_context_open"));
    f.play = reinterpret_cast<decltype(f.play)>(library.resolve("ca_context_play"));
    f.cache = reinterpret_cast<decltype(f.cache)>(library.resolve("ca_context_cache"));
    return f;
  }();
  return functions;
}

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

CanberraAlertSound::CanberraAlertSound()
{
  m_worker.setMaxThreadCount(1);
}

CanberraAlertSound::~CanberraAlertSound()
{
  m_worker.waitForDone();
  if (m_context)
    canberra().destroy(m_context);
}

bool CanberraAlertSound::libraryAvailable()
{
  return canberra().loaded();
}

ca_context *CanberraAlertSound::context()
{
  if (m_context || m_failed)
    return m_context;
  if (!canberra().loaded()) {
    m_failed = true;  // the library does not come back during the run
    return nullptr;
  }
  // A sound server may start, or come back, later in the run: each sound
  // looks again.
  if (!somethingToPlayOn())
    return nullptr;
  const Canberra &ca = canberra();
  ca_context *ctx = nullptr;
  if (ca.create(&ctx) != CA_SUCCESS)
    return nullptr;
  ca.changeProps(ctx, CA_PROP_APPLICATION_NAME, "Quorlight", CA_PROP_APPLICATION_ID, "com.quorlight.quorlight",
                 nullptr);
  if (ca.open(ctx) != CA_SUCCESS) {
    ca.destroy(ctx);
    return nullptr;
  }
  m_context = ctx;
  return m_context;
}

void CanberraAlertSound::play(const QString &name)
{
  const QByteArray event = SoundTheme::EventFor(name).toUtf8();
  if (event.isEmpty())
    return;
  m_worker.start([this, event, description = name.toUtf8()] { playNow(event, description); });
}

void CanberraAlertSound::playNow(const QByteArray &event, const QByteArray &description)
{
  ca_context *ctx = context();
  if (!ctx)
    return;
  if (canberra().play(ctx, 0, CA_PROP_EVENT_ID, event.constData(), CA_PROP_EVENT_DESCRIPTION,
                      description.constData(), nullptr) != CA_SUCCESS) {
    // No device answered (a sound server restarting, say), or the theme has
    // no such sound: this sound is not heard, and the next one opens the
    // sound server afresh.
    canberra().destroy(ctx);
    m_context = nullptr;
  }
}

void CanberraAlertSound::preload()
{
  m_worker.start([this] { cacheNow(); });
}

void CanberraAlertSound::cacheNow()
{
  if (ca_context *ctx = context()) {
    for (const char *name : {"Pop", "Submarine"})
      canberra().cache(ctx, CA_PROP_EVENT_ID, SoundTheme::EventFor(QLatin1String(name)).toUtf8().constData(), nullptr);
  }
}
