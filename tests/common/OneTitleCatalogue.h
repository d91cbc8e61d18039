// The catalogue the real-window walks search: one movie, "The Matrix"
// (0133093), with one English subtitle that matches a video made for it.
// While the object lives, the service helper's stand-in reads it and the
// searches ask for English alone.
//
//   OneTitleCatalogue catalogue(QStringLiteral("Film.2001.mkv"));
//   page->lbxFileDrop_DropObject({catalogue.Video()});
#pragma once

#include "common/QuorosFixture.h"
#include "tools/QuorosHarness.h"

#include "state/Globals.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class OneTitleCatalogue
{
public:
  explicit OneTitleCatalogue(const QString &videoName)
    : m_video(Written(m_harness, videoName)),
      m_catalogue("QUOROS_CATALOGUE", m_harness.cataloguePath().toUtf8()),
      m_state("QUOROS_STATE", m_harness.path(QStringLiteral("state.json")).toUtf8()),
      m_languages(Globals::sGlbSearchLangs)
  {
    Globals::sGlbSearchLangs = {QStringLiteral("eng")};
  }
  ~OneTitleCatalogue() { Globals::sGlbSearchLangs = m_languages; }
  OneTitleCatalogue(const OneTitleCatalogue &) = delete;
  OneTitleCatalogue &operator=(const OneTitleCatalogue &) = delete;

  // The video whose hash the subtitle matches.
  const QString &Video() const { return m_video; }

private:
  static QString Written(QuorosHarness::Fixture &harness, const QString &videoName)
  {
    const QString video = harness.makeVideo(videoName);
    const QStringList hashes{QuorosHarness::movieHash(video)};
    const QJsonObject title{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    harness.writeCatalogue(QJsonObject{
      {"anonymousQuota", 5000},
      {"titles", QJsonArray{title}},
      {"subtitles",
       QJsonArray{QuorosHarness::subtitle("9001", "0133093", "eng", hashes, QuorosHarness::srt({"Hello."}), 900)}}});
    return video;
  }

  QuorosHarness::Fixture m_harness;
  QString m_video;
  ScopedEnv m_catalogue;
  ScopedEnv m_state;
  QStringList m_languages;
};
