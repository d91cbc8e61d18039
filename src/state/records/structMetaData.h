// The metadata of one movie, series or episode; kept in Globals::dicGlbMetaData
// under its 7-digit IMDb id.
#pragma once
#include <QString>

struct structMetaData
{
  QString sTitle;
  QString sReleased;          // "7 Mar 2014": day without leading zero, English month abbreviation, year
  QString sEpisode;           // decimal text, "0" when unknown
  QString sSeason;            // decimal text, "0" when unknown
  QString sRated;
  QString sRuntime;
  QString sEpisodeTitle;
  QString sWriter;
  QString sYear;
  QString sGenre;
  QString sDirector;
  QString sActors;
  QString sPlot;
  QString sLanguage;
  QString sCountry;
  QString sAwards;
  QString sPosterUrl;         // also the key of its picture in Globals::dicGlbCoverArt
  QString sSeriesPosterUrl;
  QString sMetaScore;
  QString sImdbRating;
  QString sImdbVotes;
  QString sImdbID;            // 7 digits; the record's key
  QString sSeriesID;          // 7 digits
  QString sTag;
  QString sId;
  QString sType;              // "movie", "series" or "episode"
  QString sSeriesPosterUrlSquared;
  QString sImdbID_Original;   // differs from sImdbID only in an edited copy
};
