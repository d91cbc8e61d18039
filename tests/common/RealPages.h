// The five real feature pages registered for a test's main window, in place
// of the fixture's stand-ins, for tests that walk or drive every page.
#pragma once

#include "addtotv/cntAddToTV.h"
#include "download/cntDownload.h"
#include "pages/PanelRegistry.h"
#include "search/cntSearch.h"
#include "sync/cntSync.h"
#include "upload/cntUpload.h"

namespace RealPages {

inline void Register()
{
  PanelRegistry::Register(PageId::Download, [](QWidget *parent) { return new cntDownload(parent); });
  PanelRegistry::Register(PageId::Upload, [](QWidget *parent) { return new cntUpload(parent); });
  PanelRegistry::Register(PageId::Sync, [](QWidget *parent) { return new cntSync(parent); });
  PanelRegistry::Register(PageId::AddToTV, [](QWidget *parent) { return new cntAddToTV(parent); });
  PanelRegistry::Register(PageId::Search, [](QWidget *parent) { return new cntSearch(parent); });
}

} // namespace RealPages
