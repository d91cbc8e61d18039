// The conversion facts the Add-to-TV details pane shows for a video: the
// speed estimate (a table of the probe's conversion kind against the file's
// size in decimal megabytes, a step slower for a large optimised file), the
// size, the chapter interval and the optimisation. Pure, for the refresh
// and its tests.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace AddToTvFacts {

struct Facts
{
  QString sSpeed;
  QString sSize;
  QString sChapters;
  QString sOptimization;
};

// 0 unknown, 1 the fastest to 7 the slowest. kind: the probe's kind as a
// number (only 1 to 4 are known); megabytes: the size / 1,000,000.
int SpeedLevel(double kind, qint64 megabytes, bool optimise);
QString SpeedText(int level);
// "0" no chapters, "1" every minute, else every that many minutes.
QString ChaptersText(const QString &minutes);

// The facts of a video of that size from its conversion info (kind, value,
// chapter minutes, "1"/"0" optimise); none when the info is not complete.
std::optional<Facts> For(const QStringList &info, qint64 bytes);

} // namespace AddToTvFacts
