// A kind of file that the application accepts, and the registry of the kinds in
// use. Drop targets and dialogs name their accepted kinds by one text of type
// names joined by ";" (DropTypes::All, or types joined with +).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class FileType : public std::enable_shared_from_this<FileType>
{
public:
  QString Name;        // "video/mp4"; what filters name
  QString Extensions;  // ".mp4;.m4v"; empty for folders
  QString MacType;
  QString MacCreator;
  QString MimeType;
  bool Imported = false;
  QString ConformsTo;
  QString UTI;

  // The name; the first conversion also registers the type.
  QString toString() const;
  // The extensions in lower case with a leading dot.
  QStringList extensionList() const;
  // True when the file on disk is of this kind (folders for the folder kind;
  // otherwise the extension, ignoring case).
  bool matches(const QString &path) const;
  // The same test on a name already lower-cased, for a caller that asks
  // many types about one file and looks the file up only once.
  bool matchesName(const QString &lowerName, bool isDir) const;
  bool isFolderType() const { return Name == QLatin1String("special/folder"); }

private:
  mutable bool m_registered = false;
};

using FileTypePtr = std::shared_ptr<FileType>;

// Joining types, or a type and a text, gives their names separated by ";".
QString operator+(const FileTypePtr &a, const FileTypePtr &b);
QString operator+(const FileTypePtr &a, const QString &b);
QString operator+(const QString &a, const FileTypePtr &b);

namespace FileTypeRegistry {

QList<std::shared_ptr<const FileType>> Registered();
// The name of the first registered type that the file matches; empty for none.
QString TypeNameOf(const QString &path);
// True when the file matches a registered type named in `acceptedNames`.
bool Accepts(const QString &acceptedNames, const QString &path);
// Dialog patterns ("*.srt") of the registered types named in `acceptedNames`.
QStringList Patterns(const QString &acceptedNames);

} // namespace FileTypeRegistry
