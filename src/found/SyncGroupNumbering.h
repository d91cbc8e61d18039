// Numbers and colours of the sync groups in the list of subtitles found, in
// the order in which the groups are first painted. The numbering belongs to
// one filling of the list: a filling that does not keep the selection
// empties both tables and the counters start again.
#pragma once

#include <QHash>
#include <QString>

struct SyncGroupNumbering
{
  // What a painted group shows: its number and its palette index.
  struct Mark
  {
    QString sNumber;
    qint64 iColor = 0;
  };

  // The last palette index; the next one after it is 1.
  static constexpr qint64 kLastColor = 268;

  QHash<QString, qint64> dicHeatMapColor;  // group key to palette index
  qint64 iHeatMapColor = 0;                // palette index of the next new group
  QHash<QString, QString> dicSyncGroup;    // group key to group number
  qint64 iSyncGroup = 0;                   // number of the next new group

  // The group's number and colour, giving a new group the next of each.
  // The first group after a reset takes, as palette index, the character
  // code of its key's first character.
  Mark Paint(const QString &key);
  void Reset();
};
