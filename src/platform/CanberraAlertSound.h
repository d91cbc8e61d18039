// Alert sounds through libcanberra and the desktop's sound theme; silent
// where no sound server or device answers, and for the rest of the run once
// a sound could not be played. The sound library (with its decoders) is
// loaded at the first sound, not with the application.
#pragma once
#include "platform/AlertSound.h"

#include <QMutex>

struct ca_context;

class CanberraAlertSound final : public AlertSound
{
public:
  CanberraAlertSound() = default;
  ~CanberraAlertSound() override;

  void play(const QString &name) override;
  void preload() override;

  // The sound-theme event that stands for an alert sound name, or empty.
  static QString themeEventFor(const QString &name);
  // True when the sound library loads and offers every function used here.
  static bool libraryAvailable();

private:
  ca_context *context(); // opened on first use; nullptr when there is no sound

  QMutex m_lock;
  ca_context *m_context = nullptr;
  bool m_failed = false;
};
