/*
 * Builds each page's feature panel on its first request through the panel registry, names it, adds
 * it to the page's layout and reports it to the Built callback. bAsked lets this happen at most
 * once per page. Every later request is answered by looking for a panel among the page's direct
 * children.
 */
#include "mainwindow/LazyPages.h"

#include "mainwindow/PagePanel.h"
#include "pages/FeaturePanel.h"
#include "pages/PanelRegistry.h"

#include <QLayout>

namespace {

const char *const kPanelNames[] = {"cntDownload1", "cntUpload1", "cntSync1", "cntAddToTV1", "cntSearch1"};

} // namespace

LazyPages::LazyPages(PagePanel *panels, PageHost *host, Built built)
  : oPanels(panels), pHost(host), fnBuilt(std::move(built))
{
}

FeaturePanel *LazyPages::Existing(int page) const
{
  if (page < 0 || page >= kPanelPages)
    return nullptr;
  return oPanels->Page(page)->findChild<FeaturePanel *>(QString(), Qt::FindDirectChildrenOnly);
}

FeaturePanel *LazyPages::Get(int page)
{
  if (page < 0 || page >= kPanelPages || bAsked[size_t(page)])
    return Existing(page);
  bAsked[size_t(page)] = true;
  QWidget *container = oPanels->Page(page);
  FeaturePanel *panel = PanelRegistry::Create(page, container, pHost);
  if (!panel)
    return nullptr;
  panel->setObjectName(QString::fromLatin1(kPanelNames[page]));
  container->layout()->addWidget(panel);
  // A child added to a page on screen stays hidden until shown.
  panel->show();
  if (fnBuilt)
    fnBuilt(page, panel);
  return panel;
}
