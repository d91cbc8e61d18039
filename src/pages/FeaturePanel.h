// A feature panel on a page of the main window: Download (page 0), Upload (1),
// Sync (2), Add to TV (3) and Search (4). The main window reaches the panels
// only through this class, so a panel is added by registering its factory
// (PanelRegistry) without any change to the window.
//
// What a panel provides:
// - its queue operations (FillFileDrop, RemoveFileDropItem, ProcFileDrop,
//   UpdLbxHeaders, ClearAll, StopAll, the open dialog) and its displays
//   (UpdMetaData, AdjustColumnWidths). The Add-to-TV panel answers with its
//   video-queue forms (FillFileDropVid, ClearAllVid, ...); what only it has
//   (conversions, its subtitle dialog) is the ConversionPage interface;
// - what the status bar counts: its helpers running (its job queues'), the
//   subtitles it found, saved or loaded, and whether its work timer runs;
// - the controls that the window lays out or times: the work timer
//   tmrProcessGetInfo (owned here; its tick is the panel's to connect), the
//   splitter bars cvsSplitter1 to cvsSplitter9 by number, the left part
//   cvsLeftPanel, the metadata text area txtMetaData and the Sync panel's
//   save-type popup popSaveType. Panels lay out their direct children in
//   their resizeEvent (the window delivers it to hidden pages too) and call
//   Open() of their splitters once their controls exist;
// - its preference mirrors, as Qt properties that the window reads and writes
//   by name when it loads and saves the settings:
//     Download        sPrefWatchFolders (QStringList), iPrefHI (qint64)
//     Sync, Add to TV sPrefSyncEncodingOpen (QString), bStripHtml, bStripSpaces (bool)
//
// The window hands each panel its PageHost when the registry makes it; the
// panel reaches the window and the other pages only through it.
#pragma once

#include "pages/PageHost.h"

#include <QWidget>

#include <functional>

class KxSplitter;
class QAbstractScrollArea;
class QComboBox;
class QTimer;

class FeaturePanel : public QWidget
{
  Q_OBJECT
public:
  explicit FeaturePanel(QWidget *parent = nullptr);

  // ---- queue and display operations --------------------------------------

  // Adds a file, or the files of its kind below a folder; anything else is
  // ignored. Shows the panel's own page when a row was added.
  virtual void FillFileDrop(const QString &path) = 0;
  // Runs a step of a caller of FillFileDrop (the removal before, the
  // headings and the queue driver after) in the order of what was given: a
  // panel that walks folders off the main thread (Upload, Sync, Add to TV)
  // or takes a drop over several turns of the event loop (Download) runs it
  // once the files given before it are in, at once when none is on its way.
  // A panel whose FillFileDrop always queues at once keeps this default.
  virtual void InTurn(const std::function<void()> &step) { step(); }
  // Forgets the row of that file (with its running work), if there is one.
  virtual void RemoveFileDropItem(const QString &path) { Q_UNUSED(path) }
  // One pass of the queue driver, as a tick of the work timer runs it.
  virtual void ProcFileDrop() = 0;
  // The list headings with their row counts.
  virtual void UpdLbxHeaders() = 0;
  // Stops the work and empties the panel, without asking.
  virtual void ClearAll() = 0;
  // Switches the work timer off and ends the panel's helper processes.
  virtual void StopAll() = 0;
  // The open dialog of the panel's files.
  virtual void AddMediaDialog() {}
  // The details of the selected row (the Sync panel: UpdSyncDetails).
  virtual void UpdMetaData() = 0;
  virtual void AdjustColumnWidths() = 0;
  // Replaces the panel's work dictionaries with empty ones.
  virtual void NewWorkDictionaries() {}
  // Drops the panel's pending deferred display updates (the window is closing).
  virtual void CancelPendingUpdates() {}
  // Ends the helper processes that must not outlive the window; their
  // answers are dropped. Nothing else of the panel changes.
  virtual void EndHelpersOnClose() {}

  // ---- what the status bar counts ------------------------------------------

  // Helper processes of this panel's job queues running now.
  virtual int RunningHelpers() const { return 0; }
  // Subtitles found and saved (Download, Search), loaded (Upload, Sync, Add to TV).
  virtual qint64 SubtitlesFound() const { return 0; }
  virtual qint64 SubtitlesSaved() const { return 0; }
  virtual qint64 SubtitlesLoaded() const { return 0; }
  // True while the work timer runs.
  virtual bool IsWorking() const;

  // ---- the window --------------------------------------------------------------

  // The window that holds the panel; null for a panel made on its own.
  PageHost *Host() const { return pHost; }
  void AttachHost(PageHost *host) { pHost = host; }

  // ---- controls ------------------------------------------------------------

  QTimer *tmrProcessGetInfo() const { return oProcessGetInfo; }
  virtual QTimer *tmrProcessUploads() const { return nullptr; }
  virtual KxSplitter *cvsSplitter(int number) const
  {
    Q_UNUSED(number)
    return nullptr;
  }
  virtual QWidget *cvsLeftPanel() const { return nullptr; }
  virtual QAbstractScrollArea *txtMetaData() const { return nullptr; }
  virtual QComboBox *popSaveType() const { return nullptr; }

  // Items scanned in the current import; callers set it to 0 before one.
  qint64 iStatusImportCnt = 0;

private:
  QTimer *oProcessGetInfo = nullptr;
  PageHost *pHost = nullptr;
};

// The panel on a page of the main window (0 to 4), or null when that page has
// none.
using PanelLookup = std::function<FeaturePanel *(int page)>;
