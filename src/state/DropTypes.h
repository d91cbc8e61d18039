// The 15 kinds of file the application accepts: subtitles, folders, eleven
// video containers and two picture kinds.
#pragma once

#include "state/FileType.h"

namespace DropTypes {

// Builds and registers the 15 types; run once at start-up.
void Initialize();

// No object until Initialize has run; then the same object on every call.
FileTypePtr Subrip();
FileTypePtr SpecialFolder();
FileTypePtr VideoAvi();
FileTypePtr VideoMp4();
FileTypePtr VideoMpeg();
FileTypePtr VideoMsvideo();
FileTypePtr VideoQuicktime();
FileTypePtr VideoXM4v();
FileTypePtr VideoXMpeg();
FileTypePtr VideoXMsWmv();
FileTypePtr VideoDivx();
FileTypePtr VideoMkv();
FileTypePtr VideoXMsvideo();
FileTypePtr Png();
FileTypePtr Jpeg();

// The 15 names joined by ";", in declaration order; valid at any time.
QString All();
// The file's type (by its extension) is one of the video types: not the
// folder, picture or subtitle type, nor a type the application does not take.
bool IsVideoType(const QString &path);
// The names of the eleven video types joined by ";" (the open dialogs' filter).
QString AllVideos();
// The name of the subtitle type alone (the subtitle lists' drop filter);
// valid at any time.
QString Subtitles();
// The name of the folder type alone; valid at any time.
QString Folders();

inline FileTypePtr pSubrip, pSpecialFolder, pVideoAvi, pVideoMp4, pVideoMpeg, pVideoMsvideo, pVideoQuicktime,
  pVideoXM4v, pVideoXMpeg, pVideoXMsWmv, pVideoDivx, pVideoMkv, pVideoXMsvideo, pPng, pJpeg;
inline QList<FileTypePtr> pAllFileTypes;

} // namespace DropTypes
