// One helper request: the child process of a helper program, started with an
// argument vector (never through a shell), whose whole standard output is read
// once when it ends and handed to the runner class that started it. A runner
// that shows progress may also ask for the output piece by piece as it comes.
//
// A helper that cannot be started ends its run with an `error` record of its
// own. So does a helper that crashes or writes nothing but white space, so
// that a queue row waiting for the run learns that it failed, unless nothing
// waits on the run and its runner takes the output as it is
// (AnswersForSilentHelper). A process
// closed by its runner hands nothing on, even if it ends later.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

class ShellProcess : public QProcess
{
public:
  // The scheduling niceness of every helper process (higher is lower).
  static constexpr int kHelperNiceness = 10;

  // The process id, read right after the start; 0 when it did not start.
  qint64 IDPid = 0;

  // Whether the helper's process is still running.
  bool IsRunning() const;

  // Ends the process if it still runs and drops its completion. The object
  // deletes itself once the process is gone.
  void Close();

  // The error texts of runs that gave no answer; each maps to a message of
  // the error parser that leaves the session as it is.
  static QString StartFailedText(const QString &helperName);
  static QString CrashedText(const QString &helperName);
  static QString NoAnswerText(const QString &helperName);

protected:
  ShellProcess() = default;

  // Starts the helper program at helperPath; helperName is its short name
  // for the debug log and the error texts.
  void Launch(const QString &helperName, const QString &helperPath, const QStringList &args);

  // Called before Launch: hands each piece of standard output to onChunk as
  // it arrives, on the main thread, until the process is closed. The whole
  // output still reaches Event_Completed at the end.
  void StreamOutput(std::function<void(const QByteArray &chunk)> onChunk);

  // What the runner class does with the answer. Runs once on the main
  // thread, unless the process was closed or the application is closing.
  virtual void Event_Completed(const QByteArray &output) = 0;

  // Whether a helper that crashed or wrote nothing but white space ends with
  // an `error` record of its own (true). A runner that answers false gets the
  // output unchanged, blanks and line ends included, an empty one too.
  virtual bool AnswersForSilentHelper() const { return true; }

  // Takes this instance out of its class's list of requests.
  virtual void Leave() = 0;

  // What the helper itself wrote on its standard output, read once it
  // ended: the output handed to Event_Completed without the `error` record
  // this class adds for a helper that did not start, crashed or said
  // nothing. The debug log shows only this.
  const QByteArray &Written() const { return oWritten; }

private:
  void Finished(QProcess::ExitStatus status);
  void StartFailed();
  // Hands the answer on (or drops it) and lets the object go.
  void Complete(const QByteArray &output);
  void LogStandardError();
  void ReadChunk();

  QString sHelperName;
  bool bClosed = false;
  bool bDone = false;
  std::function<void(const QByteArray &chunk)> fnChunk;
  QByteArray oStreamed;  // the output read so far
  QByteArray oWritten;   // the helper's own output, once it ended
};
