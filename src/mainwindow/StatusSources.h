// Where the status bar's recount reads its figures: it asks the feature
// pages, through the window's lookup of them, for their running helpers and
// what they found, saved or loaded, whether their work timer runs, and asks
// the page that converts (ConversionPage) for its running conversions. A
// page that does not exist counts 0 and is idle.
#pragma once

#include "mainwindow/StatusCounts.h"
#include "pages/FeaturePanel.h"

namespace StatusSources {

// Running helper processes of every page's job queues.
qint64 RunningHelpers(const PanelLookup &pages);
// Running conversions of the converting page; 0 without one.
qint64 ActiveConversions(const PanelLookup &pages);

// Every figure of the recount, read before anything on screen changes.
StatusCounts Gather(const PanelLookup &pages);

} // namespace StatusSources
