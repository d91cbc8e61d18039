// A subtitle file attached to a video of the Add-to-TV queue. File references
// are native paths.
#pragma once
#include <QHash>
#include <QString>

struct structMetaDataSubs
{
  QString oSubFile;
  QString oVidFile;
  QString sEncodingCurrent;
  QHash<QString, QString> oValidEncodings;  // encoding key to label
  QString sEncodingSelected;  // empty for automatic
  QString sContent;
  QString sLang639_1;
  QString sLangName;
  qint64 iSubsLoadingStatus = 0;  // 0 not read, 10 reading, 20 loaded
  bool bHasLanguage = false;
  QString sDefaultLangEncoding;
  QString sLang639_2;
};
