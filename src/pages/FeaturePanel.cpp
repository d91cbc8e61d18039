#include "pages/FeaturePanel.h"

#include <QTimer>

namespace {
// The work interval before the settings are loaded.
constexpr int kWorkIntervalMs = 100;
}

FeaturePanel::FeaturePanel(QWidget *parent) : QWidget(parent)
{
  // The panel itself takes no focus; Tab moves among its own controls.
  setFocusPolicy(Qt::NoFocus);
  oProcessGetInfo = new QTimer(this);
  oProcessGetInfo->setObjectName(QStringLiteral("tmrProcessGetInfo"));
  oProcessGetInfo->setInterval(kWorkIntervalMs);
}

bool FeaturePanel::IsWorking() const
{
  return oProcessGetInfo->isActive();
}
