// Turns one poster into its cover art off the main thread and stores it in
// Globals::dicGlbCoverArt under the poster's address; then the panels that
// wait for a poster are refreshed (TitleCaches::CoverArtStored).
//
// The poster comes either as the body of a download (Content, with its HTTP
// status) or as a picture the user chose (rawImage, status 200):
//
//   auto *thread = new clsMyThreadGetHttpArtCompleted;
//   thread->Url = address;
//   thread->HTTPStatus = 200;
//   thread->rawImage = picture;
//   thread->Run();   // the object deletes itself when done
//
// The worker works on its own copy of the bytes or picture and touches no
// shared state; the main thread stores its result in one piece.
#pragma once

#include "util/structCoverArt.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class clsMyThreadGetHttpArtCompleted : public QObject
{
  Q_OBJECT

public:
  explicit clsMyThreadGetHttpArtCompleted(QObject *parent = nullptr);

  QString Url;
  qint64 HTTPStatus = 0;
  QByteArray Content;
  QImage rawImage;
  // A picture the user chose: it replaces what the cache holds under Url,
  // and of several chosen for one Url the one started last wins, even when
  // an earlier one finishes after it.
  bool bLatestWins = false;

  // Starts the work; ends at once (and deletes itself) while the
  // application closes, for an answer other than 200, an empty body, or an
  // address already cached (unless the latest picture wins).
  void Run();

  // The work of the worker: decodes the bytes (or takes the picture) and
  // makes the cover art; null when there is no picture.
  static std::shared_ptr<structCoverArt> Process(const QByteArray &content, const QImage &picture);

signals:
  // The work has ended; stored tells whether a new entry went into the cache.
  void Finished(bool stored);

private:
  void Store(std::shared_ptr<structCoverArt> art);
  void End(bool stored);
  // A later picture for the same Url was started after this one.
  bool Overtaken() const;

  // The number of this run among those whose latest picture wins; 0 for others.
  quint64 m_ticket = 0;
};
