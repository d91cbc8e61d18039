/*
 * Runs one conversion job as a chain of ffmpeg passes that alternate between two hidden work files
 * beside the output, each pass reading the current one and writing the other. The result is then
 * hard-linked to the output, and the video is added to the TV library unless that step is skipped.
 * Every step first sends its progress chunk, and ConvertControls can force a step to fail, slow
 * the progress or report past the total. Temporary files are registered with KillSafety on
 * construction and removed by the destructor, which also removes a placed output unless run
 * finished.
 */
#include "Conversion.h"

#include "ConvertControls.h"
#include "KillSafety.h"
#include "LibraryImport.h"
#include "Mp4Passes.h"
#include "ToolRun.h"
#include "shared/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cmath>

#include <unistd.h>

namespace {

// Upper bound of every percent chunk, so "100" is never shown.
constexpr int kLastPercent = 99;

// The milliseconds of an ffmpeg progress line, or -1.
qint64 progressMs(const QByteArray &line)
{
  static const QByteArray key = "out_time_us=";
  if (!line.startsWith(key))
    return -1;
  bool ok = false;
  const qint64 us = line.mid(key.size()).toLongLong(&ok);
  // E.g. "out_time_us=1500000" gives 1500; unparsable or negative values give -1.
  return ok && us >= 0 ? us / 1000 : -1;
}

QString percentChunk(int percent)
{
  // Zero-padded to two digits: 5 reads "(05/100)".
  return QStringLiteral("ISO File Writing: (%1/100)").arg(qBound(0, percent, kLastPercent), 2, 10, QLatin1Char('0'));
}

} // namespace

Conversion::Conversion(const ConversionJob &job, const VideoProbe &probe, const ProgressOutput &progress)
  : m_job(job), m_probe(probe), m_progress(progress)
{
  // Both work files and the chapter file are registered before any pass can create them.
  m_work << hiddenBeside(QStringLiteral(".1.part")) << hiddenBeside(QStringLiteral(".2.part"));
  m_chapterFile = hiddenBeside(QStringLiteral(".chapters"));
  for (const QString &file : m_work + QStringList{m_chapterFile})
    KillSafety::remember(file);
}

Conversion::~Conversion()
{
  for (const QString &file : m_work + QStringList{m_chapterFile}) {
    QFile::remove(file);
    KillSafety::forget(file);
  }
  // An output is removed only if this object placed it and run did not complete.
  if (m_outputPlaced) {
    if (!m_finished)
      QFile::remove(m_job.output);
    KillSafety::forget(m_job.output);
  }
}

QString Conversion::hiddenBeside(const QString &suffix) const
{
  const QFileInfo output(m_job.output);
  // E.g. "/v/Movie.mp4" with ".1.part" gives "/v/.Movie.mp4.1.part".
  return output.absoluteDir().filePath(QLatin1Char('.') + output.fileName() + suffix);
}

qint64 Conversion::totalMs() const
{
  // E.g. 12.3456 s rounds to 12346 ms.
  return qint64(std::llround(m_probe.durationSeconds * 1000));
}

QString Conversion::nextFile() const
{
  return m_work.at(m_current == 0 ? 1 : 0);
}

bool Conversion::begin(const char *step, const QString &chunk, QString &error) const
{
  // The chunk goes out before the forced-failure check, so a failing step still shows its start.
  m_progress.chunk(chunk);
  if (!ConvertControls::failsAt(step))
    return true;
  error = QStringLiteral("Conversion failed: forced at %1").arg(QLatin1String(step));
  return false;
}

bool Conversion::pass(const QStringList &args, const std::function<void(qint64)> &onMs, QString &error)
{
  const auto onLine = [&onMs](const QByteArray &line) {
    const qint64 ms = progressMs(line);
    if (ms >= 0 && onMs)
      onMs(ms);
  };
  const ToolRun::Result result = ToolRun::run(QStringLiteral("ffmpeg"), args, onLine);
  if (!result.ok) {
    error = QStringLiteral("Conversion failed: ffmpeg could not write the video");
    return false;
  }
  // m_current flips only after a successful pass, so m_work.at(m_current) always names the last
  // file written.
  m_current = m_current == 0 ? 1 : 0;
  return true;
}

