/*
 * Gives each group key a palette index and a number the first time it is seen, then returns that
 * same pair until Reset. The counters reseed whenever a table is empty.
 */
#include "found/SyncGroupNumbering.h"

SyncGroupNumbering::Mark SyncGroupNumbering::Paint(const QString &key)
{
  if (dicHeatMapColor.isEmpty())
    iHeatMapColor = key.isEmpty() ? 0 : key.at(0).unicode();
  if (!dicHeatMapColor.contains(key)) {
    // After index 268 comes 1; for example, the group after the one given 268 gets 1.
    if (iHeatMapColor > kLastColor)
      iHeatMapColor = 1;
    dicHeatMapColor.insert(key, iHeatMapColor);
    ++iHeatMapColor;
  }
  if (dicSyncGroup.isEmpty())
    iSyncGroup = 1;
  if (!dicSyncGroup.contains(key)) {
    dicSyncGroup.insert(key, QString::number(iSyncGroup));
    ++iSyncGroup;
  }
  return {dicSyncGroup.value(key), dicHeatMapColor.value(key)};
}

void SyncGroupNumbering::Reset()
{
  dicHeatMapColor.clear();
  dicSyncGroup.clear();
}
