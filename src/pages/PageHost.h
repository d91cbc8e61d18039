// What a feature page may ask of the window that holds it. The main window
// implements it and hands it to each page when the registry makes the page;
// a page never reaches the window or another page's widgets any other way.
// A page made without a host (a test's) asks nothing and nothing happens.
#pragma once

#include "pages/PageId.h"

#include <QString>

#include <optional>

class FeaturePanel;

class PageHost
{
public:
  virtual ~PageHost() = default;

  // Brings the page to the front of the page panel.
  virtual void ShowPage(PageId page) = 0;
  // The feature page on screen; none when an empty page is shown.
  virtual std::optional<PageId> ShownPage() const = 0;

  // Recounts the status bar now, or once shortly (however often asked meanwhile).
  virtual void RefreshStatusBar() = 0;
  virtual void RefreshStatusBarSoon() = 0;
  // Repaints the whole window.
  virtual void RepaintWindow() = 0;
  // Tells the user something in the status bar for a short while.
  virtual void ShowStatusText(const QString &text) = 0;

  // Hands a file to another page: an entry of the same file there is
  // dropped, the file is queued anew under that page's rules and its work
  // starts. False when that page does not exist.
  virtual bool HandOver(PageId page, const QString &file) = 0;

  // Opens the video debug information window on the file (the hidden item
  // of the queues' context menus).
  virtual void ShowVideoDebugInfo(const QString &file) = 0;

  // The page of that identity, built now if it was not yet; null for a page
  // the window has none for.
  virtual FeaturePanel *FindPage(PageId page) const = 0;
};
