// The episode lists of a series from the OMDb web service, one season per
// request (1, 2, 3 ...), kept in Globals::oGlbMetaDataEpisodes. Each series
// is looked up once per run; when its list is complete, the panel on screen
// rebuilds its episode list (TitleCaches::EpisodesStored).
//
//   clsMyGetEpisodes::GetEpisodes("0944947", QString());   // from season 1
//
// A lookup ends at the last season the service names (never beyond
// kMaxSeasons), and at the first answer that is not a season list.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

class clsMyGetEpisodes : public QObject
{
  Q_OBJECT

public:
  // No series is asked for more seasons than this.
  static constexpr qint64 kMaxSeasons = 100;

  // Starts the request of one season. An empty season starts the lookup of a
  // series (once per run); an empty, "0" or non-numeric season means "1". A
  // series id that is not numeric sends nothing.
  static void GetEpisodes(const QString &seriesImdb, QString season);

  // https://<OMDb host>/?apikey=<key>&i=tt<series>&Season=<season>
  static QUrl SeasonAddress(const QString &seriesImdb, const QString &season);

  // Lets the metadata parser start lookups through GetEpisodes.
  static void Install();

  // Every series id that a lookup was started for (or refused).
  static QHash<QString, bool> &oSeriesDone();

  // The answer of this request's season.
  void PageReceived(const QString &url, qint64 httpStatus, const QByteArray &body);

  QString seriesImdb;
  QString season;

private:
  explicit clsMyGetEpisodes(QObject *parent = nullptr);
  // Appends the season's episodes; false at an item that is not an object.
  bool AddEpisodes(const class QJsonArray &items) const;
  // Asks for the next season, or ends the lookup with the refresh.
  void NextSeasonOrEnd(const QString &answerSeason, const QString &totalSeasons);
};
