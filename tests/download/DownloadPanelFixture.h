// A Download page against the stand-in service helper: a private catalogue
// that knows the test videos by their hashes, the session signed on, and the
// saving preferences at their defaults.
#pragma once

#include "state/DropTypes.h"
#include "state/Globals.h"
#include "download/DownloadQueueModel.h"
#include "download/cntDownload.h"
#include "title/clsMyGetEpisodes.h"
#include "title/clsMyGetHttpArt.h"
#include "helpers/VcSession.h"
#include "common/QuorosFixture.h"
#include "tools/QuorosHarness.h"

#include <QJsonArray>
#include <QJsonObject>
#include <memory>

class DownloadPanelFixture
{
public:
  static constexpr int kWaitMs = 30000;

  DownloadPanelFixture()
  {
    DropTypes::Initialize();
    Globals::InitColors();
    Globals::iGlbMaxWorkers = 32;
    Globals::bGlbAutoSave = true;
    Globals::bGlbOverWrite = true;
    Globals::bGlbIncludeLangCode = false;
    Globals::bGlbLangPrioDownload = true;
    Globals::sGlbSearchLangs = {QStringLiteral("eng"), QStringLiteral("ger")};
    Globals::bGlbWatchFoldersEnable = false;
    Globals::dicGlbMetaData.clear();
  }

  // Writes the catalogue for the videos: an English best match and a German
  // subtitle for each hash, and points the helper at it. Anonymous sessions
  // may save that many subtitles a day.
  void WriteCatalogue(const QStringList &videos, int quota = 5000)
  {
    QStringList hashes;
    for (const QString &video : videos)
      hashes << QuorosHarness::movieHash(video);
    const QJsonObject title{{"imdb", "0133093"}, {"kind", "movie"}, {"title", "The Matrix"}, {"year", "1999"}};
    const QJsonObject catalogue{
      {"anonymousQuota", quota},
      {"titles", QJsonArray{title}},
      {"subtitles", QJsonArray{QuorosHarness::subtitle("9001", "0133093", "eng", hashes, kEnglish, 900),
                               QuorosHarness::subtitle("9002", "0133093", "ger", hashes, kGerman, 40)}}};
    harness.writeCatalogue(catalogue);
    qputenv("QUOROS_CATALOGUE", harness.cataloguePath().toUtf8());
    qputenv("QUOROS_STATE", harness.path(QStringLiteral("state.json")).toUtf8());
  }

  // A sparse video of that name in the fixture's folder.
  QString Video(const QString &name, qint64 size = 12000000) const { return harness.makeVideo(name, size); }

  bool SignOn()
  {
    QuorosFixture::ResetSession();
    return QuorosFixture::SignOn();
  }

  // The page, built anew, with the poster and episode fetchers in place as
  // the application installs them.
  cntDownload &Page()
  {
    if (!page) {
      clsMyGetHttpArt::Install();
      clsMyGetEpisodes::Install();
      page = std::make_unique<cntDownload>();
    }
    return *page;
  }

  qint64 Status(int row) { return Page().QueueRows()->IsRow(row) ? Page().QueueRows()->Row(row).iStatus : -1; }

  static inline const QString kEnglish = QuorosHarness::srt({QStringLiteral("Hello there.")});
  static inline const QString kGerman = QuorosHarness::srt({QStringLiteral("Guten Tag.")});

  QuorosHarness::Fixture harness;
  std::unique_ptr<cntDownload> page;
};
