// One conversion, step by step: each step first reports itself, then does
// the work it names. The steps pass the video on through two intermediate
// files beside the output file, hidden, which go when the conversion ends
// (or is ended); the output file gets its name only when it is complete.
#pragma once
#include "ConversionJob.h"
#include "ProgressOutput.h"
#include "VideoProbe.h"

#include <QStringList>

#include <functional>

class Conversion
{
public:
  Conversion(const ConversionJob &job, const VideoProbe &probe, const ProgressOutput &progress);
  ~Conversion();
  Conversion(const Conversion &) = delete;
  Conversion &operator=(const Conversion &) = delete;

  // False with the reason when a step failed.
  bool run(QString &error);

private:
  bool transcode(QString &error);
  bool addSubtitles(QString &error);
  bool setTags(QString &error);
  bool optimize(QString &error);
  bool placeOutput(QString &error);
  bool addToLibrary(QString &error);

  // Reports the step's chunk; false (with the forced error) when the test
  // controls make this step fail.
  bool begin(const char *step, const QString &chunk, QString &error) const;
  // Runs one ffmpeg pass into the next intermediate file; onMs hears the
  // milliseconds of the video written so far.
  bool pass(const QStringList &args, const std::function<void(qint64)> &onMs, QString &error);
  QString nextFile() const;
  QString hiddenBeside(const QString &suffix) const;
  qint64 totalMs() const;

  const ConversionJob &m_job;
  const VideoProbe &m_probe;
  const ProgressOutput &m_progress;
  QStringList m_work;
  QString m_chapterFile;
  int m_current = -1;
  bool m_outputPlaced = false;
  bool m_finished = false;
};
