// The download of one poster picture. The answer, whatever its status, goes
// to a clsMyThreadGetHttpArtCompleted, which judges and processes it. No
// reference needs to be kept: the request lives until it is answered or
// has failed; a failure ends silently.
//
//   clsMyGetHttpArt::Send(address);   // as the metadata parser asks
#pragma once

#include <QByteArray>
#include <QString>

namespace clsMyGetHttpArt {

// GET of the address with the headers of MetaParser::PosterRequest; false
// when it is not an http or https address (nothing is sent).
bool Send(const QString &address);

// The answer: starts the poster's processing unless the application closes.
void PageReceived(const QString &url, qint64 httpStatus, const QByteArray &content);

// Lets the metadata parser fetch posters through Send.
void Install();

} // namespace clsMyGetHttpArt
