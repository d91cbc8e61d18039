/*
 * Builds the application's fixed set of file types from one table. Initialize turns each row into
 * a FileType, stores it in its named global and in pAllFileTypes, and registers it, so registry
 * lookups follow table order. The name lists (All, AllVideos and the others) are computed from the
 * table itself, not from the built objects, so they already hold before Initialize runs.
 * IsVideoType combines a registry lookup with those lists.
 */
#include "state/DropTypes.h"

namespace DropTypes {
namespace {

struct Row
{
  // Address of the global that Initialize fills with this row's type.
  FileTypePtr *variable;
  const char *name, *extensions, *macType, *macCreator, *conformsTo, *uti;
};

// Values exactly as the file types have always carried them (three-letter Mac
// codes, ".avi" twice, "jpeg" without its dot included).
const Row kRows[] = {
  {&pSubrip, "application/x-subrip", ".srt", "srt", "", "", ""},
  {&pSpecialFolder, "special/folder", "", "fold", "MACS", "", ""},
  {&pVideoAvi, "video/avi", ".avi;.vfw;.avi", "VfW ", "TVOD", "", ""},
  {&pVideoMp4, "video/mp4", ".mp4", "mpg4", "TVOD", "", ""},
  {&pVideoMpeg, "video/mpeg", ".mpeg;.mpg;.ts", "MPEG", "TVOD", "", "public.mpeg"},
  {&pVideoMsvideo, "video/msvideo", ".avi;.vfw", "VfW ", "TVOD", "", ""},
  {&pVideoQuicktime, "video/quicktime", ".moov;.mov;.qt;.mqv", "MooV", "TVOD", "", "com.apple.quicktime-movie"},
  {&pVideoXM4v, "video/x-m4v", ".m4v", "M4V ", "hook", "", ""},
  {&pVideoXMpeg, "video/x-mpeg", ".mpeg;.mpg", "MPEG", "TVOD", "", "public.mpeg"},
  {&pVideoXMsWmv, "video/x-ms-wmv", ".wmv", "ASF_", "TVOD", "", ""},
  {&pVideoDivx, "video/divx", ".divx;.xvid", "Divx", "", "", ""},
  {&pVideoMkv, "video/mkv", ".mkv", "Mkv", "", "", ""},
  {&pVideoXMsvideo, "video/x-msvideo", ".vfw;.avi", "VfW ", "TVOD", "", ""},
  {&pPng, "image/png", ".png", "PNGf", "ogle", "public.image", "public.png"},
  {&pJpeg, "image/jpeg", "jpeg;.jpg", "JPEG", "prvw", "public.image", "public.jpeg"},
};

// The names of the rows that begin with the prefix, in table order, joined
// by ";".
QString joinedNames(const char *prefix)
{
  QStringList names;
  for (const Row &row : kRows) {
    // A prefix test on the type name: the empty prefix takes all 15 rows, and "video/" takes the
    // eleven video rows.
    if (QByteArrayView(row.name).startsWith(prefix))
      names.append(QString::fromLatin1(row.name));
  }
  return names.join(QLatin1Char(';'));
}

} // namespace

void Initialize()
{
  // A second call returns here, so the globals and the registry are filled only once.
  if (!pAllFileTypes.isEmpty())
    return;
  for (const Row &row : kRows) {
    auto type = std::make_shared<FileType>();
    type->Name = QString::fromLatin1(row.name);
    type->Extensions = QString::fromLatin1(row.extensions);
    type->MacType = QString::fromLatin1(row.macType);
    type->MacCreator = QString::fromLatin1(row.macCreator);
    type->Imported = true;
    type->ConformsTo = QString::fromLatin1(row.conformsTo);
    type->UTI = QString::fromLatin1(row.uti);
    *row.variable = type;
    // The toString call that follows registers the type. Because rows are registered in table
    // order, "clip.avi" first matches video/avi, not video/msvideo.
    pAllFileTypes.append(type);
    (*row.variable)->toString();
  }
}

FileTypePtr Subrip() { return pSubrip; }
FileTypePtr SpecialFolder() { return pSpecialFolder; }
FileTypePtr VideoAvi() { return pVideoAvi; }
FileTypePtr VideoMp4() { return pVideoMp4; }
FileTypePtr VideoMpeg() { return pVideoMpeg; }
FileTypePtr VideoMsvideo() { return pVideoMsvideo; }
FileTypePtr VideoQuicktime() { return pVideoQuicktime; }
FileTypePtr VideoXM4v() { return pVideoXM4v; }
FileTypePtr VideoXMpeg() { return pVideoXMpeg; }
FileTypePtr VideoXMsWmv() { return pVideoXMsWmv; }
FileTypePtr VideoDivx() { return pVideoDivx; }
FileTypePtr VideoMkv() { return pVideoMkv; }
FileTypePtr VideoXMsvideo() { return pVideoXMsvideo; }
FileTypePtr Png() { return pPng; }
FileTypePtr Jpeg() { return pJpeg; }

QString All()
{
  // Computed from kRows on the first call; every later call returns the same text.
  static const QString names = joinedNames("");
  return names;
}

QString AllVideos()
{
  static const QString names = joinedNames("video/");
  return names;
}

QString Subtitles()
{
  static const QString names = joinedNames("application/x-subrip");
  return names;
}

QString Folders()
{
  static const QString names = joinedNames("special/folder");
  return names;
}

bool IsVideoType(const QString &path)
{
  // Empty when no registered type matches, which includes every path before Initialize has
  // registered the types.
  const QString type = FileTypeRegistry::TypeNameOf(path);
  if (type.isEmpty() || !All().contains(type, Qt::CaseInsensitive))
    return false;
  // Removing these four non-video names leaves only the eleven video types.
  static const QStringList excluded{QStringLiteral("special/folder"), QStringLiteral("image/jpeg"),
                                    QStringLiteral("image/png"), QStringLiteral("application/x-subrip")};
  return !excluded.contains(type, Qt::CaseInsensitive);
}

} // namespace DropTypes
