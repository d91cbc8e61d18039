/*
 * Keeps one list of the pages' metadata job queues so that their running requests can be counted
 * together. It also builds the "meta" request for a title and hands each answer to the metadata
 * parser: its output, the text it wrote, its pid and the title id carried as the tag.
 */
#include "jobs/clsMyShellGetMetadata.h"

#include "jobs/JobQueue.h"
#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "helpers/MetaParser.h"

#include <QList>
#include <QPointer>

namespace {
// A queue that goes drops out by itself.
QList<QPointer<JobQueue>> &Queues()
{
  static QList<QPointer<JobQueue>> queues;
  return queues;
}
} // namespace

void clsMyShellGetMetadata::Join(JobQueue &queue)
{
  QList<QPointer<JobQueue>> &queues = Queues();
  // A destroyed queue leaves a null pointer behind, so nulls are pruned on every join to keep the
  // list from growing. A queue that joins twice stays listed once.
  queues.removeIf([](const QPointer<JobQueue> &joined) { return joined.isNull(); });
  if (!queues.contains(&queue))
    queues.append(&queue);
}

int clsMyShellGetMetadata::Running()
{
  int running = 0;
  for (const QPointer<JobQueue> &queue : std::as_const(Queues())) {
    if (queue)
      running += queue->Running();
  }
  return running;
}

JobRequest clsMyShellGetMetadata::Request(const QString &imdbId7)
{
  JobRequest request{QString::fromLatin1(HelperArgs::kQuoros), HelperArgs::Meta(imdbId7), imdbId7};
  request.bAnswerIfSilent = false;
  return request;
}

void clsMyShellGetMetadata::Completed(const JobAnswer &answer)
{
  MetaParser::Completed(HelperAnswer::Text(answer.oOutput), HelperAnswer::Text(answer.oWritten), answer.iPid,
                        answer.vTag.toString());
}
