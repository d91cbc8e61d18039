// A window for a page in a test: records what the page asks of its host
// (pages shown, status texts, hand-overs, refreshes, video debug windows) and answers from what
// the test set.
//
//   RecordingPageHost host;
//   page.AttachHost(&host);
//   ...
//   QCOMPARE(host.statusTexts, QStringList{...});
#pragma once

#include "pages/FeaturePanel.h"
#include "pages/PageHost.h"

#include <QList>
#include <QStringList>

class RecordingPageHost : public PageHost
{
public:
  void ShowPage(PageId page) override
  {
    shown = page;
    pagesShown << page;
  }
  std::optional<PageId> ShownPage() const override { return shown; }
  void RefreshStatusBar() override { ++statusRefreshes; }
  void RefreshStatusBarSoon() override { ++statusRefreshes; }
  void RepaintWindow() override { ++repaints; }
  void ShowStatusText(const QString &text) override { statusTexts << text; }
  bool HandOver(PageId page, const QString &file) override
  {
    handedOver << QStringLiteral("%1:%2").arg(PageIndex(page)).arg(file);
    return pages.contains(PageIndex(page));
  }
  FeaturePanel *FindPage(PageId page) const override { return pages.value(PageIndex(page)); }
  void ShowVideoDebugInfo(const QString &file) override { videoDebugInfos << file; }

  std::optional<PageId> shown = PageId::Download;
  QList<PageId> pagesShown;
  QStringList statusTexts;
  QStringList handedOver;
  QStringList videoDebugInfos;
  QHash<int, FeaturePanel *> pages;
  int statusRefreshes = 0;
  int repaints = 0;
};
