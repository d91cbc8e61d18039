// The frame rates the Sync page converts between: nine rows, each with the
// text the popups show and the rate it stands for.
#pragma once

#include <QList>
#include <QString>

namespace SyncFrameRates {

struct Rate
{
  QString sText;  // as the popups show it and the status bar quotes it
  QString sTag;   // the rate, three decimals
};

const QList<Rate> &Rates();

// The rows selected at start: 23.976 (From) and 25 (To).
inline constexpr int kInitialFrom = 0;
inline constexpr int kInitialTo = 3;

// What every time is multiplied by to go from one rate to the other
// (target over source).
double Factor(const QString &fromTag, const QString &toTag);

} // namespace SyncFrameRates
