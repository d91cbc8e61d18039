// Small videos made with the system's ffmpeg for tests of the video debug
// information: an .m4v shaped like the converter's output (a video track, an
// English subtitle track, a cover, a title tag, two chapters, the movie
// header first) and a plain .mkv. Each is a little over 64 KiB, so that the
// movie hash (which reads 64 KiB at each end) has a value.
#pragma once

#include <QString>

namespace TinyVideos {

// The converter-like .m4v at path; moovFirst false leaves the movie header
// after the media data. Empty on success, else what went wrong.
QString MakeM4v(const QString &path, bool moovFirst = true);
// A video-only .mkv at path. Empty on success, else what went wrong.
QString MakeMkv(const QString &path);

} // namespace TinyVideos
