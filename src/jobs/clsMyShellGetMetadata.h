// The metadata runner, one for the whole application. Every page sends its
// "meta" requests through a job queue of its own, so that the page's Stop
// and Clear All end only its own requests (another page's titles would
// otherwise stay asked for and never come); each such queue joins here, and
// a page's limit on metadata requests counts the requests of every page.
//
//   clsMyShellGetMetadata::Join(*m_metaJobs);               // once, by the page
//   if (clsMyShellGetMetadata::Running() < kMetaLimit) ...  // the runner's ActivePids
//
// Main thread only.
#pragma once

class JobQueue;

class clsMyShellGetMetadata
{
public:
  // The queue's runs count as the runner's until the queue goes.
  static void Join(JobQueue &queue);
  // The metadata requests running, whichever page started them.
  static int Running();
};
