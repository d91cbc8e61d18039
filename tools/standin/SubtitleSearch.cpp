/*
 * Builds candidate lists from the catalogue and the state object, both held by reference, so both
 * must outlive the search. forVideo or forImdb collects candidates, and filterAndRank then drops
 * and orders them. Each candidate's download count adds the state's extra downloads to the
 * catalogue's own.
 */
#include "SubtitleSearch.h"

#include "NameGuesser.h"
#include "StateStore.h"

#include <QSet>

#include <algorithm>

SubtitleSearch::SubtitleSearch(const Catalogue &catalogue, const QJsonObject &state)
  : m_catalogue(catalogue)
  , m_state(state)
{
}

QStringList SubtitleSearch::languages(const QString &list)
{
  QStringList codes;
  // " Eng,ger" becomes ["eng", "ger"].
  for (const QString &code : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
    codes << code.trimmed().toLower();
  return codes;
}

Candidate SubtitleSearch::candidate(const Subtitle &subtitle, bool hashMatch) const
{
  return {&subtitle, hashMatch, subtitle.downloads + StateStore::extraDownloads(m_state, subtitle.fileId)};
}

std::vector<Candidate> SubtitleSearch::forVideo(const QString &hash, const QString &videoPath) const
{
  std::vector<Candidate> found;
  QSet<qint64> titles;
  // The first pass takes the hash matches and remembers their titles.
  for (const Subtitle &s : m_catalogue.subtitles()) {
    if (s.hashes.contains(hash)) {
      found.push_back(candidate(s, true));
      titles.insert(s.imdb);
    }
  }
  if (const qint64 byHash = m_catalogue.imdbOfHash(hash))
    titles.insert(byHash);
  // The file name is guessed only when neither the subtitles nor the catalogue tie the hash to a
  // title.
  if (titles.isEmpty()) {
    if (const Title *byName = m_catalogue.findByGuess(NameGuesser::guess(videoPath)))
      titles.insert(byName->imdb);
  }
  // The second pass adds the other subtitles of those titles; skipping hash matches keeps them
  // from appearing twice.
  for (const Subtitle &s : m_catalogue.subtitles()) {
    if (!s.hashes.contains(hash) && titles.contains(s.imdb))
      found.push_back(candidate(s, false));
  }
  return found;
}

std::vector<Candidate> SubtitleSearch::forImdb(qint64 imdb) const
{
  std::vector<Candidate> found;
  for (const Subtitle &s : m_catalogue.subtitles()) {
    // An IMDb id of 0 finds nothing.
    if (s.imdb == imdb && imdb != 0)
      found.push_back(candidate(s, false));
  }
  return found;
}

void SubtitleSearch::filterAndRank(std::vector<Candidate> &found, const QStringList &languages,
                                   HearingImpaired hearingImpaired) const
{
  std::erase_if(found, [&](const Candidate &c) {
    // An empty language list keeps every language. "Only" keeps only hearing-impaired subtitles,
    // "None" drops them, and "Any" keeps all.
    if (!languages.isEmpty() && !languages.contains(c.subtitle->language))
      return true;
    if (hearingImpaired == HearingImpaired::Only)
      return !c.subtitle->hearingImpaired;
    return hearingImpaired == HearingImpaired::None && c.subtitle->hearingImpaired;
  });
  // The rank orders by place in the language list (all -1 when the list is empty), then hash
  // matches first, then more downloads, then the lower numeric file id. For example, an English
  // hash match with 10 downloads comes before an English name match with 500.
  const auto rankOf = [&](const Candidate &c) {
    return std::make_tuple(languages.indexOf(c.subtitle->language), !c.hashMatch, -c.downloads,
                           c.subtitle->fileId.toLongLong());
  };
  std::stable_sort(found.begin(), found.end(),
                   [&](const Candidate &a, const Candidate &b) { return rankOf(a) < rankOf(b); });
}
