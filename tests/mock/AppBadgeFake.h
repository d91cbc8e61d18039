// Badge that records what the application asks of it, for tests.
#pragma once

#include "platform/AppBadge.h"

#include <QStringList>

class AppBadgeFake : public AppBadge
{
public:
  void setBadgeLabel(const QString &label) override { labels.append(label); }
  void requestAttention() override { ++attentionRequests; }
  bool isActive() const override { return active; }
  bool isHidden() const override { return hidden; }

  QStringList labels;
  int attentionRequests = 0;
  bool active = true;
  bool hidden = false;
};
