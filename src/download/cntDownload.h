// The Download page: the queue of videos on the left with, below it, the
// subtitles found for the selected video; the right side (details, metadata,
// cover, status bubble) is painted and filled by the page's metadata display.
//
// The page sends each queued video to the service helper ("getbest", or
// "list" when saving automatically is off), a worker reads each answer, and
// the main thread applies it: the row's status, the candidates, the saved
// marks and the metadata requests. The user saves another candidate ("get"),
// reloads or removes a video, and hands videos or saved subtitles to the
// Add-to-TV and Sync pages.
//
// Every answer belongs to the request that produced it: a row that was
// reloaded, removed, stopped or cleared is never claimed by an older answer.
// The answer of a reloaded or removed row's request still adds its
// candidates, saves and quota; a stopped or cleared one's process is ended.
#pragma once

#include "state/records/structSubList.h"
#include "download/DownloadAnswerParser.h"
#include "title/TitleArtState.h"
#include "controls/Canvas.h"
#include "found/SyncGroupNumbering.h"
#include "download/WatchFolderScan.h"
#include "title/cntDownloadDetails.h"
#include "jobs/HelperLauncher.h"
#include "jobs/JobRequest.h"
#include "pages/FeaturePanel.h"
#include "services/DropWalk.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class CoverThumb;
class HelperLauncher;
class JobQueue;
class ListBox;
class DownloadQueueModel;
class DownloadRightSide;
class KxAutoSizeButton;
class KxLabel;
class KxSplitter;
class QAbstractItemModel;
class QMenu;
class QPainter;
class QTimer;
class SubsFoundModel;

// What the completion of one request hands to the page: the request's tag
// (the video path, or for "get" the candidate's number), the process id, the
// trimmed answer, the message and whether anything was found.
struct DownloadCompletion
{
  quint64 iRequest = 0;
  QString sTag;
  qint64 iPid = 0;
  QString sAnswer;
  QString sMessage;
  bool bFound = false;
};

// What a Download request carries to its answer: its tag (the video path, or
// for "get" the candidate's number) and the delimiter the helper was given,
// which the reading of the answer needs off the main thread.
struct DownloadJobTag
{
  QString sTag;
  QString sDelimiter;
  DownloadSaveCheck::Asked oAsked;  // the file the request may save
};
Q_DECLARE_METATYPE(DownloadJobTag)

// The right side's pictures, colours and hover state (oCurrentPosterImage,
// bCoverShown, cArtTextColor1 ...) are the members of TitleArtState.
class cntDownload : public FeaturePanel, public TitleArtState
{
  Q_OBJECT
  // The preference mirrors that the main window loads and saves by name.
  Q_PROPERTY(QStringList sPrefWatchFolders MEMBER sPrefWatchFolders)
  Q_PROPERTY(qint64 iPrefHI MEMBER iPrefHI)

public:
  static constexpr int kDesignWidth = 1024;
  static constexpr int kDesignHeight = 536;
  static constexpr int kWatchFoldersMs = 10000;
  // The manual-search button's keys: the Search page from this page.
  static constexpr QKeyCombination kManualSearchKeys{Qt::ControlModifier, Qt::Key_F};
  static constexpr double kImportIntervalUs = 500000;

  // The page starts its helpers through the launcher; without one, as
  // child processes of the helpers' folder.
  explicit cntDownload(QWidget *parent = nullptr, std::unique_ptr<HelperLauncher> launcher = {});
  ~cntDownload() override;

  // The page that the application shows; null until one is built.
  static cntDownload *instance();

  // ---- State -----------------------------------------------------------
  QList<std::shared_ptr<structSubList>> oSubList;  // every candidate since the last ClearAll
  qint64 iSubsFound = 0;
  qint64 iSubsSaved = 0;
  qint64 iPrefHI = 0;
  QStringList sPrefWatchFolders;
  QHash<QString, qint64> dicWatchFolders;
  QStringList sWatchFolderSrt;
  QStringList sWatchfolderDone;
  double dStatusImportMs = 0;
  QMap<QString, bool> dicMetaRequestsQ;  // 7-digit IMDb id: false waiting, true sent
  qint64 iLbxFileDropCacheIdx = 0;
  bool bMouseDown = false;
  qint64 iLbxFileDropListIdx = 0;
  SyncGroupNumbering oSyncGroups;  // dicSyncGroup, iSyncGroup, dicHeatMapColor, iHeatMapColor

