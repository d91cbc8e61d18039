// The text of "MP4Box -info": the movie's facts, one line each, then one
// block per track.
#pragma once
#include "MovieInfo.h"

#include <QString>

namespace InfoReport {

// "hh:mm:ss.mmm" of a duration in units of the timescale.
QString Duration(quint64 duration, quint64 timescale);

QString Text(const QString &path, const MovieInfo &info);

} // namespace InfoReport
