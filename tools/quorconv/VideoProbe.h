// What ffprobe finds in a video: its video and audio codecs, its height and
// duration, and its text subtitle tracks (those that can be written as SRT;
// picture-based tracks do not count). "getinfo", "extractsubs" and "convert"
// read a video through it, so their counts always agree.
#pragma once
#include <QList>
#include <QString>

struct TextTrack
{
  int streamIndex = 0;
  QString language; // the track's three-letter code, or empty
};

struct VideoProbe
{
  bool isVideo = false;   // ffprobe read it and found a video stream
  int videoStream = 0;
  QString videoCodec;
  int height = 0;
  bool hasAudio = false;
  QString audioCodec;
  double durationSeconds = 0;
  QList<TextTrack> textTracks;

  // 1: remux only (H.264 and AAC already); 2: the audio is re-encoded;
  // 3: the video is re-encoded, 720 lines or fewer; 4: above.
  int conversionKind() const;
  bool copiesVideo() const { return videoCodec == QLatin1String("h264"); }
  bool copiesAudio() const { return !hasAudio || audioCodec == QLatin1String("aac"); }

  static VideoProbe of(const QString &path);
};
