/*
 * Answers every question by reading the whole index afresh through entries() and scanning the
 * list. Movies match on title and year, and episodes on show, title and the season and episode
 * numbers. An output matches on the exact source path. A failed read gives whatever list read()
 * left, and each question is answered from that.
 */
#include "platform/LinuxTvLibrary.h"

#include <algorithm>
#include <optional>

namespace {

bool sameText(const QString &a, const QString &b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Empty when the trimmed text is not a whole number: " 3 " gives 3, while "3a" or "" gives
// nothing.
std::optional<int> numberOf(const QString &text)
{
  bool ok = false;
  const int number = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

LinuxTvLibrary::LinuxTvLibrary(const QString &folder, Note note) : m_folder(folder), m_note(std::move(note)) {}

QList<TvLibraryEntry> LinuxTvLibrary::entries() const
{
  QList<TvLibraryEntry> list;
  QString why;
  // The reason is reported only when a note function was given, so a null Note is allowed.
  if (!TvLibraryIndex::read(m_folder, list, why) && m_note)
    m_note(QStringLiteral("TV library: %1").arg(why));
  return list;
}

bool LinuxTvLibrary::hasMovie(const QString &name, const QString &year) const
{
  const QList<TvLibraryEntry> list = entries();
  return std::any_of(list.cbegin(), list.cend(), [&](const TvLibraryEntry &entry) {
    // Episodes are skipped, so a movie never matches an episode that has the same title.
    return !entry.isEpisode() && sameText(entry.title, name) && sameText(entry.year, year);
  });
}

bool LinuxTvLibrary::hasEpisode(const QString &show, const QString &name, const QString &season,
                                const QString &episode) const
{
  const std::optional<int> seasonNumber = numberOf(season);
  const std::optional<int> episodeNumber = numberOf(episode);
  // A season or episode that is not a number is never found, and the index is then not read at
  // all.
  if (!seasonNumber || !episodeNumber)
    return false;
  const QList<TvLibraryEntry> list = entries();
  return std::any_of(list.cbegin(), list.cend(), [&](const TvLibraryEntry &entry) {
    return entry.isEpisode() && sameText(entry.show, show) && sameText(entry.episodeTitle, name)
           && entry.season == *seasonNumber && entry.episode == *episodeNumber;
  });
}

std::optional<TvLibraryEntry> LinuxTvLibrary::entryFromOutput(const QString &outputFile) const
{
  // Native paths compare exactly.
  for (const TvLibraryEntry &entry : entries()) {
    // The first entry whose source equals the path wins; paths are neither case folded nor
    // normalized.
    if (entry.source == outputFile)
      return entry;
  }
  return std::nullopt;
}
