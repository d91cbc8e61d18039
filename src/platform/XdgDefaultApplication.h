// The default application of a file as the desktop's MIME associations name
// it for the file's type (XdgMimeApps), resolved through its desktop entry to
// the program it runs. No process is started for it.
//
// The window asks for every selected video, so the answer for each type is
// kept until one of the files or folders that hold the associations changes.
#pragma once
#include "platform/DefaultApplication.h"
#include "platform/XdgMimeApps.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>

#include <functional>

class XdgDefaultApplication final : public DefaultApplication
{
public:
  // Where the associations are read: the session's folders, or a test's.
  using Source = std::function<XdgMimeApps()>;
  explicit XdgDefaultApplication(Source associations = &XdgMimeApps::FromEnvironment);

  QString applicationFor(const QString &file) override;

  // The MIME type a file is looked up as. A name that can be a video's is a
  // video's: ".ts" and ".m2ts" are transport streams here, not Qt
  // translation files.
  static QString TypeOfFile(const QString &file);

  // The program of a desktop entry's Exec line, as a full path where it can
  // be found; empty when the entry has no Exec line.
  static QString programOfDesktopEntry(const QString &desktopFile);

private:
  // The desktop entry file for the type, from the kept answers while the
  // associations are unchanged.
  QString entryFileFor(const QString &mimeType);

  Source fnAssociations;
  QMutex m_lock;
  QByteArray m_signature;  // the state of the association files of the kept answers
  QHash<QString, QString> m_entryFiles;
};
