// The video a subtitle file belongs to, found by name beside it: for
// "Film.en.srt" the video "Film.en.<ext>", else "Film.<ext>". Each folder is
// listed once; what the listing found is kept until Clear, so many
// subtitles of one folder cost one listing. Two videos of the same name up
// to the extension make that name match nothing.
//
// Only video files are candidates (no pictures, folders or subtitles, no
// name starting with "."); paths compare exactly, as Linux file systems do.
// A plain class without widgets, so that every page that pairs subtitles
// with videos can use the same rules.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>

class MatchingVideoSearch
{
public:
  // The matched video's path, or an empty text when there is none.
  QString FindMatchingVideo(const QString &subtitlePath);

  // Forgets every listing (the next search lists its folder again).
  void Clear();

  // The folders listed so far, and the candidates by path without extension
  // (an empty value marks a name that two or more videos share).
  const QSet<QString> &ScannedFolders() const { return m_scanFolders; }
  const QHash<QString, QString> &VideoFiles() const { return m_videoFiles; }

private:
  void ScanFolder(const QString &folder);

  QSet<QString> m_scanFolders;           // dicScanFolders
  QHash<QString, QString> m_videoFiles;  // dicVideoFiles
};
