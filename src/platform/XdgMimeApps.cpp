/*
 * Answers which desktop entry opens a MIME type by reading the XDG association files from disk on
 * every call. ListFiles orders the list paths: every config folder, then every applications folder
 * of the data folders, each desktop's own list before the common one. DefaultEntry parses them all
 * with readKeyFile and looks first for an installed [Default Applications] entry. Failing that, it
 * merges added associations with the types each applications folder declares, skipping ids an
 * earlier list removed. EntryPath resolves an id to a file, and FirstInstalled uses it to drop ids
 * with no installed file.
 */
#include "platform/XdgMimeApps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>

namespace {

using Groups = QHash<QString, QHash<QString, QString>>;

// The groups of a desktop-style key file; keys keep their slashes, which
// QSettings would take for sub-groups.
Groups readKeyFile(const QString &path)
{
  Groups groups;
  QFile file(path);
  // A missing or unreadable file gives empty groups, so that list contributes nothing.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return groups;
  QString group;
  while (!file.atEnd()) {
    // Lines are trimmed, so indented headers and keys still match; a line starting with # is a
    // comment.
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      // A later header of the same name adds to the same group rather than starting over.
      group = line.mid(1, line.size() - 2);
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // A line needs a key before its '=' and a header above it, so key=value lines before any
    // header are dropped; a repeated key keeps its last value, since insert replaces.
    if (equals > 0 && !group.isEmpty())
      groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
  }
  return groups;
}

QStringList entriesOf(const Groups &groups, const char *group, const QString &mimeType)
{
  // A missing group or key gives an empty list; "a.desktop; ;b.desktop;" gives a.desktop and
  // b.desktop, the blank piece dropped after trimming.
  const QString value = groups.value(QLatin1String(group)).value(mimeType);
  QStringList entries;
  for (const QString &entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString id = entry.trimmed();
    if (!id.isEmpty())
      entries << id;
  }
  return entries;
}

void appendNew(QStringList &list, const QStringList &entries, const QStringList &removed)
{
  for (const QString &entry : entries) {
    // Each id keeps its first place, so earlier, more important sources come first, and an id
    // already removed is never added.
    if (!list.contains(entry) && !removed.contains(entry))
      list << entry;
  }
}

} // namespace

XdgMimeApps::XdgMimeApps(QStringList configDirs, QStringList dataDirs, QStringList desktops)
  : oConfigDirs(std::move(configDirs)), oDataDirs(std::move(dataDirs))
{
  // Names are lowercased for the file names, so GNOME gives gnome-mimeapps.list.
  for (const QString &desktop : desktops) {
    if (!desktop.isEmpty())
      oDesktops << desktop.toLower();
  }
}

XdgMimeApps XdgMimeApps::FromEnvironment()
{
  // XDG_CURRENT_DESKTOP is split at colons: "ubuntu:GNOME" gives two desktops, whose lists are
  // read in that order.
  return XdgMimeApps(QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation),
                     QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation),
                     qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts));
}

QStringList XdgMimeApps::ApplicationDirs() const
{
  QStringList dirs;
  for (const QString &data : oDataDirs)
    dirs << data + QLatin1String("/applications");
  return dirs;
}

QList<XdgMimeApps::ListFile> XdgMimeApps::ListFiles() const
{
  QList<ListFile> files;
  auto listsIn = [this, &files](const QString &dir) {
    for (const QString &desktop : oDesktops)
      files.append({dir + QLatin1Char('/') + desktop + QLatin1String("-mimeapps.list"), QString()});
    files.append({dir + QLatin1String("/mimeapps.list"), QString()});
  };
  for (const QString &config : oConfigDirs)
    listsIn(config);
  for (const QString &applications : ApplicationDirs()) {
    listsIn(applications);
    // defaults.list is the last list of each applications folder and the only one carrying that
    // folder, so DefaultEntry adds the folder's declared types right after it.
    files.append({applications + QLatin1String("/defaults.list"), applications});
  }
  return files;
}

