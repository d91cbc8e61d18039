// The metadata editor's change of a title's cover, without widgets: a JPEG
// or PNG file the user chose or dropped becomes the cover of the edited
// record. The picture is decoded here, on the main thread, with a size
// limit; the cover-art worker turns it into the cache entry under the
// record's own id, which the record's poster field then names.
//
// A file of another kind, or one that holds no readable picture, changes
// nothing; of two pictures in quick succession the later one wins.
#pragma once

#include <QImage>
#include <QString>

class clsMyThreadGetHttpArtCompleted;

namespace MetaArtwork {

// Picture files larger than this are not read.
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;

// The file is of the JPEG or PNG type (by its name).
bool IsPictureFile(const QString &path);
// The picture the file holds; null when it is not a JPEG or PNG file, too
// large, or not readable as a picture.
QImage ReadPicture(const QString &path);

// Makes the file's picture the cover of the record under key in
// Globals::dicGlbMetaData: the field that gives its poster key (squared
// series poster, else series poster, else poster) takes the record's id,
// the cached cover under that key goes, and the worker that makes the new
// one is started and returned (it deletes itself when done). Null when
// nothing was started: not a readable picture, no record (both change
// nothing) or the application closing (the record is changed).
clsMyThreadGetHttpArtCompleted *Change(const QString &key, const QString &path);

} // namespace MetaArtwork
