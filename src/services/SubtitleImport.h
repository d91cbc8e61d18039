// The import of subtitle files into a page's queue: the files dropped or
// chosen, and every subtitle file below the folders among them, walked on
// the shared pool so that a large folder never holds the window up. A link
// to a folder is never entered and no folder is walked twice, so a walk
// always ends. The files arrive on the main thread in walk order, with the
// number of entries examined; while a walk is under way its count is
// reported every so often. The Upload page imports through it; the Sync
// page takes the same files.
//
//   connect(import, &SubtitleImport::Counted, this, [this](qint64 n) { ...heading... });
//   import->Start(droppedPaths, [this](const QStringList &files, qint64 n) { ...add the rows... });
#pragma once

#include <QFileInfo>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class SubtitleImport : public QObject
{
  Q_OBJECT
public:
  // The shortest pause between two progress reports.
  static constexpr int kProgressMs = 200;

  explicit SubtitleImport(QObject *parent = nullptr);
  ~SubtitleImport() override;

  // A subtitle file that a queue takes: a file of the SubRip type whose name
  // does not start with ".".
  static bool Accepts(const QFileInfo &file);

  // The accepted files among the items, and below the folders among them,
  // in walk order; `entries` counts every item and entry examined (each
  // folder given counts its entries, not itself). Runs on any thread.
  static QStringList Walk(const QStringList &items, qint64 &entries, const std::atomic<bool> *cancelled = nullptr,
                          const std::function<void(qint64)> &progress = {});

  // Walks the items on the shared pool; `done` runs on this thread with the
  // files and the count, unless the import is cancelled or gone by then.
  using Done = std::function<void(const QStringList &files, qint64 entries)>;
  void Start(const QStringList &items, Done done);
  // Drops every walk under way: none of them reports anything more.
  void Cancel();
  // Walks started and not finished or cancelled.
  int Running() const { return m_running; }

signals:
  void Counted(qint64 entries);

private:
  std::shared_ptr<std::atomic<bool>> m_cancelled;
  int m_running = 0;
};
