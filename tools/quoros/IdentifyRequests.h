// Requests that identify what a text, a video or a subtitle file is:
// "guessit" (the IMDb id a release name or typed title names), "info" (the
// title of a video, by its hash or else its name) and "ldetect" (the
// language of a subtitle file).
#pragma once
#include <QByteArray>
#include <QString>

class ServiceContext;
class Catalogue;

class IdentifyRequests
{
public:
  static void guessIt(ServiceContext &context);
  static void info(ServiceContext &context);
  static void detectLanguage(ServiceContext &context);

  // The title of a video: by its movie hash, else by its file name; 0 when
  // the catalogue does not know it.
  static qint64 titleOfVideo(const Catalogue &catalogue, const QString &hash, const QString &videoPath);
  // The language of a subtitle file's bytes, as "ldetect" answers it.
  static QString languageOfSubtitle(const QByteArray &bytes);
};
