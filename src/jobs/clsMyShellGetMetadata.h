// The metadata runner, one for the whole application. Every page sends its
// "meta" requests through a job queue of its own, so that the page's Stop
// and Clear All end only its own requests (another page's titles would
// otherwise stay asked for and never come); each such queue joins here, and
// a page's limit on metadata requests counts the requests of every page.
//
//   clsMyShellGetMetadata::Join(*m_metaJobs);               // once, by the page
//   m_metaJobs->Start(clsMyShellGetMetadata::Request(id7));  // the "meta" request of a title
//   if (clsMyShellGetMetadata::Running() < kMetaLimit) ...  // the runner's ActivePids
//   connect(m_metaJobs, &JobQueue::Answered, &clsMyShellGetMetadata::Completed);
//
// Main thread only.
#pragma once

#include "jobs/JobRequest.h"

class JobQueue;

class clsMyShellGetMetadata
{
public:
  // The queue's runs count as the runner's until the queue goes.
  static void Join(JobQueue &queue);
  // The metadata requests running, whichever page started them.
  static int Running();
  // The "meta" request of the title with that 7-digit id, tagged with it.
  // Nothing waits on its end (the answer only fills the metadata cache), so
  // its output reaches the parser and the debug log exactly as read, also
  // when the helper said nothing.
  static JobRequest Request(const QString &imdbId7);
  // The answer of such a request, to the one parser of "meta" answers; its
  // debug entry is what the helper wrote.
  static void Completed(const JobAnswer &answer);
};
