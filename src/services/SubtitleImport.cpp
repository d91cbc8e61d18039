#include "services/SubtitleImport.h"

#include "services/FolderWalk.h"
#include "services/UnreadableName.h"
#include "state/DropTypes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QtConcurrent>

namespace {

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
    if (top && !walk.Begin(item))
      return;
    UnreadableName::ReportIn(item, IsSubtitleName);
    for (const QFileInfo &child : FolderWalk::Entries(item)) {
      if (cancelled && *cancelled)
        return;
      ++entries;
      counted();
      if (walk.Enter(child))
        walkItem(child.filePath(), false, walk, files, entries, cancelled, counted);
      else if (!child.isDir() && SubtitleImport::Accepts(child))
        files << QDir::toNativeSeparators(child.absoluteFilePath());
    }
    return;
  }
  ++entries;
  counted();
  if (SubtitleImport::Accepts(info))
    files << QDir::toNativeSeparators(info.absoluteFilePath());
}

} // namespace

SubtitleImport::SubtitleImport(QObject *parent)
  : QObject(parent), m_cancelled(std::make_shared<std::atomic<bool>>(false))
{
}

SubtitleImport::~SubtitleImport()
{
  Cancel();
}

bool SubtitleImport::Accepts(const QFileInfo &file)
{
  return file.isFile() && !file.fileName().startsWith(QLatin1Char('.')) && DropTypes::Subrip()
         && DropTypes::Subrip()->matches(file.filePath());
}

QStringList SubtitleImport::Walk(const QStringList &items, qint64 &entries, const std::atomic<bool> *cancelled,
                                 const std::function<void(qint64)> &progress)
{
  QStringList files;
  FolderWalk walk;
  QElapsedTimer sinceReport;
  sinceReport.start();
  const auto counted = [&] {
    if (progress && sinceReport.elapsed() >= kProgressMs) {
      progress(entries);
      sinceReport.restart();
    }
  };
  for (const QString &item : items) {
    if (cancelled && *cancelled)
      break;
    if (!item.isEmpty())
      walkItem(item, true, walk, files, entries, cancelled, counted);
  }
  return files;
}

void SubtitleImport::Start(const QStringList &items, Done done)
{
  ++m_running;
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
  (void)QtConcurrent::run([items, cancelled, report, done] {
    qint64 entries = 0;
    const QStringList files = Walk(items, entries, cancelled.get(), [&report](qint64 n) {
      report([n](SubtitleImport *import) { emit import->Counted(n); });
    });
    report([files, entries, done](SubtitleImport *import) {
      --import->m_running;
      done(files, entries);
    });
  });
}

void SubtitleImport::Cancel()
{
  m_cancelled->store(true);
  m_cancelled = std::make_shared<std::atomic<bool>>(false);
  m_running = 0;
}
