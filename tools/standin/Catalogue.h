// The service's data: accounts, titles with their metadata, videos known by
// their movie hash, and subtitles. Loaded from a JSON file (see
// tools/README.md for its format); subtitle texts are inline or files beside
// the catalogue.
#pragma once
#include "NameGuesser.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

struct Account
{
  QString user;
  QString passwordMd5;
  QString userId;
  QString nickname;
  QString rank;
  QString languages;
  QString webLanguage;
  int uploads = 0;
  int downloads = 0;
  int quota = 0;
};

struct Title
{
  qint64 imdb = 0;
  QString recordId;
  QString kind;          // "movie", "series" or "episode"
  QString title;
  QString episodeTitle;
  qint64 seriesImdb = 0;
  int season = -1;
  int episode = -1;
  QHash<QString, QString> fields; // the other metadata texts, by catalogue key
};

struct Video
{
  QString hash;
  qint64 size = 0;
  qint64 imdb = 0;
  QString release;
  QString fps;
  qint64 durationMs = 0;
  int width = 0;
  int height = 0;
};

struct Subtitle
{
  QString fileId;
  qint64 imdb = 0;
  QString language;
  QString release;
  bool hearingImpaired = false;
  qint64 downloads = 0;
  QString rank;
  QStringList hashes;
  QString syncGroup;
  bool timingReference = false; // the timing the others of its video are measured against
  QString file;          // path relative to the catalogue's folder
  QByteArray text;       // inline text, when there is no file
  bool hasText = false;
};

class Catalogue
{
public:
  bool load(const QString &path, QString &error);
  // Adds subtitles uploaded earlier (from the state file).
  void addUploads(const QJsonArray &uploads);

  QString folder() const { return m_folder; }
  QString site() const { return m_site; }
  int anonymousQuota() const { return m_anonymousQuota; }

  const Account *account(const QString &user) const;
  const Title *title(qint64 imdb) const;
  const Video *video(const QString &hash) const;
  const Subtitle *subtitle(const QString &fileId) const;
  const std::vector<Subtitle> &subtitles() const { return m_subtitles; }
  const std::vector<Title> &titles() const { return m_titles; }

  // The title a video belongs to, by its hash; 0 when unknown.
  qint64 imdbOfHash(const QString &hash) const;
  // The title, or the episode, that a guessed name stands for.
  const Title *findByGuess(const NameGuess &guess) const;

  // The subtitle file's bytes; false with an error text when unreadable.
  bool content(const Subtitle &subtitle, QByteArray &bytes, QString &error) const;

private:
  QString m_folder;
  QString m_site;
  int m_anonymousQuota = 20;
  std::vector<Account> m_accounts;
  std::vector<Title> m_titles;
  std::vector<Video> m_videos;
  std::vector<Subtitle> m_subtitles;
};
