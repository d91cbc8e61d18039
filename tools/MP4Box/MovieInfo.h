// What "-info" tells of an MP4 file, read from its box structure: the
// brands, the duration, each track (id, handler, codec, language, samples),
// the iTunes-style tags, the cover, the chapters, and whether the movie
// header comes before the media data.
#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

struct MovieTrack
{
  quint64 iId = 0;
  QByteArray handler;  // "vide", "soun", "sbtl", "text"...
  QByteArray codec;    // the first sample entry: "avc1", "mp4a", "tx3g"...
  QString sLanguage;   // ISO 639-2/T code
  quint64 iSamples = 0;
  quint64 iTimescale = 0;
  quint64 iDuration = 0;
};

struct MovieChapter
{
  double dStartSeconds = 0;
  QString sTitle;
};

struct MovieInfo
{
  QByteArray majorBrand;
  quint64 iMinorVersion = 0;
  QList<QByteArray> compatibleBrands;
  quint64 iTimescale = 0;
  quint64 iDuration = 0;
  QList<MovieTrack> tracks;
  QList<QPair<QString, QString>> tags;  // name, value
  QString sCover;                       // "jpeg, 1234 bytes"; empty without one
  QList<MovieChapter> chapters;
  bool bHasMediaData = false;
  bool bMovieFirst = false;  // the movie header lies before the media data

  // Reads the file; none (and the reason in error) when it is no ISO file.
  static std::optional<MovieInfo> Read(const QString &path, QString &error);
};