  // Native path of every queued video to true.
  const QHash<QString, bool> &dicDupCheck() const;

  // ---- Controls --------------------------------------------------------
  Canvas *cvsLeftPanel() const override { return m_cvsLeftPanel; }
  ListBox *lbxSubsFound() const { return m_lbxSubsFound; }
  ListBox *lbxFileDrop() const { return m_lbxFileDrop; }
  Canvas *cvsDropMediaHere() const { return m_cvsDropMediaHere; }
  KxAutoSizeButton *btnOpenMedia() const { return m_btnOpenMedia; }
  KxSplitter *cvsSplitter2() const { return m_cvsSplitter2; }
  Canvas *cvsBtnAdd() const { return m_cvsBtnAdd; }
  Canvas *cvsBtnRemove() const { return m_cvsBtnRemove; }
  Canvas *cvsBtnClearAll() const { return m_cvsBtnClearAll; }
  Canvas *cvsBtnManualSearch() const { return m_cvsBtnManualSearch; }
  KxSplitter *cvsSplitter1() const { return m_cvsSplitter1; }
  QTimer *tmrWatchFolders() const { return m_tmrWatchFolders; }
  Canvas *cvsRightPanel() const { return m_cvsRightPanel; }
  QTextEdit *txtMetaData() const override { return m_txtMetaData; }
  KxLabel *lblMetaData1() const { return m_lblMetaData1; }
  KxLabel *lblMetaData2() const { return m_lblMetaData2; }
  Canvas *cvsStatus() const { return m_cvsStatus; }
  cntDownloadDetails *cntDetails() const { return m_cntDetails; }
  KxSplitter *cvsSplitter(int number) const override;
  Canvas *cvsCoverArtThumb() const { return m_cvsCoverArtThumb; }

  // The rows of the two lists.
  DownloadQueueModel *QueueRows() const { return m_queue; }
  // The page's job queues: "getbest", "list" and "get" (the runner
  // clsMyShellDownload), and "meta" (clsMyShellGetMetadata).
  JobQueue *DownloadJobs() const { return m_jobs; }
  JobQueue *MetaJobs() const { return m_metaJobs; }
  SubsFoundModel *SubsFoundRows() const { return m_subsFound; }