bool Conversion::transcode(QString &error)
{
  const qint64 total = totalMs();
  const int pace = ConvertControls::paceMs();
  const auto report = [&](qint64 done) {
    m_progress.chunk(QStringLiteral("ffmpeg: %1/%2").arg(qMin(done, total)).arg(total));
    if (pace > 0)
      QThread::msleep(ulong(pace));
  };
  if (!begin("ffmpeg", QStringLiteral("ffmpeg: 0/%1").arg(total), error))
    return false;
  // A position past the total is reported once before the pass begins.
  if (const qint64 over = ConvertControls::overrunMs(); over > 0) {
    m_progress.chunk(QStringLiteral("ffmpeg: %1/%2").arg(total + over).arg(total));
    if (pace > 0)
      QThread::msleep(ulong(pace));
  }
  qint64 last = 0;
  const auto onMs = [&](qint64 done) {
    // Only advancing positions are reported, each clamped to the total.
    if (done > last) {
      last = done;
      report(done);
    }
  };
  if (!pass(Mp4Passes::transcode(m_job, m_probe, pace > 0, nextFile()), onMs, error))
    return false;
  // If ffmpeg's last position fell short, the total is reported at the end.
  if (last < total)
    report(total);
  return true;
}

bool Conversion::addSubtitles(QString &error)
{
  const int count = int(m_job.subtitles.size());
  // One pass per subtitle, each adding to the last file written; with no subtitles nothing runs.
  for (int i = 0; i < count; ++i) {
    if (!begin("mp4track", QStringLiteral("mp4track: %1/%2").arg(i + 1).arg(count), error)
        || !pass(Mp4Passes::addSubtitle(m_work.at(m_current), m_job.subtitles.at(i), i, nextFile()), nullptr, error))
      return false;
  }
  return true;
}

bool Conversion::setTags(QString &error)
{
  if (!begin("mp4tags", QStringLiteral("mp4tags: setting tags"), error))
    return false;
  QString chapters;
  // The chapter file is written only when chapterSeconds is positive; otherwise an empty path is
  // passed.
  if (m_job.chapterSeconds > 0) {
    if (!SafeWrite::Replace(m_chapterFile, Mp4Passes::chapterText(m_job.chapterSeconds, m_probe.durationSeconds))) {
      error = QStringLiteral("Conversion failed: cannot write the chapter list");
      return false;
    }
    chapters = m_chapterFile;
  }
  return pass(Mp4Passes::tags(m_job, m_work.at(m_current), chapters, nextFile()), nullptr, error);
}

bool Conversion::optimize(QString &error)
{
  if (!m_job.optimize)
    return true;
  if (!begin("optimize", QStringLiteral("MP4Box: optimizing file"), error))
    return false;
  // At least 1 so the division below never divides by zero; e.g. 30000 of 60000 ms gives 50.
  const qint64 total = qMax<qint64>(1, totalMs());
  int last = 0;
  m_progress.chunk(percentChunk(last));
  const auto onMs = [&](qint64 done) {
    const int percent = int(qMin<qint64>(kLastPercent, done * 100 / total));
    if (percent > last) {
      last = percent;
      m_progress.chunk(percentChunk(percent));
    }
  };
  if (!pass(Mp4Passes::optimize(m_work.at(m_current), nextFile()), onMs, error))
    return false;
  if (last < kLastPercent)
    m_progress.chunk(percentChunk(kLastPercent));
  return true;
}

bool Conversion::placeOutput(QString &error)
{
  // link() never replaces a file that appeared meanwhile.
  const QByteArray from = QFile::encodeName(m_work.at(m_current));
  if (::link(from.constData(), QFile::encodeName(m_job.output).constData()) != 0) {
    error = QStringLiteral("Error Code 5: cannot write the output file");
    return false;
  }
  // From here on the destructor deletes the output if a later step fails.
  m_outputPlaced = true;
  KillSafety::remember(m_job.output);
  ::unlink(from.constData());
  return true;
}

bool Conversion::addToLibrary(QString &error)
{
  // This case counts as success and leaves the file in place.
  if (ConvertControls::failsAt("unfiled"))
    return true;  // a converter that leaves its copy where it wrote it
  const QString adding = QStringLiteral("osascript: Adding to TV");
  // With joinsAdding, the 99% chunk and the adding text go out as one chunk.
  if (!begin("import", ConvertControls::joinsAdding() ? percentChunk(kLastPercent) + adding : adding, error))
    return false;
  QString why;
  if (!LibraryImport::import(m_job, why)) {
    error = QStringLiteral("Unable to add the video to the TV library: ") + why;
    return false;
  }
  return true;
}

bool Conversion::run(QString &error)
{
  // Steps run in this order and stop at the first failure, whose error stays in error.
  if (!transcode(error) || !addSubtitles(error) || !setTags(error) || !optimize(error) || !placeOutput(error)
      || !addToLibrary(error))
    return false;
  // Set only after every step, so the destructor keeps the output.
  m_finished = true;
  m_progress.chunk(QStringLiteral("done"));
  return true;
}
