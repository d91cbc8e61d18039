// The two titles the conversion tests convert: a movie and an episode of a
// series, as the metadata cache holds them.
#pragma once
#include "state/records/structMetaData.h"

namespace ConversionTitles {

inline structMetaData Movie()
{
  structMetaData meta;
  meta.sTitle = QStringLiteral("Night Train");
  meta.sYear = QStringLiteral("1999");
  meta.sReleased = QStringLiteral("1 Jan 1999");
  meta.sType = QStringLiteral("movie");
  meta.sImdbRating = QStringLiteral("N/A");
  return meta;
}

inline structMetaData Episode()
{
  structMetaData meta = Movie();
  meta.sTitle = QStringLiteral("Harbor Lights");
  meta.sEpisodeTitle = QStringLiteral("The Crossing");
  meta.sSeason = QStringLiteral("2");
  meta.sEpisode = QStringLiteral("5");
  meta.sType = QStringLiteral("episode");
  return meta;
}

} // namespace ConversionTitles
