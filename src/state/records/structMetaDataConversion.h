// One conversion of a video for the TV library. File references are native
// paths.
#pragma once
#include <QString>

struct structMetaDataConversion
{
  QString fiInputFile;  // identifies the record
  bool bStripSpaces = false;
  bool bStripHtml = false;
  QString sImdbID;
  QString fiOutputFile;
  QString sProgressTxt;
  qint64 iProgressDone = 0;
  qint64 iProgressTotal = 0;
  qint64 iTicksStart = 0;       // 1/60 s
  qint64 iTicksRemaining = 0;   // 1/60 s
};
