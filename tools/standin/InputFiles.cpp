/*
 * Wraps file checks, reads and writes so that each failure yields the error text the application
 * expects, and logs the path only in a diagnostic note. The subtitle readers share
 * openSubtitleFile, which classifies the path, and differ only in whether bytes are copied or
 * mapped.
 */
#include "InputFiles.h"

#include "Diagnostics.h"
#include "SubtitleText.h"

#include "shared/SafeWrite.h"

#include <QFile>
#include <QFileInfo>

namespace InputFiles {

namespace {

void note(const QString &what, const QString &path)
{
  Diagnostics::note(what + QStringLiteral(": ") + path);
}

SubtitleRead openSubtitleFile(const QString &path, QFile &file)
{
  const QFileInfo info(path);
  // An empty path counts as missing, before any folder or size test.
  if (path.isEmpty() || !info.exists())
    return SubtitleRead::Missing;
  if (!info.isFile() || info.size() > SubtitleText::kMaxFileSize)
    return SubtitleRead::NoText;
  file.setFileName(path);
  // On Ok the file is left open for the caller to read or map.
  return file.open(QIODevice::ReadOnly) ? SubtitleRead::Ok : SubtitleRead::Unreadable;
}

QString cannotSave(const QString &why)
{
  return QStringLiteral("Error Code 5: cannot save the subtitle: ") + why;
}

} // namespace

bool hashVideo(const QString &path, MovieHash &hash, QString &error)
{
  hash = MovieHash::ofFile(path);
  switch (hash.status()) {
  case MovieHash::Status::Ok:
    return true;
  case MovieHash::Status::Missing:
    error = QStringLiteral("Unable to locate video file");
    break;
  case MovieHash::Status::NotAFile:
    error = QStringLiteral("Unable to get info from file: it is a folder");
    break;
  case MovieHash::Status::TooShort:
    error = QStringLiteral("Unable to get info from file: it is too short to be a video");
    break;
  case MovieHash::Status::Unreadable:
    error = QStringLiteral("Unable to get info from file: it cannot be read");
    break;
  }
  // Every failure is logged with its path, while the returned error never contains it.
  note(error, path);
  return false;
}

SubtitleRead readSubtitleFile(const QString &path, QByteArray &bytes)
{
  QFile file;
  const SubtitleRead read = openSubtitleFile(path, file);
  if (read == SubtitleRead::Ok)
    bytes = file.readAll();
  return read;
}

SubtitleRead mapSubtitleFile(const QString &path, QFile &file, QByteArray &bytes)
{
  const SubtitleRead read = openSubtitleFile(path, file);
  if (read != SubtitleRead::Ok)
    return read;
  // Mapped, a long subtitle is read from the page cache where it lies.
  const uchar *data = file.size() > 0 ? file.map(0, file.size()) : nullptr;
  bytes = data ? QByteArray::fromRawData(reinterpret_cast<const char *>(data), file.size()) : file.readAll();
  return SubtitleRead::Ok;
}

bool readSubtitle(const QString &path, QByteArray &bytes, QString &error)
{
  switch (readSubtitleFile(path, bytes)) {
  case SubtitleRead::Ok:
    return true;
  case SubtitleRead::Missing:
    error = QStringLiteral("Unable to locate subtitle file");
    break;
  case SubtitleRead::NoText:
    error = QStringLiteral("Invalid Format? Unable to parse Subtitle File: no subtitle text");
    break;
  case SubtitleRead::Unreadable:
    error = QStringLiteral("Invalid Format? Unable to parse Subtitle File: it cannot be read");
    break;
  }
  note(error, path);
  return false;
}

SaveCheck checkSavePath(const QString &path, bool overwrite, QString &error)
{
  const QFileInfo info(path);
  const QFileInfo folder(info.absolutePath());
  // Checks run in order: a path such as "/tmp/" has no file name and is refused before the folder
  // is looked at.
  if (path.isEmpty() || info.fileName().isEmpty()) {
    error = cannotSave(QStringLiteral("no file name"));
  } else if (!folder.isDir()) {
    error = cannotSave(QStringLiteral("the folder does not exist"));
  } else if (info.isDir()) {
    error = cannotSave(QStringLiteral("a folder has that name"));
  } else if (info.exists() && !overwrite) {
    // An existing file without overwrite returns with no error text and no note.
    return SaveCheck::Exists;
  } else if (!folder.isWritable()) {
    error = cannotSave(QStringLiteral("the folder is not writable"));
  } else {
    return SaveCheck::Ok;
  }
  note(error, path);
  return SaveCheck::Refused;
}

bool writeSubtitle(const QString &path, const QByteArray &bytes, QString &error)
{
  if (SafeWrite::Replace(path, bytes))
    return true;
  // Any failure of the atomic replace is reported as an unwritable folder.
  error = cannotSave(QStringLiteral("the folder is not writable"));
  note(error, path);
  return false;
}

} // namespace InputFiles
