// The conversion job file that "convert" names: one JSON object whose keys
// are found by name. read() takes it apart and check() makes sure that the
// files it names are there ("inputfile", every "sfname", "artworkpath") and
// that "outputfile" is not, in a folder that is. Either answers the error
// text of the request when it fails.
#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>

struct JobSubtitle
{
  QString path;
  QString language; // ISO 639-2 code, or empty
};

struct ConversionJob
{
  QString input;
  QString output;
  QList<JobSubtitle> subtitles;
  bool hasMetadata = false;
  QJsonObject metadata;
  int chapterSeconds = 0;
  bool optimize = false;

  static bool read(const QString &path, ConversionJob &job, QString &error);
  bool check(QString &error) const;

  // A metadata text, empty when absent.
  QString meta(const char *key) const;
  QString artwork() const { return meta("artworkpath"); }
  // An episode when "type" is "episode", ignoring case; a movie otherwise.
  bool isEpisode() const;
  // The name of a movie (the input file's base name when there is no
  // metadata), or the show of an episode.
  QString title() const;
  int season() const;
  int episode() const;
  QString year() const;
};
