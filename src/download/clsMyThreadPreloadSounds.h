// Prepares the two alert sounds once at start-up, off the main thread, so
// that the first alert plays without delay. Nothing is heard; with alert
// sounds switched off nothing is done.
#pragma once

#include <QRunnable>

class AlertSound;

class clsMyThreadPreloadSounds : public QRunnable
{
public:
  // Starts one preloading run on a worker thread and returns at once.
  static void Start();

  void run() override;

private:
  AlertSound *oSound = nullptr;  // taken on the main thread
};
