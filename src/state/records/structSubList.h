// One subtitle found for a video (Download panel) or a title (Search panel),
// from a `subtitle` answer record of the service helper.
#pragma once
#include <QString>

struct structSubList
{
  QString sBest;              // "1" marks the helper's best match
  QString sShellId;           // process id of the request that found it
  QString sIdSubtitleFile;    // service id of the subtitle file
  QString sLangId;            // three-letter language code
  QString sIso639;            // two-letter language code
  QString sIdImdb;            // 7-digit IMDb id
  QString sMovieReleaseName;
  QString sDownlds;
  QString sUserRank;
  QString sHearingImp;        // "1" for the hearing impaired
  QString sSaveFile;          // native path of the saved file, empty when not saved
  QString sTag;               // tag of the request
  QString sUtf8Converted;
  qint64 iId = 0;             // running number within its panel, from 1
  QString sSubTSGroupHash;    // sync-group key
};
