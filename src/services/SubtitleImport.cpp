/*
 * Collects subtitle files from the items a page is given, walking folders on the shared pool and
 * handing the results back on the main thread in the order the turns were given. Walk runs
 * walkItem over each item with one FolderWalk for the whole call, and WalkReporting limits its
 * counts to the heading clock or to kProgressMs. Start, Add and InTurn feed Queue, which places a
 * turn in m_turns (last from outside a turn, right after the running turn from inside one), and
 * Next runs the turns: a step at once, a walk on the pool until Walked clears m_walking. Cancel
 * replaces the shared flag, so every report of an older walk is dropped.
 */
#include "services/SubtitleImport.h"

#include "services/FolderWalk.h"
#include "services/UnreadableName.h"
#include "state/DropTypes.h"
#include "util/ImportClock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QSet>
#include <QtConcurrent>

#include <algorithm>

namespace {

// Judges the name alone, with neither the file nor the hidden-name check of Accepts; false while
// no SubRip type is registered.
bool IsSubtitleName(const QString &path)
{
  return DropTypes::Subrip() && DropTypes::Subrip()->matches(path);
}

// One item: a folder is walked (links to folders are not entered), a file
// is taken when accepted.
void walkItem(const QString &item, bool top, FolderWalk &walk, QStringList &files, qint64 &entries,
              const std::atomic<bool> *cancelled, const std::function<void()> &counted)
{
  // A file the user named that cannot be opened under its name is reported,
  // not passed over.
  if (top && !UnreadableName::Admit(item))
    return;
  const QFileInfo info(item);
  if (info.isDir()) {
    // Only a folder given at the top goes through Begin, since nested folders were already let in
    // by Enter; a refused folder adds nothing and is not counted.
    if (top && !walk.Begin(item))
      return;
    // Names that do not decode are reported here, before Entries lists the folder.
    UnreadableName::ReportIn(item, IsSubtitleName);
    for (const QFileInfo &child : FolderWalk::Entries(item)) {
      // Checked at each entry, so a large folder stops part way; the files found before that stay
      // in the list.
      if (cancelled && *cancelled)
        return;
      // Every entry is counted before it is judged, folders included: a folder of three files and
      // one subfolder of two files counts 4 + 2 = 6.
      ++entries;
      counted();
      // A directory that Enter refuses is neither walked nor taken, because of the isDir check
      // below.
      if (walk.Enter(child))
        walkItem(child.filePath(), false, walk, files, entries, cancelled, counted);
      else if (!child.isDir() && SubtitleImport::Accepts(child))
        files << QDir::toNativeSeparators(child.absoluteFilePath());
    }
    return;
  }
  ++entries;
  counted();
  // The path is stored absolute and with native separators, the same form QueueInOrder builds for
  // the given files.
  if (SubtitleImport::Accepts(info))
    files << QDir::toNativeSeparators(info.absoluteFilePath());
}

// The walk of the items, telling `report` the count whenever the heading
// clock says so (without a clock, every so often).
QStringList WalkReporting(const QStringList &items, qint64 &entries, const std::atomic<bool> *cancelled,
                          const std::shared_ptr<ImportClock> &clock, const std::function<void(qint64)> &report)
{
  QElapsedTimer sinceReport;
  sinceReport.start();
  return SubtitleImport::Walk(items, entries, cancelled, [&](qint64 counted) {
    // With a clock, the clock alone decides; without one, at most one report per kProgressMs, e.g.
    // entries counted at 150 and 250 ms after the start give one report, at 250.
    if (clock ? clock->Due() : sinceReport.elapsed() >= SubtitleImport::kProgressMs) {
      report(counted);
      sinceReport.restart();
    }
  });
}

} // namespace

SubtitleImport::SubtitleImport(QObject *parent)
  : QObject(parent), m_cancelled(std::make_shared<std::atomic<bool>>(false))
{
}

SubtitleImport::~SubtitleImport()
{
  // Cancelling sets the flag of a walk still on the pool, so its queued reports and results do
  // nothing.
  Cancel();
}

bool SubtitleImport::Accepts(const QFileInfo &file)
{
  return file.isFile() && !file.fileName().startsWith(QLatin1Char('.')) && DropTypes::Subrip()
         && DropTypes::Subrip()->matches(file.filePath());
}

int SubtitleImport::QueueInOrder(const QStringList &given, const QStringList &files,
                                 const std::function<int(const QString &file)> &queue)
{
  // The given files that are not folders, in the form Walk returns, so that contains can match
  // them.
  QSet<QString> top;
  for (const QString &item : given) {
    const QFileInfo info(item);
    if (!item.isEmpty() && !info.isDir())
      top.insert(QDir::toNativeSeparators(info.absoluteFilePath()));
  }
  // A later match overwrites an earlier one, so the last given file wins; a file answered -1, or
  // one found inside a folder, is never selected.
  int selected = -1;
  for (const QString &file : files) {
    const int row = queue(file);
    if (row >= 0 && top.contains(file))
      selected = row;
  }
  return selected;
}

