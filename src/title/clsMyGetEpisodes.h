// The episode lists of a series from the OMDb web service, one season per
// request (1, 2, 3 ...), kept in Globals::oGlbMetaDataEpisodes. Each series
// is looked up once per run; when its list is complete, the panel on screen
// rebuilds its episode list (TitleCaches::EpisodesStored).
//
//   clsMyGetEpisodes::GetEpisodes("0944947", QString());   // from season 1
//
// A lookup asks for the next season while an answer's season differs from
// the count of seasons it gives (never beyond kMaxSeasons), and ends at the
// first answer that is not a season list.
//
// An answer is read on the thread pool; its episodes join the list on the
// main thread, all at once and in the answer's order. An episode whose id
// is in the list already is left out (the list is indexed by that id).
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

struct structMetaDataEpisodes;

class clsMyGetEpisodes : public QObject, public std::enable_shared_from_this<clsMyGetEpisodes>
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

  // Season requests still in hand: sent, or answered and not yet applied.
  static int Underway();

  ~clsMyGetEpisodes() override;

  // Lets the metadata parser start lookups through GetEpisodes.
  static void Install();

  // Every series id that a lookup was started for (or refused).
  static QHash<QString, bool> &oSeriesDone();

  // What one season's answer holds.
  struct SeasonAnswer
  {
    enum class Kind {
      Unreadable,  // no UTF-8 JSON object, or no list of episodes
      Refused,     // "Response" is not "True"
      Season
    };
    Kind kind = Kind::Unreadable;
    // The episodes of the season (of the series and season asked for), in
    // the answer's order, up to an item that is not an object.
    QList<std::shared_ptr<structMetaDataEpisodes>> episodes;
    bool bWhole = true;   // no such item ended the list
    bool bCounts = false; // "Season" and "totalSeasons" are both given
    QString sAnswerSeason;
    QString sTotalSeasons;
  };

  // Reads an answer's body for the series and season asked for. Any thread.
  static SeasonAnswer ReadSeason(const QByteArray &body, const QString &seriesImdb, const QString &season);

  // The answer of this request's season.
  void PageReceived(const QString &url, qint64 httpStatus, const QByteArray &body);

  QString seriesImdb;
  QString season;

private:
  explicit clsMyGetEpisodes(QObject *parent = nullptr);
  // Applies the answer read: keeps its episodes and asks for the next season.
  void Event_AnswerRead(const SeasonAnswer &answer);
  // Appends the episodes whose ids are not in the list yet.
  static void AddEpisodes(const QList<std::shared_ptr<structMetaDataEpisodes>> &episodes);
  // Applies the answers read, in the order they arrived, up to the first
  // one still being read.
  static void applyReadAnswers();
  // Asks for the next season, or ends the lookup with the refresh.
  void NextSeasonOrEnd(const QString &answerSeason, const QString &totalSeasons);
};
