// The ffmpeg command lines of a conversion, one per step, each reading the
// file the step before wrote: the video and audio copied or re-encoded
// (libx264, aac) by the conversion kind; one text subtitle track added per
// SRT; the tags, the cover and the chapters; the movie header moved before
// the media data. Every pass writes an MP4 (the "ipod" form, .m4v) and
// reports its progress on standard output.
#pragma once
#include "ConversionJob.h"
#include "VideoProbe.h"

#include <QByteArray>
#include <QStringList>

namespace Mp4Passes {

QStringList transcode(const ConversionJob &job, const VideoProbe &probe, bool paced, const QString &to);
QStringList addSubtitle(const QString &from, const JobSubtitle &subtitle, int trackIndex, const QString &to);
// chapterFile is empty when the job asks for no chapters.
QStringList tags(const ConversionJob &job, const QString &from, const QString &chapterFile, const QString &to);
QStringList optimize(const QString &from, const QString &to);

// The MP4 tags of the job, as "-metadata" arguments.
QStringList tagArguments(const ConversionJob &job);
// An ffmetadata text with a chapter every so many seconds.
QByteArray chapterText(int everySeconds, double durationSeconds);

} // namespace Mp4Passes
