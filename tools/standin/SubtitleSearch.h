// Finds the subtitles for a video (by its movie hash, then by the title its
// file name names) or for an IMDb id, filters them by language and
// hearing-impaired choice, and ranks them: preferred language first, then
// subtitles made for this very video, then the most downloaded.
#pragma once
#include "Catalogue.h"

#include <QJsonObject>
#include <QStringList>

#include <vector>

struct Candidate
{
  const Subtitle *subtitle = nullptr;
  bool hashMatch = false;
  qint64 downloads = 0;
};

class SubtitleSearch
{
public:
  enum class HearingImpaired { Any, Only, None };

  SubtitleSearch(const Catalogue &catalogue, const QJsonObject &state);

  // "eng,ger" as a list; an empty text means every language.
  static QStringList languages(const QString &list);

  std::vector<Candidate> forVideo(const QString &hash, const QString &videoPath) const;
  std::vector<Candidate> forImdb(qint64 imdb) const;

  void filterAndRank(std::vector<Candidate> &found, const QStringList &languages,
                     HearingImpaired hearingImpaired) const;

private:
  Candidate candidate(const Subtitle &subtitle, bool hashMatch) const;

  const Catalogue &m_catalogue;
  const QJsonObject &m_state;
};
