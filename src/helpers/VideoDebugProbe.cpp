/*
 * Runs ffprobe and, for MP4-family files, MP4Box in turn on one file, each step's callback
 * starting the next and adding to m_text. The one timer serves each step in turn, and Stop or a
 * step's end disconnects it, so no handler left from an earlier step can fire.
 */
#include "helpers/VideoDebugProbe.h"

#include "util/MethodsTools.h"

#include <QProcess>

namespace {

// Ends a process that is no longer wanted and lets it go once it has ended.
void dropProcess(QProcess *process)
{
  if (!process)
    return;
  // Cuts every connection first, so a process being dropped cannot call back into the probe.
  process->disconnect();
  if (process->state() == QProcess::NotRunning) {
    process->deleteLater();
    return;
  }
  // The QProcess is deleted only once it has ended, so it is not destroyed while still running.
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->kill();
}

} // namespace

VideoDebugProbe::VideoDebugProbe(QObject *parent) : QObject(parent)
{
  m_timeout.setSingleShot(true);
}

VideoDebugProbe::~VideoDebugProbe()
{
  if (m_process) {
    m_process->disconnect();
    m_process->kill();
    m_process->waitForFinished(1000);
  }
}

QStringList VideoDebugProbe::FfprobeArgs(const QString &file)
{
  return {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"),
          QStringLiteral("-show_streams"), file};
}

QStringList VideoDebugProbe::Mp4BoxArgs(const QString &file)
{
  return {QStringLiteral("-info"), file};
}

bool VideoDebugProbe::IsMp4Family(const QString &ffprobeOutput)
{
  return ffprobeOutput.contains(QLatin1String("format_name=mov,mp4,m4a"));
}

bool VideoDebugProbe::IsRunning() const
{
  return m_running;
}

void VideoDebugProbe::Stop()
{
  m_timeout.stop();
  m_timeout.disconnect();
  dropProcess(m_process);
  m_process = nullptr;
  m_running = false;
}

void VideoDebugProbe::Start(const QString &file)
{
  // Stopping first detaches the old process and timer handlers, so a run replaced here never emits
  // Finished.
  Stop();
  m_running = true;
  m_file = file;
  m_text = QStringLiteral("Vc Hash: ") + MethodsTools::GetVcHash(file) + QStringLiteral("\n\n");
  runStep(QStringLiteral("ffprobe"), FfprobeArgs(file), [this](const QString &probe) {
    m_text += probe;
    if (!IsMp4Family(probe)) {
      finish();
      return;
    }
    runStep(QStringLiteral("MP4Box"), Mp4BoxArgs(m_file), [this](const QString &listing) {
      m_text += QStringLiteral("\n") + listing;
      finish();
    });
  });
}

void VideoDebugProbe::runStep(const QString &helperName, const QStringList &args, Next next)
{
  auto *process = new QProcess(this);
  m_process = process;
  process->setProcessChannelMode(QProcess::MergedChannels);
  // The finish, start-failure and time-out paths all share this handler. Whichever comes first
  // stops the timer and drops the process, so the other two no longer arrive.
  auto done = [this, process, next](const QString &trouble) {
    m_timeout.stop();
    m_timeout.disconnect();
    const QString output = QString::fromUtf8(process->readAll()) + trouble;
    dropProcess(process);
    m_process = nullptr;
    next(output);
  };
  connect(process, &QProcess::finished, this, [done] { done(QString()); });
  connect(process, &QProcess::errorOccurred, this, [done, helperName](QProcess::ProcessError error) {
    // Only a start failure ends the step here; for a process that did start, finished or the timer
    // ends it.
    if (error == QProcess::FailedToStart)
      done(helperName + QStringLiteral(" could not be started.\n"));
  });
  connect(&m_timeout, &QTimer::timeout, this, [done, helperName] {
    // With 30000 ms this reads "was stopped after 30 s."; 1500 ms would give "1.5".
    done(helperName + QStringLiteral(" was stopped after %1 s.\n").arg(iTimeoutMs / 1000.0));
  });
  m_timeout.start(iTimeoutMs);
  process->start(MethodsTools::GetHelperApp(helperName), args, QIODevice::ReadOnly);
}

void VideoDebugProbe::finish()
{
  m_running = false;
  emit Finished(m_text);
}
