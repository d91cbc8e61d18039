// The TV app's library, as the conversion job asks it before it converts a
// title: is this movie or episode there already, and which entry came from
// a given converter output. Texts compare ignoring case, season and episode
// as numbers; the values are always data, never part of a query.
#pragma once
#include "shared/TvLibraryIndex.h"

#include <QString>

#include <optional>

class TvLibrary
{
public:
  virtual ~TvLibrary() = default;

  // A movie of this name and year.
  virtual bool hasMovie(const QString &name, const QString &year) const = 0;
  // An episode of this show and name, with this season and episode number
  // (numbers given as texts, as the metadata holds them; a text that is no
  // number is never found).
  virtual bool hasEpisode(const QString &show, const QString &name, const QString &season,
                          const QString &episode) const = 0;
  // The entry imported from this converter output file, where the
  // converter keeps the library's index.
  virtual std::optional<TvLibraryEntry> entryFromOutput(const QString &outputFile) const = 0;
  // The library's folder, which an entry's file is relative to.
  virtual QString folder() const = 0;
};
