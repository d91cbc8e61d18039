// Alert sounds through libcanberra and the desktop's sound theme; silent
// where there is nothing to play on. A sound that cannot be played is not
// heard; the next one is tried afresh. The sound library (with its decoders) is
// loaded at the first sound, not with the application. All of its work runs
// in order on a worker of its own: neither playing nor preparing ever waits
// on the caller's thread for the sound server to answer.
#pragma once
#include "platform/AlertSound.h"

#include <QThreadPool>

struct ca_context;

class CanberraAlertSound final : public AlertSound
{
public:
  CanberraAlertSound();
  ~CanberraAlertSound() override;

  void play(const QString &name) override;   // returns at once
  void preload() override;                   // returns at once

  // True when the sound library loads and offers every function used here.
  static bool libraryAvailable();

private:
  // On the sound worker only.
  ca_context *context(); // opened on first use; nullptr when there is no sound
  void playNow(const QByteArray &event, const QByteArray &description);
  void cacheNow();

  ca_context *m_context = nullptr;
  bool m_failed = false;
  // One thread at a time, in the order asked: the context is never shared.
  QThreadPool m_worker;
};
