// Stand-in for the alert sounds in tests: remembers what was played.
#pragma once
#include "platform/AlertSound.h"

#include <QStringList>

class AlertSoundFake final : public AlertSound
{
public:
  void play(const QString &name) override { played.append(name); }
  void preload() override { ++preloads; }

  QStringList played;
  int preloads = 0;
};
