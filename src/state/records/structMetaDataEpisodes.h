// One episode of a series, from the season lookup.
#pragma once
#include <QString>

struct structMetaDataEpisodes
{
  QString sSeriesImdb;  // 7 digits
  QString sImdb;        // episode id without "tt"
  QString sSeason;
  QString sEpisode;
  QString sTitle;
};
