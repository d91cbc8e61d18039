// The conversion facts of a video for the Add-to-TV details pane.
#include "addtotv/AddToTvFacts.h"

#include "helpers/HelperAnswer.h"
#include "i18n/Loc.h"
#include "util/MethodsTools.h"

#include <array>

namespace AddToTvFacts {
namespace {

// Per kind, the largest size in megabytes of each level from 1 up; -1: the
// kind never reaches that level. Above the last bound: level 6.
constexpr std::array<std::array<qint64, 5>, 4> kBounds{{
  {299, 599, 1599, 3199, 6399},
  {-1, -1, 199, 599, 1199},
  {-1, -1, -1, 299, 599},
  {-1, -1, -1, -1, 199},
}};

// Optimising a file above this many megabytes costs one more level.
constexpr qint64 kOptimiseSlowerAbove = 800;

} // namespace

int SpeedLevel(double kind, qint64 megabytes, bool optimise)
{
  if (kind != 1 && kind != 2 && kind != 3 && kind != 4)
    return 0;
  const std::array<qint64, 5> &bounds = kBounds.at(size_t(kind) - 1);
  int level = 6;
  for (size_t i = 0; i < bounds.size(); ++i) {
    if (bounds.at(i) >= 0 && megabytes <= bounds.at(i)) {
      level = int(i) + 1;
      break;
    }
  }
  if (optimise && megabytes > kOptimiseSlowerAbove)
    ++level;
  return level;
}

QString SpeedText(int level)
{
  switch (level) {
  case 1: return Loc::kAddToIFastExtremely();
  case 2: return Loc::kAddToIFastVery();
  case 3: return Loc::kAddToIFast();
  case 4: return Loc::kAddToISlow();
  case 5: return Loc::kAddToISlowVery();
  case 6:
  case 7: return Loc::kAddToISlowExtremely();
  default: return Loc::kGenUnknown();
  }
}

QString ChaptersText(const QString &minutes)
{
  if (minutes == QLatin1String("0"))
    return Loc::kAddToINoChapters();
  if (minutes == QLatin1String("1"))
    return Loc::kAddToIEveryMinute();
  return MethodsTools::ReplaceFirst(Loc::kAddToIEveryXMinutes(), u"{minutes}", minutes);
}

std::optional<Facts> For(const QStringList &info, qint64 bytes)
{
  if (info.size() < 4)
    return std::nullopt;
  const bool optimise = info.at(3) == QLatin1String("1");
  const qint64 megabytes = qMax<qint64>(0, bytes) / 1000000;
  Facts facts;
  facts.sSpeed = SpeedText(SpeedLevel(HelperAnswer::LeadingNumber(info.at(0)), megabytes, optimise));
  facts.sSize = MethodsTools::FormatByteCount(quint64(qMax<qint64>(0, bytes)));
  facts.sChapters = ChaptersText(info.at(2));
  facts.sOptimization = optimise ? Loc::kGenYes() : Loc::kGenNo();
  return facts;
}

} // namespace AddToTvFacts
