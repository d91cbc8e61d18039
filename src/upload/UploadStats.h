// The counts of the Upload page's statistics, from the states of its rows.
// A row waiting for its video counts as new and as missing its video.
#pragma once

#include <QList>

struct UploadStats
{
  qint64 iNew = 0;         // 20, 40, 50, 60
  qint64 iMissingVideo = 0;  // 20
  qint64 iWaiting = 0;     // 40, 50
  qint64 iApproved = 0;    // 60
  qint64 iExists = 0;      // 98, 99
  qint64 iCancelled = 0;   // 80
  qint64 iErrors = 0;      // 83, 86
  qint64 iUploaded = 0;    // 70

  static UploadStats Count(const QList<qint64> &states);
};
