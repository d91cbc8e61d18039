// Plays the alert sounds of the application: "Pop", a short signal that an
// action is done, and "Submarine", the signal of a failure; also "Purr", a
// finished conversion's notification sound, where the desktop's notification
// service plays none itself.
#pragma once
#include <QString>

class AlertSound
{
public:
  virtual ~AlertSound() = default;

  // Starts the sound and returns at once; a sound that cannot be played is
  // not heard, and nothing is reported.
  virtual void play(const QString &name) = 0;

  // Prepares playback so that the first sound starts without delay; returns
  // at once, and a sound asked for meanwhile does not wait for it.
  virtual void preload() = 0;
};
