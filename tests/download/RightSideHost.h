// The Download page's right side without the page: a panel of the page's
// design size with the right panel, the title lines, the metadata text and
// the details pane at their places, and the state that the refresh writes.
#pragma once

#include "common/CoverArtTestKit.h"
#include "state/Globals.h"
#include "state/records/structMetaData.h"
#include "state/records/structSubList.h"
#include "controls/KxLabel.h"
#include "title/TitleArtState.h"
#include "download/DownloadRightSide.h"
#include "title/cntDownloadDetails.h"
#include "i18n/LangCatalogue.h"
#include "util/structCoverArt.h"

#include <QTextEdit>
#include <QWidget>

#include <memory>

class RightSideHost
{
public:
  RightSideHost()
  {
    Globals::InitColors();
    LangCatalogue::InitLanguages();
    // 1024 x 536 is the page's design size. The right panel starts at (468, 6) within it.
    panel.resize(1024, 536);
    rightPanel = new QWidget(&panel);
    rightPanel->setGeometry(468, 6, 550, 530);
    lblMetaData1 = new KxLabel(rightPanel);
    // Child positions are written as page positions minus the right panel's origin (468, 6). For
    // example, page (638, 14) becomes (170, 8) inside `rightPanel`.
    lblMetaData1->setGeometry(638 - 468, 14 - 6, 372, 22);
    lblMetaData2 = new KxLabel(rightPanel);
    lblMetaData2->setGeometry(638 - 468, 36 - 6, 372, 20);
    txtMetaData = new QTextEdit(rightPanel);
    txtMetaData->setGeometry(638 - 468, 60 - 6, 372, 262);
    // The metadata text starts hidden.
    txtMetaData->hide();
    details = new cntDownloadDetails(rightPanel);
    details->setGeometry(476 - 468, 338 - 6, 534, 192);
    // The details pane is given the same `state` object that `side` is built from below, so both
    // work on one art state.
    details->SetArtState(&state);
    // Built last, once every control it is handed exists.
    side = std::make_unique<DownloadRightSide>(
      state, DownloadRightSide::Controls{&panel, rightPanel, lblMetaData1, lblMetaData2, txtMetaData, details});
  }

  // A candidate of the video, selected in the list of subtitles found.
  DownloadRightSide::Selection Select(const std::shared_ptr<structSubList> &candidate, const QString &video) const
  {
    // With a null candidate, fixed values take its place: release "Other.Release", id 999 and key
    // "0000001". The selection then still claims to have a candidate id.
    DownloadRightSide::Selection s;
    s.bSubtitleSelected = true;
    s.sReleaseText = candidate ? candidate->sMovieReleaseName : QStringLiteral("Other.Release");
    s.bHasCandidateId = true;
    s.iCandidateId = candidate ? candidate->iId : 999;
    s.sImdbKey = candidate ? candidate->sIdImdb : QStringLiteral("0000001");
    s.sVideoPath = video;
    // Only the file name is kept, for example "/videos/Opened.mkv" gives "Opened.mkv".
    s.sVideoName = QFileInfo(video).fileName();
    s.oCandidate = candidate;
    return s;
  }

  // An English best-match candidate with a fixed release name. The id defaults to 1, so tests pass
  // a different id when they need two candidates.
  static std::shared_ptr<structSubList> Candidate(const QString &imdb, qint64 id = 1)
  {
    auto c = std::make_shared<structSubList>();
    c->iId = id;
    c->sIdImdb = imdb;
    c->sMovieReleaseName = QStringLiteral("The.Matrix.1999.1080p");
    c->sBest = QStringLiteral("1");
    c->sLangId = QStringLiteral("eng");
    c->sIso639 = QStringLiteral("en");
    c->sHearingImp = QStringLiteral("0");
    c->sUserRank = QStringLiteral("gold member");
    c->sDownlds = QStringLiteral("18422");
    return c;
  }

  // Besides returning the record, this stores it in `Globals::dicGlbMetaData` under `imdb`, where
  // the right side can find it. A later call with the same key replaces the earlier record. The
  // poster address is empty unless one is given.
  static std::shared_ptr<structMetaData> Movie(const QString &imdb, const QString &poster = QString())
  {
    auto m = std::make_shared<structMetaData>();
    m->sImdbID = imdb;
    m->sTitle = QStringLiteral("The Matrix");
    m->sYear = QStringLiteral("1999");
    m->sType = QStringLiteral("movie");
    m->sSeason = QStringLiteral("0");
    m->sEpisode = QStringLiteral("0");
    m->sReleased = QStringLiteral("31 Mar 1999");
    m->sRated = QStringLiteral("R");
    m->sRuntime = QStringLiteral("136 min");
    m->sGenre = QStringLiteral("Action, Sci-Fi");
    m->sImdbRating = QStringLiteral("8.7");
    m->sImdbVotes = QStringLiteral("1,900,000");
    m->sPlot = QStringLiteral("A hacker learns the truth.");
    m->sActors = QStringLiteral("Keanu Reeves");
    m->sDirector = QStringLiteral("The Wachowskis");
    m->sWriter = QStringLiteral("The Wachowskis");
    m->sAwards = QStringLiteral("4 Oscars");
    m->sCountry = QStringLiteral("USA");
    m->sPosterUrl = poster;
    m->sSeriesID = QStringLiteral("0000000");
    Globals::dicGlbMetaData.insert(imdb, m);
    return m;
  }

  // A cover whose pictures and colours are told apart by their values.
  // A cover whose pictures and colours are told apart by their values.
  static std::shared_ptr<structCoverArt> Cover(const QString &address, const QColor &color)
  {
    return CoverArtTestKit::cacheCover(address, color);
  }

  // `panel` owns every child widget. The pointers below only refer to those children and are null
  // until the constructor sets them.
  QWidget panel;
  QWidget *rightPanel = nullptr;
  KxLabel *lblMetaData1 = nullptr;
  KxLabel *lblMetaData2 = nullptr;
  QTextEdit *txtMetaData = nullptr;
  cntDownloadDetails *details = nullptr;
  TitleArtState state;
  std::unique_ptr<DownloadRightSide> side;
};
