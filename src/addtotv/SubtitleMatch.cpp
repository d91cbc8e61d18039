// Matching subtitle files to queued videos; see the header.
#include "addtotv/SubtitleMatch.h"

#include "services/SubtitleImport.h"
#include "state/Globals.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The path without its last extension; a dot inside a folder name or at the
// start of the name is no extension.
QString StripExtension(const QString &path)
{
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (dot <= slash + 1)
    return path;
  return path.left(dot);
}

QString Extension(const QString &path)
{
  const QString stripped = StripExtension(path);
  return stripped.size() == path.size() ? QString() : path.mid(stripped.size() + 1);
}

}  // namespace

namespace SubtitleMatch {

QString LangFromName(const QString &subtitlePath)
{
  const QString code = Extension(StripExtension(QDir::fromNativeSeparators(subtitlePath)));
  const QString key = code.toLower();
  if (code.size() != 2 || !Globals::dicGlbSupportedLangs639_1ToName.contains(key)
      || !Globals::dicGlbSupportedLangs639_1To639_2.contains(key))
    return {};
  return code;
}

structMetaDataSubs NewRecord(const QString &subtitlePath, const QString &videoPath)
{
  structMetaDataSubs record;
  record.oSubFile = subtitlePath;
  record.oVidFile = videoPath;
  const QString code = LangFromName(subtitlePath);
  if (!SetLanguage(record, code)) {
    record.bHasLanguage = false;
    record.sLangName = QStringLiteral("...");
    return record;
  }
  record.sLang639_1 = code;  // as the name writes it
  return record;
}

bool SetLanguage(structMetaDataSubs &record, const QString &code639_1)
{
  const QString key = code639_1.toLower();
  if (key.isEmpty() || !Globals::dicGlbSupportedLangs639_1ToName.contains(key))
    return false;
  record.bHasLanguage = true;
  record.sLang639_1 = key;
  record.sLang639_2 = Globals::dicGlbSupportedLangs639_1To639_2.value(key);
  record.sLangName = Globals::dicGlbSupportedLangs639_1ToName.value(key);
  record.sDefaultLangEncoding = Globals::dicGlbSupportedLangsDefaultsMapping.value(key);
  return true;
}

bool Matches(const QString &subtitlePath, const QString &videoPath)
{
  // The folder is a native path and compares exactly; only the names
  // compare ignoring case.
  const QFileInfo video(QDir::fromNativeSeparators(videoPath));
  const QFileInfo subtitle(QDir::fromNativeSeparators(subtitlePath));
  if (video.path() != subtitle.path())
    return false;
  const QString base = StripExtension(video.fileName());
  const QString name = StripExtension(subtitle.fileName());
  if (name.compare(base, Qt::CaseInsensitive) == 0)
    return true;
  const QString shorter = StripExtension(name);
  return name.size() - shorter.size() == 3 && shorter.compare(base, Qt::CaseInsensitive) == 0;
}

QStringList SubtitlesIn(const QString &folder)
{
  QStringList found;
  const QFileInfoList entries =
    QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
  // A link to a subtitle file is one of the folder's files, under its own
  // name, as a dropped link is; its target is never looked for elsewhere.
  for (const QFileInfo &entry : entries)
    if (SubtitleImport::Accepts(entry))
      found << QDir::toNativeSeparators(entry.filePath());
  found.sort(Qt::CaseInsensitive);
  return found;
}

}  // namespace SubtitleMatch
