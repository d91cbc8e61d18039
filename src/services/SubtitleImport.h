// The import of subtitle files into a page's queue: the files dropped or
// chosen, and every subtitle file below the folders among them, walked on
// the shared pool so that a large folder never holds the window up. A link
// to a folder is never entered and no folder is walked twice, so a walk
// always ends. What a page gives its import comes back on the main thread
// in the order given: one walk at a time, and a step (a caller's closing
// steps, a file given while a walk is under way) waits behind the walks
// given before it. The files of a walk arrive in walk order, with the
// number of entries examined; while a walk is under way its count is
// reported when the page's heading clock says so. The Upload and Sync pages
// import through it, and the Add-to-TV page's subtitle list.
//
//   import->SetClock(clock);
//   connect(import, &SubtitleImport::Counted, this, [this](qint64 n) { ...heading... });
//   import->Add(droppedPaths, [this](const QStringList &files, qint64 n) { ...add the rows... });
//   import->InTurn([this] { ...headings, queue driver... });
#pragma once

#include <QFileInfo>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>

class ImportClock;

class SubtitleImport : public QObject
{
  Q_OBJECT
public:
  // Without a clock, the shortest pause between two progress reports.
  static constexpr int kProgressMs = 200;

  explicit SubtitleImport(QObject *parent = nullptr);
  ~SubtitleImport() override;

  // A subtitle file that a queue takes: a file of the SubRip type whose name
  // does not start with ".".
  static bool Accepts(const QFileInfo &file);

  // Queues the files of an import in their order through `queue`, which
  // answers a file's new row (-1 for a file listed already); the row of the
  // last file given itself (not found in a folder) that joined, which a
  // queue selects, or -1.
  static int QueueInOrder(const QStringList &given, const QStringList &files,
                          const std::function<int(const QString &file)> &queue);

  // The accepted files among the items, and below the folders among them,
  // in walk order; `entries` counts every item and entry examined (each
  // folder given counts its entries, not itself), and `counted` hears the
  // count at each of them. Runs on any thread.
  static QStringList Walk(const QStringList &items, qint64 &entries, const std::atomic<bool> *cancelled = nullptr,
                          const std::function<void(qint64)> &counted = {});

  // The page's heading clock: asked at every entry counted, on whichever
  // thread counts it; a progress report goes only when it is due.
  void SetClock(std::shared_ptr<ImportClock> clock);

  using Done = std::function<void(const QStringList &files, qint64 entries)>;
  // Walks the items on the shared pool once what was given before is done;
  // `done` runs on this thread with the files and the count, unless the
  // import is cancelled or gone by then.
  void Start(const QStringList &items, Done done);
  // As Start, but at once, inside this call, when nothing given before is
  // still to come and no folder is among the items.
  void Add(const QStringList &items, Done done);
  // Runs the step once what was given before is done: at once when nothing
  // is still to come.
  void InTurn(std::function<void()> step);
  // Drops every walk and step still to come: none of them reports anything.
  void Cancel();
  // Walks and steps given and not done or cancelled.
  int Running() const;

signals:
  void Counted(qint64 entries);

private:
  struct Turn
  {
    QStringList sItems;  // a walk's items; empty for a step
    Done fnDone;
    std::function<void()> fnStep;
  };

  // Whether a turn given now would come right away.
  bool NothingAhead() const;
  void Queue(Turn turn);
  void RunTurn(const std::function<void()> &run);
  void Next();
  void Walked(const QStringList &files, qint64 entries, const Done &done);

  std::shared_ptr<std::atomic<bool>> m_cancelled;
  std::shared_ptr<ImportClock> m_clock;
  std::deque<Turn> m_turns;
  bool m_walking = false;
  bool m_pumping = false;
  // While a turn runs, the place of the turns it gives: right after it, in
  // the order given; -1 outside a turn (they go last).
  int m_insertAt = -1;
};
