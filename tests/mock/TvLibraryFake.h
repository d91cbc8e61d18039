// Stand-in for the TV library in tests: holds the entries a test puts in,
// answers from them as the real library does, and records every question.
#pragma once
#include "platform/TvLibrary.h"

#include <QList>
#include <QStringList>

#include <algorithm>

class TvLibraryFake final : public TvLibrary
{
public:
  // Matches a movie by title ignoring case and by exact year text, skipping episode entries; every
  // call is logged as "movie|name|year", even when nothing matches.
  bool hasMovie(const QString &name, const QString &year) const override
  {
    questions.append(QStringLiteral("movie|%1|%2").arg(name, year));
    return std::any_of(entries.cbegin(), entries.cend(), [&](const TvLibraryEntry &entry) {
      return !entry.isEpisode() && entry.title.compare(name, Qt::CaseInsensitive) == 0 && entry.year == year;
    });
  }

  // Season and episode arrive as text and are trimmed and parsed before comparing with the entry's
  // numbers, so " 3" matches 3; text that does not parse becomes 0.
  bool hasEpisode(const QString &show, const QString &name, const QString &season,
                  const QString &episode) const override
  {
    questions.append(QStringLiteral("episode|%1|%2|%3|%4").arg(show, name, season, episode));
    return std::any_of(entries.cbegin(), entries.cend(), [&](const TvLibraryEntry &entry) {
      return entry.isEpisode() && entry.show.compare(show, Qt::CaseInsensitive) == 0
             && entry.episodeTitle.compare(name, Qt::CaseInsensitive) == 0
             && entry.season == season.trimmed().toInt() && entry.episode == episode.trimmed().toInt();
    });
  }

  // Returns the first entry whose source equals the output path exactly, with case counted, or
  // nothing.
  std::optional<TvLibraryEntry> entryFromOutput(const QString &outputFile) const override
  {
    questions.append(QStringLiteral("output|%1").arg(outputFile));
    for (const TvLibraryEntry &entry : entries) {
      if (entry.source == outputFile)
        return entry;
    }
    return std::nullopt;
  }

  QString folder() const override { return libraryFolder; }

  QList<TvLibraryEntry> entries;
  QString libraryFolder;
  // Mutable because the const queries append to it.
  mutable QStringList questions;
};
