// Metadata requests that another page runs: a Search page on the fake
// launcher that has sent that many "meta" requests (at most 32) and keeps
// them running until the test ends them. The metadata runner is one for the
// whole application, so every page's limit counts them.
//
//   Globals::bGlbVcConnected = true;
//   MetadataElsewhere elsewhere(32);   // before the page under test sends its own
//   ... the page's pass ...
//   elsewhere.FinishAll();
#pragma once

#include "mock/FakeHelperLauncher.h"
#include "search/cntSearch.h"

#include "jobs/JobQueue.h"

#include <QString>

#include <memory>

class MetadataElsewhere
{
public:
  explicit MetadataElsewhere(int running)
    : m_launcher(new FakeHelperLauncher),
      m_page(std::make_unique<cntSearch>(nullptr, std::unique_ptr<HelperLauncher>(m_launcher)))
  {
    for (int i = 1; i <= running; ++i)
      m_page->dicMetaRequestsQ.insert(QStringLiteral("77%1").arg(i, 5, 10, QLatin1Char('0')), false);
    m_page->tmrProcessGetInfo_Action();
  }

  int Running() const { return m_page->MetaJobs()->Running(); }

  void FinishAll()
  {
    const QList<FakeHelperLauncher::Run> runs = m_launcher->Runs();
    for (const FakeHelperLauncher::Run &run : runs) {
      if (run.bRunning)
        m_launcher->Finish(run.iRun, "error{|}nothing found");
    }
  }

private:
  FakeHelperLauncher *m_launcher;  // owned by the page
  std::unique_ptr<cntSearch> m_page;
};
