// Which files the video queues (Download, Add to TV) take, and which files in a
// watched folder are videos worth watching. A file's type is that of the registered file
// type its extension matches (DropTypes must be set up).
#pragma once

#include <QFileInfo>
#include <QString>

namespace VideoFileRules {

// Videos of this length or shorter are not queued.
inline constexpr qint64 kMinVideoBytes = 10240000;

// The queue takes the file: a video type, a name not beginning with ".",
// and more than kMinVideoBytes long.
bool AcceptsForQueue(const QFileInfo &file);

// A watched folder's file is looked at: it exists, is of a video type and
// holds at least one byte.
bool IsWatchCandidate(const QFileInfo &file);

} // namespace VideoFileRules
