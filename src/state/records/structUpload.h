// One subtitle to upload (Upload panel). File references are native paths.
//
// iStatus: 5 picked up, 10 waiting for chksubhash, 20 user must choose the
// video, 30 waiting for tryupload, 40 waiting for approval (IMDb id required),
// 50 waiting for approval, 60 approved, 65 upload sent, 70 uploaded,
// 98 and 99 already on the service.
#pragma once
#include <QString>

struct structUpload
{
  QString fiSubFilename;   // identifies the record
  QString fiMovieFilename;
  QString sImdb;           // 7 digits
  bool bHI = false;
  qint64 iStatus = 0;
  QString sMovieHash;
  qint64 iMovieByteSize = 0;
  QString sMovieFps;
  qint64 iMovieTimeMs = 0;
  qint64 iMovieFrames = 0;
  qint64 iMovieWidth = 0;
  qint64 iMovieHeight = 0;
  QString sSubHash;
  QString sSubLang;
  QString sResultUrl;
  qint64 iSubFileID = 0;   // 0: not on the service
  bool bMovieHD = false;
  bool bApproved = false;
  bool bImdbRequired = false;
  QString sUserComment;
  QString sImdbOriginal;
};
