// One subtitle and its video in the Sync panel. File references are native
// paths; an empty path means none.
//
// iStatus: 5 picked up, 10 no video, 20 video found and reading, 30 unreadable,
// 40 read without video, 50 read with video, 55 calculating a suggestion,
// 80 cancelled by Stop.
#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>

struct structSyncSubs
{
  QString fiSubFile;
  QString fiVidFile;
  qint64 iSubFileStartTimeMs = 0;
  qint64 iSubFileStopTimeMs = 0;
  qint64 iStatus = 0;
  QString sEncodingCurrent;
  QMap<QString, QString> dicValidEncodings;  // encoding key to label
  QString sEncodingSelected;  // empty for automatic
  QByteArray sContent;       // the cues as the dump answered them (cue text in the file's own bytes)
  QString fiSubFileBackup;    // empty when there is nothing to undo
  QString sIdImdb;
  QString sAutoCalculated;    // "" unknown, "-1" impossible, else the shift in ms
  QString sDefaultLangEncoding;
  QString sLang639_1;
  QString sLangName;
  bool bHasLanguage = false;
};
