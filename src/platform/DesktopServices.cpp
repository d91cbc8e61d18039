#include "platform/DesktopServices.h"

#include "platform/CanberraAlertSound.h"
#include "platform/FreedesktopFileRevealer.h"
#include "platform/FreedesktopTrash.h"
#include "platform/XdgDefaultApplication.h"

#include <QMutex>

namespace Platform {
namespace {

// One slot per service. The sounds are also prepared on a worker thread, so
// creating the service on first use is guarded.
template <class Service, class Linux>
class Slot
{
public:
  Service &get()
  {
    QMutexLocker lock(&m_lock);
    if (!m_service)
      m_service = std::make_unique<Linux>();
    return *m_service;
  }
  void set(std::unique_ptr<Service> service)
  {
    QMutexLocker lock(&m_lock);
    m_service = std::move(service);
  }

private:
  QMutex m_lock;
  std::unique_ptr<Service> m_service;
};

Slot<AlertSound, CanberraAlertSound> g_sound;
Slot<FileRevealer, FreedesktopFileRevealer> g_revealer;
Slot<Trash, FreedesktopTrash> g_trash;
Slot<DefaultApplication, XdgDefaultApplication> g_defaultApplication;

} // namespace

AlertSound &alertSound() { return g_sound.get(); }
void setAlertSound(std::unique_ptr<AlertSound> sound) { g_sound.set(std::move(sound)); }

FileRevealer &fileRevealer() { return g_revealer.get(); }
void setFileRevealer(std::unique_ptr<FileRevealer> revealer) { g_revealer.set(std::move(revealer)); }

Trash &trash() { return g_trash.get(); }
void setTrash(std::unique_ptr<Trash> trash) { g_trash.set(std::move(trash)); }

DefaultApplication &defaultApplication() { return g_defaultApplication.get(); }
void setDefaultApplication(std::unique_ptr<DefaultApplication> finder)
{
  g_defaultApplication.set(std::move(finder));
}

} // namespace Platform
