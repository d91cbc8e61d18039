// The frame-rate rows.
#include "sync/SyncFrameRates.h"

namespace SyncFrameRates {

const QList<Rate> &Rates()
{
  // Each tag is the rate written with three decimals, which Factor reads back as a number.
  static const QList<Rate> rates{
    {QStringLiteral("23.976 FPS (TV/NTSC)"), QStringLiteral("23.976")},
    {QStringLiteral("23.98 FPS (TV/NTSC)"), QStringLiteral("23.980")},
    {QStringLiteral("24 FPS (Cinema)"), QStringLiteral("24.000")},
    {QStringLiteral("25 FPS (TV/PAL)"), QStringLiteral("25.000")},
    {QStringLiteral("29.97 (TV/NTSC)"), QStringLiteral("29.970")},
    {QStringLiteral("30 FPS"), QStringLiteral("30.000")},
    {QStringLiteral("50 FPS (HD/PAL)"), QStringLiteral("50.000")},
    {QStringLiteral("59.94 FPS (HD/NTSC)"), QStringLiteral("59.940")},
    {QStringLiteral("60 FPS (HD)"), QStringLiteral("60.000")},
  };
  return rates;
}

double Factor(const QString &fromTag, const QString &toTag)
{
  // The target rate divided by the source rate; for example, from 23.976 to 25.000 gives about
  // 1.0427.
  return toTag.toDouble() / fromTag.toDouble();
}

} // namespace SyncFrameRates
