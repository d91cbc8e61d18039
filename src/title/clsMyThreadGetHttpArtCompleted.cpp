/*
 * Turns one poster into cover art: Run checks the answer and the cache, Process runs on the thread
 * pool, and Store, back on the main thread, puts the result into Globals::dicGlbCoverArt and
 * announces it; End then signals and deletes the object. Each run of a chosen picture takes a
 * ticket under its Url, and only the run holding the Url's last ticket stores.
 */
#include "title/clsMyThreadGetHttpArtCompleted.h"

#include "state/Globals.h"
#include "title/CoverArtMaker.h"
#include "state/TitleCaches.h"

#include <QFutureWatcher>
#include <QHash>
#include <QtConcurrent>

namespace {

// The last ticket given to each Url whose latest picture wins; main thread only.
QHash<QString, quint64> &latestTickets()
{
  static QHash<QString, quint64> tickets;
  return tickets;
}

quint64 nextTicket()
{
  static quint64 ticket = 0;
  return ++ticket;
}

} // namespace

clsMyThreadGetHttpArtCompleted::clsMyThreadGetHttpArtCompleted(QObject *parent) : QObject(parent) {}

void clsMyThreadGetHttpArtCompleted::Run()
{
  // A null rawImage marks a download, so only then must Content be non-empty.
  const bool downloaded = rawImage.isNull();
  if (Globals::bGlbIsClosing || (downloaded && Content.isEmpty()) || HTTPStatus != 200
      || (!bLatestWins && Globals::dicGlbCoverArt.contains(Url))) {
    End(false);
    return;
  }
  if (bLatestWins) {
    // Picture A gets ticket 1, then B gets 2; A finishing after B finds 2 (or none) under the Url
    // and stores nothing.
    m_ticket = nextTicket();
    latestTickets().insert(Url, m_ticket);
  }
  auto *watcher = new QFutureWatcher<std::shared_ptr<structCoverArt>>(this);
  // The watcher is a child of this object, so it goes when End deletes the object.
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] { Store(watcher->result()); });
  watcher->setFuture(QtConcurrent::run(&clsMyThreadGetHttpArtCompleted::Process, Content, rawImage));
}

std::shared_ptr<structCoverArt> clsMyThreadGetHttpArtCompleted::Process(const QByteArray &content,
                                                                         const QImage &picture)
{
  return CoverArtMaker::Make(picture.isNull() ? CoverArtMaker::Decode(content) : picture);
}

void clsMyThreadGetHttpArtCompleted::Store(std::shared_ptr<structCoverArt> art)
{
  if (!art || Overtaken()) {
    End(false);
    return;
  }
  // A downloaded poster for an address that finished first keeps its entry,
  // so the pictures on show stay the cached ones; a chosen picture replaces it.
  const bool added = bLatestWins || !Globals::dicGlbCoverArt.contains(Url);
  if (added)
    Globals::dicGlbCoverArt.insert(Url, std::move(art));
  if (bLatestWins)
    latestTickets().remove(Url);
  if (!Globals::bGlbIsClosing)
    TitleCaches::instance()->AnnounceCoverArt(Url);
  End(added);
}

bool clsMyThreadGetHttpArtCompleted::Overtaken() const
{
  return bLatestWins && latestTickets().value(Url) != m_ticket;
}

void clsMyThreadGetHttpArtCompleted::End(bool stored)
{
  emit Finished(stored);
  deleteLater();
}
