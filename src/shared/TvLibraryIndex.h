// The index of the TV library: a folder that holds the imported videos and
// "index.json", the list of what they are. The converter stand-in adds to it
// and the application looks titles up in it; both go through this one piece
// of code, so that the file's form and its lock are the same for both. The
// index is written whole and atomically, under a lock, as several converters
// may import at once.
#pragma once
#include "shared/FileLock.h"
#include "shared/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include <functional>

// One imported video.
struct TvLibraryEntry
{
  QString kind;          // "movie" or "episode"
  QString title;         // the movie's name, or the episode's name
  QString year;          // four digits, or empty
  QString show;          // episodes only
  QString episodeTitle;  // episodes only
  int season = 0;
  int episode = 0;
  QString file;          // the video, relative to the library folder
  QString source;        // the converter's output file it was made from

  bool isEpisode() const { return kind == QLatin1String("episode"); }

  QJsonObject toJson() const
  {
    return {{QStringLiteral("kind"), kind},        {QStringLiteral("title"), title},
            {QStringLiteral("year"), year},        {QStringLiteral("show"), show},
            {QStringLiteral("episodeTitle"), episodeTitle}, {QStringLiteral("season"), season},
            {QStringLiteral("episode"), episode},  {QStringLiteral("file"), file},
            {QStringLiteral("source"), source}};
  }

  static TvLibraryEntry fromJson(const QJsonObject &object)
  {
    TvLibraryEntry entry;
    entry.kind = object.value(QStringLiteral("kind")).toString();
    entry.title = object.value(QStringLiteral("title")).toString();
    entry.year = object.value(QStringLiteral("year")).toString();
    entry.show = object.value(QStringLiteral("show")).toString();
    entry.episodeTitle = object.value(QStringLiteral("episodeTitle")).toString();
    entry.season = object.value(QStringLiteral("season")).toInt();
    entry.episode = object.value(QStringLiteral("episode")).toInt();
    entry.file = object.value(QStringLiteral("file")).toString();
    entry.source = object.value(QStringLiteral("source")).toString();
    return entry;
  }
};

