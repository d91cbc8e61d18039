// Instance channel that records hand-overs, for tests.
#pragma once

#include "platform/InstanceChannel.h"

class InstanceChannelFake : public InstanceChannel
{
  Q_OBJECT
public:
  using InstanceChannel::InstanceChannel;

  bool claim(const QStringList &files) override
  {
    claimedWith.append(files);
    return !anotherInstanceRuns;
  }
  void listen() override { listening = true; }

  // Acts as a second start that hands these files over.
  void deliver(const QStringList &files)
  {
    if (files.isEmpty())
      emit reopenRequested();
    else
      emit filesReceived(files);
  }

  bool anotherInstanceRuns = false;
  bool listening = false;
  QList<QStringList> claimedWith;
};
