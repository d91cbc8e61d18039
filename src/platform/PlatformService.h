// Access to one desktop service: the system's own implementation, or a
// replacement that a test installs (and removes again with nullptr).
#pragma once
#include <atomic>

template <class Service>
class PlatformService
{
public:
  static Service &instance()
  {
    Service *replacement = s_replacement.load(std::memory_order_acquire);
    return replacement ? *replacement : systemInstance();
  }

  // Not owned; the caller keeps it alive while it is installed.
  static void setInstance(Service *replacement)
  {
    s_replacement.store(replacement, std::memory_order_release);
  }

protected:
  ~PlatformService() = default;

private:
  // Defined beside the Linux implementation of each service.
  static Service &systemInstance();

  static inline std::atomic<Service *> s_replacement{nullptr};
};
