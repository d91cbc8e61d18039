// Runs ffmpeg and ffprobe, found on the PATH, as children that cannot
// outlive quorconv: the kernel kills a child when quorconv dies, however it
// dies, and KillSafety knows the running child. Paths are handed to the
// tools with the "file:" prefix, so that no name is read as an option or a
// protocol.
#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace ToolRun {

// The error text of a request when a tool is missing.
QString missingText(const QString &tool);
// The tool's executable, or an empty string when it is not installed.
QString find(const QString &tool);
// Both tools there; otherwise error holds the text of the first missing.
bool toolsPresent(QString &error);

QString fileArgument(const QString &path);

struct Result
{
  bool ok = false;      // started and exited with 0
  QByteArray output;    // standard output, when no line handler took it
  QString errorText;    // the tool's last line on standard error
};

// Runs the tool to its end. With onLine, every line of its standard output
// goes there as it arrives.
Result run(const QString &tool, const QStringList &args,
           const std::function<void(const QByteArray &)> &onLine = nullptr);

} // namespace ToolRun