  // ---- Handlers of the video queue ---------------------------------------
  // A drop is queued in slices, one per turn of the event loop, so that a
  // drop of thousands of files leaves the window responsive; a small drop is
  // queued before this returns. Steps per slice: see DropWalk::Take.
  void lbxFileDrop_DropObject(const QStringList &files);
  void SetDropSliceSteps(int steps) { iDropSliceSteps = steps; }
  bool IsTakingDrop() const { return bDropping; }
  // The row's context menu; withHidden (the Alt key held at the click) adds
  // "Video Debug Info".
  void ExecQueueMenu(int row, const QPoint &globalPos, bool withHidden);
  void lbxFileDrop_Open();
  void lbxFileDrop_CellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell);
  void lbxFileDrop_Change();
  void lbxFileDrop_DoubleClick(const QPoint &pos);
  bool lbxFileDrop_KeyDown(QKeyEvent *key);
  void lbxFileDrop_CellTextPaint(QPainter &g, int row, int column, const QRect &cell);
  void lbxFileDrop_MouseMove(const QPoint &pos);
  void lbxFileDrop_MouseExit();
  bool lbxFileDrop_MouseDown(QMouseEvent *event);

  // ---- Handlers of the list of subtitles found ---------------------------
  void lbxSubsFound_CellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell);
  void lbxSubsFound_Open();
  void lbxSubsFound_Change();
  void lbxSubsFound_DoubleClick(const QPoint &pos);
  bool lbxSubsFound_KeyDown(QKeyEvent *key);
  void lbxSubsFound_CellTextPaint(QPainter &g, int row, int column, const QRect &cell);
  void lbxSubsFound_MouseMove(const QPoint &pos);
  void lbxSubsFound_MouseExit();
  bool lbxSubsFound_MouseDown(QMouseEvent *event);

  // ---- Drop hint, canvas buttons, splitter -------------------------------
  void cvsDropMediaHere_Paint(QPainter &g);
  void PlaceOpenMediaButton();
  void btnOpenMedia_Open();
  void btnOpenMedia_Action();
  void cvsSplitter1_MouseDrag(int x, int y);

  // ---- The right side: painted and filled by the metadata display --------
  void cvsRightPanel_Paint(QPainter &g);
  void cvsRightPanel_MouseEnter();
  void cvsStatus_Paint(QPainter &g);
  void cvsCoverArtThumb_Paint(QPainter &g);
  void cvsCoverArtThumb_MouseEnter();
  void cvsCoverArtThumb_MouseExit();
  bool cvsCoverArtThumb_MouseDown(const QPoint &pos);
  void cvsCoverArtThumb_MouseMove(const QPoint &pos);

  // ---- Timers ------------------------------------------------------------
  void tmrProcessGetInfo_Action();
  void tmrWatchFolders_Action();

  void Event_Open();

  // ---- Methods -----------------------------------------------------------
  void AddMediaDialog() override;
  void ClearAll() override;
  // While a drop is still being taken, a file given comes after the drop's
  // files, and so does a caller's step.
  void FillFileDrop(const QString &item) override;
  void InTurn(const std::function<void()> &step) override;
  void ProcFileDrop() override;
  void ReloadItem(int row);
  // Saves the chosen candidate ("get"), at once.
  void ShellLaunchGet();
  // The requests that the queues start: "getbest", "list", and "meta" (none
  // for a title already known).
  JobRequest ShellLaunchGetBest(const QString &videoPath) const;
  JobRequest ShellLaunchList(const QString &videoPath) const;
  std::optional<JobRequest> ShellLaunchMeta(const QString &imdbId) const;
  void UpdLbxHeaders() override;
  void UpdMetaData() override;
  void UpdSubsFound(const QVariant &keepSelection = QVariant());
  void UpdStatusImport(double interval, bool reset);
  void RemoveFileDropItem(const QString &item = QString()) override;
  void NewWorkDictionaries() override;
  void CancelPendingUpdates() override;
  int RunningHelpers() const override;
  void EndHelpersOnClose() override;
  qint64 SubtitlesFound() const override { return oSubList.size(); }
  qint64 SubtitlesSaved() const override { return iSubsSaved; }
  void ShellCompleted(const DownloadCompletion &completion);
  void StopAll() override;
  void AdjustColumnWidths() override;
  void ShowSubsPreview(int row);
  void OpenInAddToTV(int row);
  void OpenInSync(int row);

  // Applies a parsed answer on the main thread (the parsing worker's result).
  void ApplyAnswer(const DownloadAnswer &answer);
  // Applies a finished watched-folder scan.
  // clearsBefore: iClears when the scan began.
  void ApplyWatchScan(const WatchFolderScanResult &result, qint64 clearsBefore);

  // The candidate with that running number, or null.
  std::shared_ptr<structSubList> Candidate(qint64 id) const;
  // The video of the selected queue row; empty when none is selected.
  QString SelectedVideo() const;

  // The queue driver's and the watch scan's test hooks: the chooser of the
  // open dialog (files chosen, none when cancelled).
  std::function<QStringList(const QString &folder, const QString &filter)> fnChooseVideos;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  // The handlers of one list, bound by MakeList.
  struct ListHandlers
  {
    void (cntDownload::*background)(QPainter &, int, int, const QRect &);
    void (cntDownload::*text)(QPainter &, int, int, const QRect &);
    void (cntDownload::*change)();
    void (cntDownload::*doubleClick)(const QPoint &);
    bool (cntDownload::*keyDown)(QKeyEvent *);
    void (cntDownload::*mouseMove)(const QPoint &);
    void (cntDownload::*mouseExit)();
    bool (cntDownload::*mouseDown)(QMouseEvent *);
  };

  void BuildControls();
  // One side of a splitter: the control's name and its least size.
  struct Side
  {
    QString sName;
    int iMin = 0;
  };
  KxSplitter *MakeSplitter(QWidget *parent, const QString &name, const QRect &place, const Side &lt, const Side &rb,
                           int edges);
  ListBox *MakeList(const QString &name, QAbstractItemModel *rows, const QRect &place,
                            const ListHandlers &handlers);
  void BuildLeftSide();
  void BuildRightSide();
  void BuildTimers();
  Canvas *MakeCanvasButton(const QString &name, int x, const QString &tip, std::function<void()> action,
                                   std::function<void(QPainter &, bool pressed)> paint);
  void PaintManualSearch(QPainter &g, bool pressed);
  void ShowManualSearch();
  void ConnectRunners();
  // A video is selected whose cover is not shown yet.
  bool WaitsForCover() const;

  // False (and a word in the status bar) for a name the file cannot be
  // opened under.
  bool CanOpenName(const QString &item);
  void TakeDropSlice();
  void EndDrop();
  void QueueEntries(const QList<DropWalk::Entry> &entries);
  void QueueFile(const QString &path, bool top);
  // Sends the next queued video; false when none is queued from the start row.
  bool SendNextQueuedRow();
  // Starts the titles whose metadata is not asked for yet, while the cap
  // allows; whether it took any. The pass calls it only while signed on.
  bool StartWaitingMeta();
  JobRequest Request(const QStringList &args, const QString &tag, const DownloadSaveCheck::Asked &asked) const;
  bool HasUnsentMeta() const;
  void ApplyRecords(const DownloadAnswer &answer);
  void ForgetRequest(int row);
  bool FileExists(int row) const;
  void PlayVideo(const QString &path);
  void ExecSubsMenu(int row, const QPoint &globalPos);
  bool IsPreviewOpen() const;
  void ClosePreview();
  void RedrawStatus();
  void StartWatchScan();
  // Whether the video lies in a folder watched now, with watched folders on.
  bool StillWatched(const QString &video) const;

  // Reaching the rest of the window: the page shown, the status bar, and the
  // pages that take files from this one. Nothing happens for a missing page.
  void ShowPage(PageId page);
  std::optional<PageId> ShownPage() const;
  void UpdateStatusBar();
  bool HandOverTo(PageId page, const QString &file);
  // A new record or poster may be the cover that the selected video waits for.
  void RefreshIfWaitingForCover();

  DownloadQueueModel *m_queue = nullptr;
  SubsFoundModel *m_subsFound = nullptr;

  Canvas *m_cvsLeftPanel = nullptr;
  ListBox *m_lbxSubsFound = nullptr;
  ListBox *m_lbxFileDrop = nullptr;
  Canvas *m_cvsDropMediaHere = nullptr;
  KxAutoSizeButton *m_btnOpenMedia = nullptr;
  KxSplitter *m_cvsSplitter2 = nullptr;
  Canvas *m_cvsBtnAdd = nullptr;
  Canvas *m_cvsBtnRemove = nullptr;
  Canvas *m_cvsBtnClearAll = nullptr;
  Canvas *m_cvsBtnManualSearch = nullptr;
  KxSplitter *m_cvsSplitter1 = nullptr;
  QTimer *m_tmrWatchFolders = nullptr;
  Canvas *m_cvsRightPanel = nullptr;
  QTextEdit *m_txtMetaData = nullptr;
  KxLabel *m_lblMetaData1 = nullptr;
  KxLabel *m_lblMetaData2 = nullptr;
  Canvas *m_cvsStatus = nullptr;
  cntDownloadDetails *m_cntDetails = nullptr;
  Canvas *m_cvsCoverArtThumb = nullptr;
  std::unique_ptr<DownloadRightSide> m_rightSide;
  CoverThumb *m_coverThumb = nullptr;  // owned by its canvas

  std::unique_ptr<HelperLauncher> m_launcher;
  JobQueue *m_jobs = nullptr;
  JobQueue *m_metaJobs = nullptr;
  QString sDropSelection;  // video to select once a drop's files are queued (rows may go meanwhile)
  bool bDropping = false;
  DropWalk oDropWalk;  // what the drop being taken has still to give
  std::deque<std::function<void()>> m_afterDrop;  // given while a drop is taken, in order
  QTimer *m_tmrDropSlice = nullptr;
  int iDropSliceSteps = 64;
  bool bWatchScanRunning = false;
  qint64 iClears = 0;  // Clear All presses, so a scan knows whether one came while it ran
};