namespace TvLibraryIndex {

// The environment variable that names the library folder for the helpers.
inline constexpr const char *kFolderVariable = "QUORLIGHT_TV_LIBRARY";
inline constexpr int kLockWaitMs = 30000;

// "TV Library" in the application's data folder. Written out from the
// generic data folder, so that a helper (a program of another name) finds
// the same place as the application.
inline QString defaultFolder()
{
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
         + QStringLiteral("/Quorlight/TV Library");
}

// The folder the environment names, else the default.
inline QString folderFromEnvironment()
{
  const QString named = qEnvironmentVariable(kFolderVariable);
  return named.isEmpty() ? defaultFolder() : named;
}

inline QString indexPath(const QString &folder)
{
  return QDir(folder).filePath(QStringLiteral("index.json"));
}

inline QString lockPath(const QString &folder)
{
  return QDir(folder).filePath(QStringLiteral(".index.lock"));
}

// The year a job's release date gives: its last four-digit word.
inline QString yearOf(const QString &released)
{
  static const QRegularExpression fourDigits(QStringLiteral("\\b(\\d{4})\\b"));
  QString year;
  for (auto match = fourDigits.globalMatch(released); match.hasNext();)
    year = match.next().captured(1);
  return year;
}

// The UTF-8 length of the character that starts at index, and how many
// UTF-16 units it takes. A lone surrogate is written as U+FFFD.
inline int utf8Width(const QString &text, qsizetype index, qsizetype &units)
{
  const char16_t c = text.at(index).unicode();
  units = 1;
  if (QChar::isHighSurrogate(c) && index + 1 < text.size() && QChar::isLowSurrogate(text.at(index + 1).unicode())) {
    units = 2;
    return 4;
  }
  return c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
}

// A name that is safe as one file name: no separator, control character or
// leading dot, not empty, and of a length every file system takes. One pass
// over the text, so that a title of any length costs no more than reading it.
inline QString safeName(const QString &text)
{
  constexpr int kMaxBytes = 150;
  QString name;
  name.reserve(text.size());
  for (const QChar c : text)
    name += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
              ? QLatin1Char('_')
              : c;
  name = name.simplified();
  // Dots and blanks go together: ". .." must not become "..".
  qsizetype start = 0;
  while (start < name.size() && (name.at(start) == QLatin1Char('.') || name.at(start).isSpace()))
    ++start;
  qsizetype end = start;
  for (int bytes = 0; end < name.size();) {
    qsizetype units = 1;
    const int width = utf8Width(name, end, units);
    if (bytes + width > kMaxBytes)
      break;
    bytes += width;
    end += units;
  }
  name = name.mid(start, end - start).trimmed();
  return name.isEmpty() ? QStringLiteral("Untitled") : name;
}

// The entry a converted video is imported as, from the job file's
// "metadata" object (none: the input file's base name as a movie's name).
inline TvLibraryEntry entryOf(const QJsonObject &metadata, bool hasMetadata, const QString &input,
                              const QString &output)
{
  const auto meta = [&](const char *key) { return metadata.value(QLatin1String(key)).toString(); };
  TvLibraryEntry entry;
  entry.source = output;
  entry.year = yearOf(meta("released"));
  const QString title = hasMetadata ? meta("title") : QFileInfo(input).completeBaseName();
  if (meta("type").compare(QLatin1String("episode"), Qt::CaseInsensitive) == 0) {
    entry.kind = QStringLiteral("episode");
    entry.show = title;
    entry.episodeTitle = meta("episodetitle");
    entry.title = entry.episodeTitle;
    entry.season = meta("season").trimmed().toInt();
    entry.episode = meta("episode").trimmed().toInt();
  } else {
    entry.kind = QStringLiteral("movie");
    entry.title = title;
  }
  return entry;
}

// The folder inside the library that holds the entry's video.
inline QString folderOf(const TvLibraryEntry &entry)
{
  if (!entry.isEpisode())
    return QStringLiteral("Movies");
  return QStringLiteral("TV Shows/") + safeName(entry.show) + QStringLiteral("/Season ")
         + QString::number(entry.season);
}

// The video's file name without its number and extension: "Name (Year)",
// or "Show - S01E02 - Episode".
inline QString baseNameOf(const TvLibraryEntry &entry)
{
  if (!entry.isEpisode())
    return safeName(entry.year.isEmpty() ? entry.title
                                         : entry.title + QStringLiteral(" (") + entry.year + QLatin1Char(')'));
  QString name = entry.show + QStringLiteral(" - S%1E%2")
                                .arg(entry.season, 2, 10, QLatin1Char('0'))
                                .arg(entry.episode, 2, 10, QLatin1Char('0'));
  if (!entry.episodeTitle.isEmpty())
    name += QStringLiteral(" - ") + entry.episodeTitle;
  return safeName(name);
}

// The n-th name a video of this base name takes (1: the plain name; later
// ones when the plain name is taken).
inline QString copyName(const QString &baseName, int n)
{
  return n == 1 ? baseName + QStringLiteral(".m4v") : baseName + QStringLiteral(" %1.m4v").arg(n);
}

// Reads the index. A library without an index is empty; an index that
// cannot be read or parsed answers false with the reason.
inline bool read(const QString &folder, QList<TvLibraryEntry> &entries, QString &why)
{
  entries.clear();
  QFile file(indexPath(folder));
  if (!file.exists())
    return true;
  if (!file.open(QIODevice::ReadOnly)) {
    why = QStringLiteral("cannot open the index: %1").arg(file.errorString());
    return false;
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  if (!document.isObject()) {
    why = QStringLiteral("the index is no JSON object: %1").arg(error.errorString());
    return false;
  }
  for (const QJsonValue &value : document.object().value(QStringLiteral("entries")).toArray())
    entries.append(TvLibraryEntry::fromJson(value.toObject()));
  return true;
}

// Adds an entry. Under the lock, place (which puts the video into the
// library and fills in the entry's file) runs first; the entry is written
// only when it succeeds. Answers false with the reason when anything fails,
// and the index and the folder are then unchanged.
inline bool add(const QString &folder, TvLibraryEntry entry,
                const std::function<bool(TvLibraryEntry &, QString &)> &place, QString &why)
{
  if (!QDir().mkpath(folder)) {
    why = QStringLiteral("cannot make the library folder");
    return false;
  }
  const FileLock lock(lockPath(folder), kLockWaitMs);
  if (!lock.locked()) {
    why = QStringLiteral("the library index is locked");
    return false;
  }
  QList<TvLibraryEntry> entries;
  if (!read(folder, entries, why) || !place(entry, why))
    return false;
  entries.append(entry);
  QJsonArray list;
  for (const TvLibraryEntry &each : entries)
    list.append(each.toJson());
  QString error;
  if (!SafeWrite::Replace(indexPath(folder), QJsonDocument(QJsonObject{{QStringLiteral("entries"), list}}).toJson(),
                          &error)) {
    why = QStringLiteral("cannot write the index: %1").arg(error);
    QFile::remove(QDir(folder).filePath(entry.file)); // no video without its entry
    return false;
  }
  return true;
}

} // namespace TvLibraryIndex