QStringList SubtitleImport::Walk(const QStringList &items, qint64 &entries, const std::atomic<bool> *cancelled,
                                 const std::function<void(qint64)> &counted)
{
  QStringList files;
  // One FolderWalk for all the items, so what it records for one item holds for the next.
  FolderWalk walk;
  const auto count = [&] {
    if (counted)
      counted(entries);
  };
  for (const QString &item : items) {
    if (cancelled && *cancelled)
      break;
    // Empty items are skipped and not counted.
    if (!item.isEmpty())
      walkItem(item, true, walk, files, entries, cancelled, count);
  }
  return files;
}

void SubtitleImport::SetClock(std::shared_ptr<ImportClock> clock)
{
  m_clock = std::move(clock);
}

void SubtitleImport::Start(const QStringList &items, Done done)
{
  Queue({items, std::move(done), {}});
}

void SubtitleImport::Add(const QStringList &items, Done done)
{
  const bool folder = std::any_of(items.cbegin(), items.cend(), [](const QString &item) {
    return !item.isEmpty() && QFileInfo(item).isDir();
  });
  // A folder, or any turn still ahead, sends the items through Start, so they keep their place in
  // the order.
  if (folder || !NothingAhead()) {
    Start(items, std::move(done));
    return;
  }
  // Files alone, with nothing before them: counted and taken here, the
  // heading shown at once when it is due.
  qint64 entries = 0;
  // No cancel flag: the walk ends inside this call, and Counted is emitted directly on this
  // thread.
  const QStringList files =
    WalkReporting(items, entries, nullptr, m_clock, [this](qint64 counted) { emit Counted(counted); });
  done(files, entries);
}

void SubtitleImport::InTurn(std::function<void()> step)
{
  if (NothingAhead())
    step();
  else
    Queue({{}, {}, std::move(step)});
}

void SubtitleImport::Cancel()
{
  // The old flag tells the running walk and its queued calls to stop; later turns get a fresh one.
  m_cancelled->store(true);
  m_cancelled = std::make_shared<std::atomic<bool>>(false);
  m_turns.clear();
  // Cleared at once, so the next turn may start even while the old pool task still runs.
  m_walking = false;
  // Inside a turn, 3 becomes 0, so turns given after the cancel go to the front; outside one, -1
  // stays -1.
  m_insertAt = std::min(m_insertAt, 0);
}

int SubtitleImport::Running() const
{
  return int(m_turns.size()) + (m_walking ? 1 : 0);
}

bool SubtitleImport::NothingAhead() const
{
  // Inside a turn, nothing is ahead only until that turn gives its first turn; outside, only when
  // no turn waits and no walk runs.
  return m_insertAt >= 0 ? m_insertAt == 0 : Running() == 0;
}

void SubtitleImport::Queue(Turn turn)
{
  if (m_insertAt < 0) {
    m_turns.push_back(std::move(turn));
  } else {
    // The increment keeps a turn's gifts in order ahead of older ones: [A, B] with X then Y given
    // becomes [X, Y, A, B]; the clamp covers a deque emptied by Cancel.
    const auto at = std::min<std::size_t>(std::size_t(m_insertAt++), m_turns.size());
    m_turns.insert(m_turns.begin() + std::ptrdiff_t(at), std::move(turn));
  }
  Next();
}

void SubtitleImport::RunTurn(const std::function<void()> &run)
{
  // Restored afterwards, so outside every turn it is -1 again and turns go last.
  const int outer = m_insertAt;
  m_insertAt = 0;
  run();
  m_insertAt = outer;
}

void SubtitleImport::Next()
{
  // A turn that gives more while it runs leaves them to this loop.
  if (m_pumping)
    return;
  // Queue calls Next, and a step run here may call Queue; the flag keeps that call from starting a
  // second loop.
  m_pumping = true;
  // The loop stops while a walk is under way; Walked starts it again.
  while (!m_walking && !m_turns.empty()) {
    Turn turn = std::move(m_turns.front());
    m_turns.pop_front();
    if (turn.fnStep) {
      RunTurn(turn.fnStep);
      continue;
    }
    m_walking = true;
    // This walk keeps its own flag, so a later Cancel that replaces m_cancelled still reaches it.
    const std::shared_ptr<std::atomic<bool>> cancelled = m_cancelled;
    QPointer<SubtitleImport> self(this);
    // The walk reports through queued calls that check, on this thread, that
    // the import still exists and the walk was not cancelled.
    const auto report = [self, cancelled](std::function<void(SubtitleImport *)> call) {
      QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self, cancelled, call] {
          if (self && !*cancelled)
            call(self);
        },
        Qt::QueuedConnection);
    };
    (void)QtConcurrent::run([items = turn.sItems, done = turn.fnDone, cancelled, clock = m_clock, report] {
      qint64 entries = 0;
      const QStringList files = WalkReporting(items, entries, cancelled.get(), clock, [&report](qint64 n) {
        report([n](SubtitleImport *import) { emit import->Counted(n); });
      });
      // After a Cancel this final report is dropped, and m_walking was already cleared by Cancel.
      report([files, entries, done](SubtitleImport *import) { import->Walked(files, entries, done); });
    });
  }
  m_pumping = false;
}

void SubtitleImport::Walked(const QStringList &files, qint64 entries, const Done &done)
{
  // done runs as a turn, so the turns it gives come before those that were waiting, and Next then
  // goes on.
  m_walking = false;
  RunTurn([&] { done(files, entries); });
  Next();
}
