// ffprobe in the Helpers folder: hands its arguments unchanged to the
// system's ffprobe and passes on its output and exit status. Where the system
// has none, it writes a short report of the file instead, whose
// "format_name" follows the extension, so that the video debug window still
// shows something useful (and its MP4Box step still runs for MP4 files).
#include "FallbackReport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <cstdio>

namespace {

// The system's ffprobe: QUOR_SYSTEM_FFPROBE when set (tests name a missing
// one), else the first on PATH that is not this program.
QString systemFfprobe()
{
  if (qEnvironmentVariableIsSet("QUOR_SYSTEM_FFPROBE"))
    return qEnvironmentVariable("QUOR_SYSTEM_FFPROBE");
  const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
  const QStringList folders = qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
  for (const QString &folder : folders) {
    const QFileInfo candidate(QDir(folder).filePath(QStringLiteral("ffprobe")));
    if (candidate.isExecutable() && candidate.canonicalFilePath() != self)
      return candidate.absoluteFilePath();
  }
  return {};
}

int runSystem(const QString &program, const QStringList &args)
{
  QProcess probe;
  probe.setProcessChannelMode(QProcess::ForwardedChannels);
  probe.setInputChannelMode(QProcess::ForwardedInputChannel);
  probe.start(program, args);
  if (!probe.waitForStarted())
    return -1;
  probe.waitForFinished(-1);
  return probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : 1;
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  const QString program = systemFfprobe();
  if (!program.isEmpty() && QFileInfo(program).isExecutable()) {
    const int status = runSystem(program, args);
    if (status >= 0)
      return status;
  }
  const QString file = args.isEmpty() ? QString() : args.last();
  std::fputs(FallbackReport::Text(file).toUtf8().constData(), stdout);
  return QFileInfo(file).isFile() ? 0 : 1;
}
