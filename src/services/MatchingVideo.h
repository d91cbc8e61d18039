// The video that lies beside a subtitle and has its name: "Movie.en.srt"
// finds "Movie.en.mkv", else "Movie.mkv". Each folder is listed once and its
// videos kept by their path without extension; a name two videos share
// ("Movie.mkv" and "Movie.mp4") finds none. Only files of the video types
// count: pictures, subtitles, folders and hidden files never do. Paths
// compare exactly. The Upload page finds the video to upload a subtitle
// with; the Sync page finds the video to time a subtitle against.
#pragma once

#include <QHash>
#include <QString>

class MatchingVideo
{
public:
  // The video's native path, or empty when none matches.
  QString Find(const QString &subtitlePath);

  // Forgets every folder listed: the next search lists them afresh. Only
  // a page's fresh work dictionaries (Clear All among them) call it;
  // removing one subtitle keeps its folder's listing for the others beside it.
  void Clear();

  // The folders listed so far (native paths).
  bool IsListed(const QString &folder) const { return dicScanFolders.contains(folder); }

private:
  void ListFolder(const QString &folder);
  QString Lookup(const QString &key) const;

  // Path without extension: the video, or empty when two videos share it.
  QHash<QString, QString> dicVideoFiles;
  QHash<QString, bool> dicScanFolders;
};
