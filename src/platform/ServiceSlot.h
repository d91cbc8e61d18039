// The holder of one desktop service in use: the Linux implementation, made on
// first use, or the fake a test put in its place. Some services are also
// reached from worker threads (the sounds are prepared on one), so making and
// replacing the service are guarded.
#pragma once

#include <QMutex>

#include <memory>

namespace Platform {

template <class Service>
class ServiceSlot
{
public:
  // The service in use; `make` gives the default one when there is none yet.
  template <class Make>
  Service &get(Make make)
  {
    QMutexLocker lock(&m_lock);
    if (!m_service)
      m_service = make();
    return *m_service;
  }

  // Puts the service in place; null releases the one in use. The service
  // replaced ends here, once the lock is let go.
  void set(std::unique_ptr<Service> service)
  {
    QMutexLocker lock(&m_lock);
    m_service.swap(service);
  }

private:
  QMutex m_lock;
  std::unique_ptr<Service> m_service;
};

} // namespace Platform
