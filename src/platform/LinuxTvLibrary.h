// The TV library on Linux: a folder with an index that the converter fills
// (shared/TvLibraryIndex.h). The index is read anew for every question, as
// converters add to it at any time. An index that cannot be read answers
// "not there", and the reason goes to the note function (the debug log).
#pragma once
#include "platform/TvLibrary.h"

#include <functional>

class LinuxTvLibrary final : public TvLibrary
{
public:
  using Note = std::function<void(const QString &)>;
  LinuxTvLibrary(const QString &folder, Note note);

  bool hasMovie(const QString &name, const QString &year) const override;
  bool hasEpisode(const QString &show, const QString &name, const QString &season,
                  const QString &episode) const override;
  std::optional<TvLibraryEntry> entryFromOutput(const QString &outputFile) const override;

  QString folder() const override { return m_folder; }

private:
  QList<TvLibraryEntry> entries() const;

  QString m_folder;
  Note m_note;
};
