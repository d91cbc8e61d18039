#include "title/clsMyThreadGetHttpArtCompleted.h"

#include "state/Globals.h"
#include "title/CoverArtMaker.h"
#include "state/TitleCaches.h"

#include <QFutureWatcher>
#include <QtConcurrent>

clsMyThreadGetHttpArtCompleted::clsMyThreadGetHttpArtCompleted(QObject *parent) : QObject(parent) {}

void clsMyThreadGetHttpArtCompleted::Run()
{
  const bool downloaded = rawImage.isNull();
  if (Globals::bGlbIsClosing || (downloaded && Content.isEmpty()) || HTTPStatus != 200
      || Globals::dicGlbCoverArt.contains(Url)) {
    End(false);
    return;
  }
  auto *watcher = new QFutureWatcher<std::shared_ptr<structCoverArt>>(this);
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
  if (!art) {
    End(false);
    return;
  }
  // A poster for the same address that finished first keeps its entry, so
  // the pictures on show stay the cached ones.
  const bool added = !Globals::dicGlbCoverArt.contains(Url);
  if (added)
    Globals::dicGlbCoverArt.insert(Url, std::move(art));
  if (!Globals::bGlbIsClosing)
    TitleCaches::instance()->AnnounceCoverArt(Url);
  End(added);
}

void clsMyThreadGetHttpArtCompleted::End(bool stored)
{
  emit Finished(stored);
  deleteLater();
}
