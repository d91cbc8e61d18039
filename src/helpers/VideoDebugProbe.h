// Gathers the video debug information of one file without holding up the
// window: "Vc Hash: " and the movie hash, then the report of the Helpers
// folder's ffprobe and, for MP4-family files, the listing of its MP4Box. Each
// runs as a child process with its argument vector (file last, both output
// streams merged) and a time-out; the text comes back by signal.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QProcess;

class VideoDebugProbe : public QObject
{
  Q_OBJECT
public:
  // How long one program may run before it is stopped (tests shorten it).
  static constexpr int kTimeoutMs = 30000;
  static inline int iTimeoutMs = kTimeoutMs;

  explicit VideoDebugProbe(QObject *parent = nullptr);
  ~VideoDebugProbe() override;

  // Starts on the file; a run underway is stopped and never reports.
  void Start(const QString &file);
  void Stop();
  bool IsRunning() const;

  static QStringList FfprobeArgs(const QString &file);
  static QStringList Mp4BoxArgs(const QString &file);
  // Whether ffprobe's report names the MP4 family ("format_name=mov,mp4,m4a").
  static bool IsMp4Family(const QString &ffprobeOutput);

signals:
  void Finished(const QString &text);

private:
  using Next = std::function<void(const QString &output)>;
  // Runs the helper and hands its merged output (or what went wrong) on.
  void runStep(const QString &helperName, const QStringList &args, Next next);
  void finish();

  QString m_file;
  QString m_text;
  QPointer<QProcess> m_process;
  QTimer m_timeout;
  bool m_running = false;
};
