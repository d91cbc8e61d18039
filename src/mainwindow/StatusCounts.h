// The figures of the status bar's recount and the line that shows them.
#pragma once

#include <QString>

struct StatusCounts
{
  qint64 iWorkers = 0;     // running helper processes, running conversions included
  qint64 iFound = 0;       // subtitles found (Download and Search pages)
  qint64 iSaved = 0;       // subtitles saved (Download and Search pages)
  qint64 iLoaded = 0;      // subtitles loaded (Add to TV, Upload and Sync pages)
  qint64 iMetadata = 0;    // metadata records of this run
  qint64 iConverting = 0;  // running conversions
  bool bBusy = false;      // work runs or a page's work timer is on

  // The worker count with at least two digits ("01", "12", "123"), but "0"
  // for none.
  static QString WorkerText(qint64 workers);
  // "Workers: 05 | Subtitles Found: 12 - Saved: 3 - Loaded: 4 | Metadata: 7 |
  // Converting: 1", in the interface language in force.
  QString Line() const;
};
