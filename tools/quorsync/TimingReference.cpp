// Choosing the catalogue subtitle whose timing a video's subtitles follow.
#include "TimingReference.h"

#include "SubtitleSearch.h"

#include <QSet>

#include <algorithm>

namespace TimingReference {

namespace {

// The subtitles made for this very video, or else those of its title.
std::vector<const Subtitle *> pool(const std::vector<Candidate> &found)
{
  const bool anyForVideo = std::any_of(found.begin(), found.end(), [](const Candidate &c) { return c.hashMatch; });
  std::vector<const Subtitle *> subtitles;
  for (const Candidate &c : found) {
    if (c.hashMatch || !anyForVideo)
      subtitles.push_back(c.subtitle);
  }
  return subtitles;
}

} // namespace

const Subtitle *find(const Catalogue &catalogue, const QString &hash, const QString &videoPath, QString &why)
{
  const QJsonObject noState;
  const std::vector<const Subtitle *> subtitles = pool(SubtitleSearch(catalogue, noState).forVideo(hash, videoPath));
  if (subtitles.empty()) {
    why = QStringLiteral("the catalogue knows no subtitle of this video");
    return nullptr;
  }
  for (const Subtitle *s : subtitles) {
    if (s->timingReference)
      return s;
  }
  QSet<QString> groups;
  for (const Subtitle *s : subtitles)
    groups.insert(s->syncGroup);
  if (groups.size() == 1)
    return subtitles.front();
  why = QStringLiteral("the video's subtitles hold several sync groups and none is marked as the timing reference");
  return nullptr;
}

} // namespace TimingReference
