// The desktop entry that opens a MIME type by default, read from the files
// in which desktops record the user's and the system's choices: the
// mimeapps.list files of the configuration and data folders (a desktop's own
// "<desktop>-mimeapps.list" before the common one), the older defaults.list,
// and the types that installed entries declare (mimeinfo.cache, or the
// entries' MimeType lines where a folder has no cache).
//
// The folders are given most important first, as XDG_CONFIG_HOME and
// XDG_CONFIG_DIRS, XDG_DATA_HOME and XDG_DATA_DIRS list them. Nothing is
// kept between questions: XdgDefaultApplication keeps the answers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class XdgMimeApps
{
public:
  XdgMimeApps(QStringList configDirs, QStringList dataDirs, QStringList desktops);

  // The folders and desktops of this session's environment.
  static XdgMimeApps FromEnvironment();

  // The desktop entry id chosen for the type: the first installed entry of
  // the most important [Default Applications] line that has one; failing
  // that, the first installed entry associated with the type and not
  // removed. Empty when nothing opens the type.
  QString DefaultEntry(const QString &mimeType) const;

  // The full path of an installed desktop entry; empty when none is.
  QString EntryPath(const QString &entryId) const;

  // Every file and folder whose change can change an answer, in a fixed
  // order (existing or not).
  QStringList WatchedPaths() const;

private:
  struct ListFile
  {
    QString sPath;
    // The applications folder whose installed entries come after this
    // list (the last list of a data folder); empty for the others.
    QString sDeclaredIn;
  };
  // The association lists in order of importance.
  QList<ListFile> ListFiles() const;
  QStringList ApplicationDirs() const;
  QString FirstInstalled(const QStringList &entries) const;
  // The entries of a folder's installed desktop files that declare the type.
  QStringList DeclaredIn(const QString &applicationDir, const QString &mimeType) const;

  QStringList oConfigDirs;
  QStringList oDataDirs;
  QStringList oDesktops;
};
