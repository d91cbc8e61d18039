// The cover change of the metadata editor; see the header.
#include "search/MetaArtwork.h"

#include "helpers/MetaParser.h"
#include "state/DropTypes.h"
#include "state/Globals.h"
#include "title/CoverArtMaker.h"
#include "title/clsMyThreadGetHttpArtCompleted.h"

#include <QFile>

namespace MetaArtwork {
namespace {

// Points the field that gives the record's poster key at its own id.
void pointPosterAtId(structMetaData &record)
{
  // Only the first non-empty field in this order is changed; when all three are empty, the plain
  // poster field takes the id.
  if (!record.sSeriesPosterUrlSquared.isEmpty())
    record.sSeriesPosterUrlSquared = record.sImdbID;
  else if (!record.sSeriesPosterUrl.isEmpty())
    record.sSeriesPosterUrl = record.sImdbID;
  else
    record.sPosterUrl = record.sImdbID;
}

} // namespace

bool IsPictureFile(const QString &path)
{
  return FileTypeRegistry::Accepts(DropTypes::Jpeg() + DropTypes::Png(), path);
}

QImage ReadPicture(const QString &path)
{
  if (!IsPictureFile(path))
    return QImage();
  QFile file(path);
  // The size is checked before the file is opened, so an oversized file is never read. A missing
  // file has size 0 and then fails to open.
  if (file.size() > kMaxFileBytes || !file.open(QIODevice::ReadOnly))
    return QImage();
  return CoverArtMaker::Decode(file.readAll());
}

clsMyThreadGetHttpArtCompleted *Change(const QString &key, const QString &path)
{
  const QImage picture = ReadPicture(path);
  const auto record = Globals::dicGlbMetaData.value(key);
  if (picture.isNull() || !record)
    return nullptr;
  // The record is changed before the closing check, so during shutdown its poster field names the
  // id even though no new cover is made.
  pointPosterAtId(*record);
  if (Globals::bGlbIsClosing)
    return nullptr;
  // The key is read after the field change above. The cached cover under it is removed so the
  // worker's result takes its place.
  const QString posterKey = MetaParser::PosterOf(*record);
  Globals::dicGlbCoverArt.remove(posterKey);
  auto *worker = new clsMyThreadGetHttpArtCompleted;
  worker->Url = posterKey;
  // The worker gets the decoded picture and a 200 status in place of a fetched answer. bLatestWins
  // lets a later change win over this one.
  worker->HTTPStatus = 200;
  worker->rawImage = picture;
  worker->bLatestWins = true;
  worker->Run();
  return worker;
}

} // namespace MetaArtwork