QStringList XdgMimeApps::WatchedPaths() const
{
  QStringList paths;
  for (const ListFile &list : ListFiles())
    paths << list.sPath;
  for (const QString &applications : ApplicationDirs())
    paths << applications << applications + QLatin1String("/mimeinfo.cache");
  return paths;
}

QString XdgMimeApps::EntryPath(const QString &entryId) const
{
  // Ids containing ".." are refused, so an id cannot step out of the applications folders.
  if (entryId.isEmpty() || entryId.contains(QLatin1String("..")))
    return QString();
  // An id "vendor-name.desktop" may also stand for the file vendor/name.desktop.
  QStringList names{entryId};
  // Only the first dash splits: "org-kde-foo.desktop" is also looked for as org/kde-foo.desktop.
  const qsizetype dash = entryId.indexOf(QLatin1Char('-'));
  if (dash > 0)
    names << entryId.left(dash) + QLatin1Char('/') + entryId.mid(dash + 1);
  // Folders are searched in importance order, so an entry in an earlier folder hides a same-named
  // one further on.
  for (const QString &applications : ApplicationDirs()) {
    for (const QString &name : names) {
      const QString path = applications + QLatin1Char('/') + name;
      if (QFileInfo(path).isFile())
        return path;
    }
  }
  return QString();
}

QString XdgMimeApps::FirstInstalled(const QStringList &entries) const
{
  for (const QString &entry : entries) {
    if (!EntryPath(entry).isEmpty())
      return entry;
  }
  return QString();
}

QStringList XdgMimeApps::DeclaredIn(const QString &applicationDir, const QString &mimeType) const
{
  const QString cache = applicationDir + QLatin1String("/mimeinfo.cache");
  // Where the cache exists it alone is read, even if it names entries no longer installed;
  // FirstInstalled drops those later.
  if (QFileInfo::exists(cache))
    return entriesOf(readKeyFile(cache), "MIME Cache", mimeType);
  // No cache: the entries themselves say which types they open.
  QStringList entries;
  const QDir dir(applicationDir);
  for (const QString &name : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name)) {
    const QHash<QString, QString> entry = readKeyFile(dir.filePath(name)).value(QStringLiteral("Desktop Entry"));
    // Only the exact text "true" hides an entry.
    if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
      continue;
    // The type must match exactly, case included; the file name serves as the entry id.
    if (entry.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(mimeType))
      entries << name;
  }
  return entries;
}

QString XdgMimeApps::DefaultEntry(const QString &mimeType) const
{
  if (mimeType.isEmpty())
    return QString();
  // The lists are parsed once, with the same indexes as files, so lists[i] pairs with
  // files[i].sDeclaredIn.
  const QList<ListFile> files = ListFiles();
  QList<Groups> lists;
  lists.reserve(files.size());
  for (const ListFile &file : files)
    lists << readKeyFile(file.sPath);

  // The first list that names an installed default decides.
  for (const Groups &list : lists) {
    const QString chosen = FirstInstalled(entriesOf(list, "Default Applications", mimeType));
    if (!chosen.isEmpty())
      return chosen;
  }

  // Otherwise the associations: those a list adds, then those the entries
  // of each data folder declare, less those a more important list removed.
  QStringList associated, removed;
  for (qsizetype i = 0; i < lists.size(); ++i) {
    appendNew(associated, entriesOf(lists[i], "Added Associations", mimeType), removed);
    // Removals are recorded after this list's additions, so an id a list both adds and removes
    // stays, while later lists and folders cannot add it back.
    removed << entriesOf(lists[i], "Removed Associations", mimeType);
    if (!files[i].sDeclaredIn.isEmpty())
      appendNew(associated, DeclaredIn(files[i].sDeclaredIn, mimeType), removed);
  }
  // Empty when no associated id has an installed file.
  return FirstInstalled(associated);
}
