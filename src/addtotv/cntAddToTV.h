// The Add-to-TV page (page 3): the queue of videos to convert for the TV
// library on the left, with the subtitle files of the selected video and
// their preview below it; the selected video's title and the details pane
// on the right.
//
// Every helper the page needs goes through one scheduler, ProcFileDrop, run
// on each tick of the work timer: it probes one queued video per pass
// (quorconv "getinfo", whose answer asks quoros "info" to identify it), then
// sends the "meta" requests of the titles found. Each answer belongs to the
// request that produced it: a row that was stopped, reloaded or removed is
// never changed by an older answer.
#pragma once

#include "addtotv/AddToTvAnswerParser.h"
#include "addtotv/AddToTvConversions.h"
#include "addtotv/AddToTvExtractAnswer.h"
#include "addtotv/AddToTvFolderScan.h"
#include "addtotv/ConversionJob.h"
#include "addtotv/AddToTvSubsAnswer.h"
#include "addtotv/ConversionSnapshot.h"
#include "controls/Canvas.h"
#include "controls/CuePreviewModel.h"
#include "jobs/HelperLauncher.h"
#include "jobs/JobRequest.h"
#include "pages/ConversionPage.h"
#include "pages/FeaturePanel.h"
#include "pages/MetaEditorHost.h"
#include "state/records/structMetaDataConversion.h"
#include "services/TitleSuggestions.h"
#include "title/TitleArtState.h"
#include "state/records/structMetaDataSubs.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTextEdit>

#include <atomic>
#include <functional>
#include <memory>

class QPushButton;
class AddToTvQueueModel;
class AddToTvSubsListModel;
struct AddToTvSubsMenuItem;
struct AddToTvQueueRow;

class CanvasButton;
class ImportClock;
class CoverThumb;
class TitleMetaSide;
class TitleSuggestionList;
class cntAddToTVDetails;
class JobQueue;
class KxAutoSizeButton;
class KxLabel;
class KxSplitter;
class TurnQueue;
class ListBox;
class ListBoxModel;
class PreviewRowsFit;
class QAbstractItemModel;
class QComboBox;
class QLabel;
class QMenu;

class QTimer;
class SubtitleImport;
class btnHelp;
namespace EncodingPopup {
class Pass;
}

// What a probe or identification carries to its answer: the video's
// identity, which request it is, and the delimiter for the reading.
struct AddToTvJobTag
{
  quint64 iVideo = 0;
  AddToTvAnswerParser::Asked eAsked = AddToTvAnswerParser::Asked::GetInfo;
  QString sDelimiter;
};
Q_DECLARE_METATYPE(AddToTvJobTag)

class cntAddToTV : public FeaturePanel, public ConversionPage, public TitleArtState, public MetaEditorHost
{
  Q_OBJECT
  // The preference mirrors that the main window loads and saves by name.
  Q_PROPERTY(QString sPrefSyncEncodingOpen MEMBER sPrefSyncEncodingOpen)
  Q_PROPERTY(bool bStripHtml MEMBER bStripHtml)
  Q_PROPERTY(bool bStripSpaces MEMBER bStripSpaces)

public:
  static constexpr int kDesignWidth = 1024;
  static constexpr int kDesignHeight = 536;
  // Helper processes of the page's runner; subtitle reads stop at half of it
  // once a pass has found other work.
  static constexpr int kProcessLimit = 32;
  // Opens the Advanced menu from the keyboard, wherever the focus is on the page.
  static constexpr QKeyCombination kAdvancedKeys{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_A};
  // Reload All of the video list, from anywhere on the page.
  static constexpr QKeyCombination kReloadAllKeys{Qt::ControlModifier, Qt::Key_R};
  // The language menu of the selected subtitle, in the subtitle list.
  static constexpr QKeyCombination kLanguageMenuKeys{Qt::ControlModifier, Qt::Key_L};
  // The list of the encoding popup, which Tab does not stop on, from
  // anywhere on the page (the Sync page's key for its own popup).
  static constexpr QKeyCombination kEncodingKeys{Qt::ControlModifier, Qt::Key_E};
  // The metadata edit button, from anywhere on the page.
  static constexpr QKeyCombination kEditMetaDataKeys{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_E};
  static constexpr double kImportIntervalUs = 500000;
  // How often a walk's count is looked at for the heading.
  static constexpr int kScanLookMs = 50;

  explicit cntAddToTV(QWidget *parent = nullptr, std::unique_ptr<HelperLauncher> launcher = {});
  ~cntAddToTV() override;

  // ---- State -----------------------------------------------------------
  QMap<QString, bool> dicMetaRequestsQ;  // 7-digit IMDb id: false waiting, true sent
  // Per video (by its identity): the probe's conversion kind, its value, the
  // chapter minutes and "1"/"0" for optimising; and its embedded tracks.
  QHash<quint64, QStringList> dicVidConversionInfo;
  QHash<quint64, double> dicVidHasEmbededSubs;
  qint64 iLbxFileDropCacheIdx = 0;
  qint64 iLbxFileDropListIdx = -1;
  double dStatusImportMsVid = 0;
  bool bIsStopped = false;
  bool bMouseDown = false;
  QString sPrefSyncEncodingOpen = QStringLiteral("UTF8");
  bool bStripHtml = false;
  bool bStripSpaces = false;
  // The edit button: the pointer over it while it is usable; an edit open;
  // the row's key from before the edit copy.
  bool bEditIconHighlight = false;
  bool bEditWindowIsActive = false;
  QString sCancelEditImdbID;

  // Native path of every queued video to true.
  const QHash<QString, bool> &dicDupCheck() const;

  // ---- Controls --------------------------------------------------------
  Canvas *cvsLeftPanel() const override { return m_cvsLeftPanel; }
  ListBox *lbxFileDrop() const { return m_lbxFileDrop; }
  Canvas *cvsDropMediaHere() const { return m_cvsDropMediaHere; }
  KxAutoSizeButton *btnOpenMedia() const { return m_btnOpenMedia; }
  ListBox *lbxSubsFound() const { return m_lbxSubsFound; }
  ListBox *lbxSubsPreview() const { return m_lbxSubsPreview; }
  QComboBox *popEncodings() const { return m_popEncodings; }
  QLabel *lblEncodingTxt() const { return m_lblEncodingTxt; }
  Canvas *cvsBottomLeftPanel() const { return m_cvsBottomLeftPanel; }
  Canvas *cvsRightPanel() const { return m_cvsRightPanel; }
  KxLabel *lblMetaData1() const { return m_lblMetaData1; }
  KxLabel *lblMetaData2() const { return m_lblMetaData2; }
  QTextEdit *txtMetaData() const override { return m_txtMetaData; }
  Canvas *cvsEditMetaData() const { return m_cvsEditMetaData; }
  Canvas *cvsCoverArtThumb() const { return m_cvsCoverArtThumb; }
  cntAddToTVDetails *cntDetails() const { return m_cntDetails; }
  KxSplitter *cvsSplitter(int number) const override;
  // The four buttons on the queue's splitter bar.
  CanvasButton *cvsBtnAddVid() const { return m_cvsBtnAddVid; }
  CanvasButton *cvsBtnRemoveVid() const { return m_cvsBtnRemoveVid; }
  CanvasButton *cvsBtnReloadVid() const { return m_cvsBtnReloadVid; }
  CanvasButton *cvsBtnClearAllVid() const { return m_cvsBtnClearAllVid; }

  AddToTvQueueModel *QueueRows() const { return m_queue; }
  // The page's runners: probes and identifications (clsMyShellAddToTV),
  // and "meta" (clsMyShellGetMetadata).
  JobQueue *Jobs() const { return m_jobs; }
  JobQueue *MetaJobs() const { return m_metaJobs; }

  // ---- Handlers of the video queue ---------------------------------------
  void lbxFileDrop_DropObject(const QStringList &files);
  void lbxFileDrop_Open();
  void lbxFileDrop_CellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell);
  void lbxFileDrop_CellTextPaint(QPainter &g, int row, int column, const QRect &cell);
  void lbxFileDrop_Change();
  void lbxFileDrop_DoubleClick(const QPoint &pos);
  bool lbxFileDrop_KeyDown(QKeyEvent *key);
  void lbxFileDrop_MouseMove(const QPoint &pos);
  void lbxFileDrop_MouseExit();
  bool lbxFileDrop_MouseDown(QMouseEvent *event);
  // A row dragged to the place between rows before gap.
  void lbxFileDrop_MoveRow(int row, int gap);
  // The row's context menu; withHidden (Alt held) adds "Video Debug Info".
  void ExecQueueMenu(int row, const QPoint &globalPos, bool withHidden);
  void btnOpenMedia_Open();
  void btnOpenMedia_Action();
  void tmrProcessGetInfo_Action();

  // ---- FeaturePanel -------------------------------------------------------
  void FillFileDrop(const QString &path) override { FillFileDropVid(path); }
  // A step comes after the videos given before it, a folder still walked included.
  void InTurn(const std::function<void()> &step) override;
  void RemoveFileDropItem(const QString &path) override { RemoveFileDropItemVid(path); }
  void ProcFileDrop() override;
  void UpdLbxHeaders() override;
  void ClearAll() override { ClearAllVid(); }
  void StopAll() override;
  void AddMediaDialog() override { AddMediaDialogVid(); }
  void UpdMetaData() override;
  void AdjustColumnWidths() override;
  void CancelPendingUpdates() override;
  void NewWorkDictionaries() override;
  void EndHelpersOnClose() override;
  int RunningHelpers() const override;
  // The subtitles attached to the queue's videos.
  qint64 SubtitlesLoaded() const override { return oMetaDataSubs.size(); }

  // ---- ConversionPage -----------------------------------------------------
  qint64 RunningConversions() const override;
  void SelectFirstConverting() override;
  void AddMediaDialogSub() override;
  QObject *ConversionSettings() const override;

  // ---- Methods -----------------------------------------------------------
  // Queues a video, or (on a worker) the videos below a folder, after what
  // was given before it.
  void FillFileDropVid(const QString &item);
  void AddMediaDialogVid();
  // Takes the video of that path (empty: the selected row) out of the queue.
  void RemoveFileDropItemVid(const QString &path = QString());
  void ClearAllVid();
  void ReloadItemVid(int row);
  // The Reload button: every row back to state 0.
  void ReloadAllVid();
  void OpenInDownload(int row);
  void UpdStatusImportVid(double interval, bool reset);

  // The page's requests (for the runners and the tests).
  JobRequest ShellLaunchGetInfo(quint64 video, const QString &path) const;
  JobRequest ShellLaunchGetImdb(quint64 video, const QString &path) const;
  // None for a title already cached, unless a reload asked to fetch it again.
  std::optional<JobRequest> MetaRequest(const QString &imdbId) const;

  // ---- The selected video's side ------------------------------------------
  void cvsRightPanel_Paint(QPainter &g);
  void cvsEditMetaData_Paint(QPainter &g);
  void cvsEditMetaData_MouseEnter();
  void cvsEditMetaData_MouseMove();
  void cvsEditMetaData_MouseExit();
  // The edit press: true when refused (the row is not loaded).
  bool cvsEditMetaData_MouseDown();
  // The selected row is loaded (40): the edit button's press acts.
  bool SelectedRowLoaded() const;
  // The id field changed: the selected row takes its text as its key.
  void txtIMDb_TextChange();
  void lblVideo_MouseDown(bool contextual);
  // The episode popup: the series and its known episodes for the selected
  // row; a choice identifies the video; reaching for it asks for them all.
  void UpdPopEpisodes();
  void PreloadEpisodes();
  void popEpisodes_Change();

  // ---- Conversions ---------------------------------------------------------
  // Start or Stop for the selected video; Start All or Stop All.
  void btnConvertVideo_Action();
  void btnConvertAllVideos_Action();
  // A conversion's report for the video's row.
  void UpdStatusConversion(const QString &video, qint64 status, const QString &message);
  AddToTvConversions *Conversions() const { return m_conversions; }
  // The Advanced menu of the row (built, not shown) and a chosen item's
  // action by its tag; the press shows the menu where it pressed.
  std::unique_ptr<QMenu> AdvancedMenu(int row) const;
  void ApplyAdvanced(int row, const QVariant &tag);
  bool cvsAdvanced_MouseDown(const QPoint &pos);
  void cvsAdvanced_Paint(QPainter &g);
  // Per video (by its identity): the conversion it is queued for or runs.
  QHash<quint64, structMetaDataConversion> oMetaConversions;
  CoverThumb *CoverThumbnail() const { return m_coverThumb; }
  TitleSuggestionList *Suggestions() const { return m_suggest; }

  // ---- MetaEditorHost -------------------------------------------------------
  std::optional<RowHandle> SelectedRow() const override;
  QString RowMetaKey(RowHandle row) const override;
  void SetRowMetaKey(RowHandle row, const QString &key) override;
  bool EditWindowIsActive() const override { return bEditWindowIsActive; }
  void SetEditWindowIsActive(bool active) override { bEditWindowIsActive = active; }
  QString CancelEditImdbID() const override { return sCancelEditImdbID; }
  bool ShowBorder() const override { return bShowBorder; }
  QColor BorderColor() const override { return cBorderColor; }
  QImage CurrentPosterImage() const override { return oCurrentPosterImage; }
  void UpdMetaDetails() override;
  void ShellLaunchMeta(const QString &imdbId) override;
  QWidget *EditorParent() const override { return window(); }

  // Applies a read answer of a probe or identification on the main thread.
  void ShellCompleted(quint64 request, const AddToTvJobTag &tag, const AddToTvAnswer &answer);
  // Queues the videos a walk found, in one piece.
  void ApplyFolderScan(const AddToTvFolderScanResult &result);

  // The queue menu's choice (the tags offered; "" for none); tests set it
  // instead of showing the menu.
  std::function<QString(const QStringList &tags)> fnChooseQueueMenuItem;

  // The open dialog's chooser (files chosen, none when cancelled); tests set it.
  std::function<QStringList(const QString &folder, const QString &filter)> fnChooseVideos;

  // Walks under way or waiting for their turn.
  int RunningScans() const { return iScans; }

  // The clock of the video list's "Scanning Files (n)" heading, in
  // microseconds; tests set another.
  std::function<double()> fnVideoImportNowUs;

protected:
  void resizeEvent(QResizeEvent *event) override;

private:
  void BuildLeftSide();
  void BuildVideoList();
  void BuildSubtitleSide();
  void BuildRightSide();
  ListBox *MakeList(const QString &name, const QString &accessible, QAbstractItemModel *rows, QWidget *parent,
                    const QRect &place);
  CanvasButton *MakeButton(QWidget *bar, const QString &name, int x, const QString &tip, std::function<void()> action,
                           std::function<void(QPainter &, bool)> paint, int edges);
  void ConnectRunners();
  void ConnectConversions();
  void ConnectAdvanced();
  void QueueForConversion(int row);
  void EndRunOf(int row);
  // The page's stop and reload: every run ends, and none of them reports to
  // a row any more.
  void EndAllRuns();
  void StartAllConversions();
  void StopAllConversions();
  void btnConvert_MouseDown(QPushButton *button);
  AddToTvConversions::FinishFacts FinishFactsOf(const QString &video) const;
  // OK on a finished or failed conversion: the row is loaded again.
  void ShowConversionBar(qint64 done, qint64 total);
  // Whether the subtitle goes into its video's copy: not one whose read
  // failed, which has no cue to give and whose row is marked so.
  bool Converts(const structMetaDataSubs &record) const;
  // The video's attached subtitles as a conversion job takes them.
  QList<ConversionSubtitle> ConversionSubtitlesOf(const QString &video) const;
  void ShowConversionControls(int row);
  void PaintReload(QPainter &g, bool pressed);

  void QueueFound(const QString &path, bool top);
  // FillFileDropVid in its turn.
  void FillFileDropNow(const QString &item);
  // A walk of the items, after what was given before it.
  void StartScan(const QStringList &items);
  void ScanDone(const AddToTvFolderScanResult &result);
  // Clear All: the walks under way are dropped.
  void DropScans();
  void ScanProgress();
  std::function<double()> VideoImportNow() const;
  void StartProbe(int row);
  // The row's conversion job, when a slot is free and no run of it is alive.
  bool StartConversionJob(int row);
  // Launches the waiting titles; true when it launched one.
  bool LaunchMeta();
  // Processes of the probes, identifications, subtitle reads, detections and
  // extractions; with every page's "meta" requests, whether they reach the limit.
  int PageRunnerProcesses() const;
  bool AtProcessLimit(int limit) const;
  // The folders looked at for subtitles, and the files found there unmatched.
  void ForgetScannedFolders();
  void ApplyGetInfo(int row, const AddToTvAnswer &answer);
  void ApplyMovieInfo(int row, const AddToTvAnswer &answer);
  void MarkFailed(int row, const QString &message);
  void KeepIndexInRows();
  // Ends the probes, identifications and extractions of one video.
  void EndHelpersOf(quint64 video);
  // Ends the probes, identifications, subtitle reads, detections and
  // extractions.
  void StopPageRunners();
  void RequeueUnfinishedSubtitles();
  // A subtitle of the video still to be read or extracted.
  bool HasSubtitleWork(const AddToTvQueueRow &video) const;
  void SelectRow(int row);
  bool FileExists(int row) const;
  void PlayVideo(const QString &path);
  // A record or poster arrived: a refresh soon, unless a cover shows
  // already and no edit is open.
  void RefreshForTitle();
  void BuildTitleSide();
  // Hides what a row without a shown title must not show; the details pane
  // too when hidePane.
  void ResetTitleSide(bool hidePane);
  void ShowVideo(const AddToTvQueueRow &video);
  void ShowFacts(const AddToTvQueueRow &video);
  void FollowRowInIdFields(const QString &key);
  // What the id field shows for a row's key.
  QString ShownImdbId(const QString &key) const;
  // The key of the row whose id field shows this text.
  QString KeyOfIdText(const QString &text) const;
  // The suggested titles' ids are asked for at once.
  void LaunchSuggested(const QList<TitleSuggestions::Suggestion> &rows);
  // The IMDb id whose title page the cover thumbnail opens for the key: the
  // title's own id of its record, else a typed id, else the key itself.
  QString ImdbPageId(const QString &key) const;
  // The id field holds an id of 7 digits that may name a title.
  bool TypedIdNamesTitle() const;
  void cvsCoverArtThumb_MouseEnter();
  void cvsCoverArtThumb_MouseMove();
  // True when no row is selected.
  bool cvsCoverArtThumb_MouseDown(const QPoint &at);
  // Everything the right side's own painters read (the panel, the cover,
  // the edit and Advanced buttons). The refresh runs on every pass while
  // answers are due; it repaints the side only when this changed, since a
  // repaint of the panel repaints every control on it. The controls repaint
  // themselves when their own text, state or colour changes.
  struct RightSideLook
  {
    qint64 iPoster = 0;
    qint64 iBlur = 0;
    bool bShowBorder = false;
    bool bMouseOverCover = false;
    QColor cBorder;
    QColor cText1;
    bool bFancyColors = false;
    QColor cBackground;
    QColor cOutline;
    int iSeparatorY = 0;
    bool bRowLoaded = false;
    bool bEditHighlight = false;
    bool bAdvancedHighlight = false;
    bool bHasEmbeddedSubs = false;
    bool operator==(const RightSideLook &other) const = default;
  };
  RightSideLook CurrentRightSideLook() const;
  std::optional<RightSideLook> m_rightSideLook;

  void ShowPage(PageId page);
  std::optional<PageId> ShownPage() const;
  void UpdateStatusBar();
  // The details pane's "info -i" request, on the probes' runner.
  void SubmitPaneIdentification(quint64 video, const QStringList &args);

  AddToTvQueueModel *m_queue = nullptr;
  ListBoxModel *m_subsRows = nullptr;
  CuePreviewModel *m_previewRows = nullptr;
  PreviewRowsFit *m_previewFit = nullptr;

  Canvas *m_cvsLeftPanel = nullptr;
  ListBox *m_lbxFileDrop = nullptr;
  Canvas *m_cvsDropMediaHere = nullptr;
  KxAutoSizeButton *m_btnOpenMedia = nullptr;
  KxSplitter *m_cvsSplitter7 = nullptr;
  KxSplitter *m_cvsSplitter8 = nullptr;
  KxSplitter *m_cvsSplitter9 = nullptr;
  CanvasButton *m_cvsBtnAddVid = nullptr;
  CanvasButton *m_cvsBtnRemoveVid = nullptr;
  CanvasButton *m_cvsBtnClearAllVid = nullptr;
  CanvasButton *m_cvsBtnReloadVid = nullptr;
  ListBox *m_lbxSubsFound = nullptr;
  Canvas *m_cvsBottomLeftPanel = nullptr;
  ListBox *m_lbxSubsPreview = nullptr;
  QLabel *m_lblEncodingTxt = nullptr;
  btnHelp *m_cvsEncodingHlp = nullptr;
  QComboBox *m_popEncodings = nullptr;
  Canvas *m_cvsRightPanel = nullptr;
  KxLabel *m_lblMetaData1 = nullptr;
  KxLabel *m_lblMetaData2 = nullptr;
  QTextEdit *m_txtMetaData = nullptr;
  Canvas *m_cvsEditMetaData = nullptr;
  Canvas *m_cvsCoverArtThumb = nullptr;
  cntAddToTVDetails *m_cntDetails = nullptr;
  CoverThumb *m_coverThumb = nullptr;
  std::unique_ptr<TitleMetaSide> m_title;
  TitleSuggestionList *m_suggest = nullptr;

  std::unique_ptr<HelperLauncher> m_launcher;
  AddToTvConversions *m_conversions = nullptr;
  QSet<quint64> m_staleRuns;  // runs stopped, until they have ended
  JobQueue *m_jobs = nullptr;
  JobQueue *m_metaJobs = nullptr;
  // Titles whose cached record a reload asked to fetch again.
  QSet<QString> m_refreshMeta;
  // What was given to the queue, in its turns: one walk at a time, and
  // every step behind the walks given before it.
  TurnQueue *m_turns = nullptr;
  // The walks: how many are given, and the entries they have examined so far.
  int iScans = 0;
  int iDropSelection = -1;      // row to select once a walk's videos are queued; -1 outside one
  bool bDropping = false;       // a walk's videos are being staged
  std::shared_ptr<std::atomic<qint64>> m_scanned;
  std::shared_ptr<std::atomic<bool>> m_scanDropped;  // set for the walks Clear All dropped
  QTimer *m_tmrScanProgress = nullptr;

  // ==== Subtitles attached to the videos (cntAddToTVSubs.cpp) ====
public:
  // Every attached subtitle of every queued video, in the order of
  // attachment; a subtitle path has one record at most.
  QList<structMetaDataSubs> oMetaDataSubs;
  // Subtitle files found beside probed videos and not matched yet (path to
  // false), and the folders already looked at (native path to itself).
  QMap<QString, bool> dicSubFiles;
  QHash<QString, QString> dicScanFolders;
  // Subtitles still to be read (to their video) and to be detected.
  QHash<QString, QString> dicLoadSubFilesQ;
  QHash<QString, bool> dicMetaLangDetectRequestsQ;

  // Attaches one subtitle file to the video, replacing any record of it.
  void AddSubtitleFile(const QString &subtitle, const QString &video);
  // Detaches the subtitle from whichever video holds it.
  void RemoveSubtitleFile(const QString &subtitle);
  // Attaches the subtitle files beside the video that carry its name.
  void GetMatchingSubs(const QString &video);
  // The files and folders dropped on the subtitle list: every subtitle file
  // among and below them goes to the video selected at the drop, once the
  // walk is over and if that video is still queued.
  void lbxSubsFound_DropObject(const QStringList &items);
  // The records of one video, in the order of attachment.
  QList<structMetaDataSubs> SubtitlesOf(const QString &video) const;
  // Subtitles whose read failed, to the message the preview shows for them.
  QHash<QString, QString> dicSubsFailed;
  // The scheduler's share: launches the queued detections (true when it
  // launched one) and the queued reads, until the page's helpers number more
  // than the limit.
  bool LaunchDetections();
  void LaunchSubtitleReads(int limit);
  // Applies a read or detection answer on the main thread.
  void SubsCompleted(const AddToTvSubsTag &tag, const AddToTvSubsAnswer &answer);
  JobQueue *SubJobs() const { return m_subJobs; }
  // Reads the subtitle file ("dump") now; a file gone is marked failed.
  void ShellLaunchSubFileRead(const QString &subtitle);
  // The open dialog's chooser for subtitle files; tests set it.
  std::function<QStringList(const QString &folder, const QString &filter)> fnChooseSubtitles;
  int RunningSubtitleImports() const;
  // The clock of the subtitle list's "Scanning Files (n)" heading.
  ImportClock &SubtitleImportClock() const { return *m_subImportClock; }

private:
  void ConnectSubtitleSide();
  // The video of the selected queue row; empty when none is selected.
  QString SelectedVideoPath() const;
  void AttachAll(const QStringList &subtitles, const QString &video);
  void ApplyContent(const QString &subtitle, const QString &content);
  void ApplyLanguage(const QString &subtitle, const QString &lang639_2);
  void MarkSubtitleFailed(const QString &subtitle, const QString &message);
  SubtitleImport *m_subImport = nullptr;
  std::shared_ptr<ImportClock> m_subImportClock;
  JobQueue *m_subJobs = nullptr;  // reads and detections
  // ==== end of the subtitles block ====

  // ==== Attached-subtitles list (cntAddToTVSubsList.cpp) ====
public:
  AddToTvSubsListModel *SubsList() const { return m_subsList; }
  // Rebuilds the list for the selected video; a keep request (true) keeps
  // the selected row's index and the scroll position, anything else selects
  // the first row.
  void UpdSubsFound(const QVariant &keep = QVariant());
  void lbxSubsFound_Open();
  void lbxSubsFound_Change();
  void lbxSubsFound_CellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell);
  void lbxSubsFound_CellTextPaint(QPainter &g, int row, int column, const QRect &cell);
  void lbxSubsFound_MouseMove(const QPoint &pos);
  bool lbxSubsFound_KeyDown(QKeyEvent *key);
  // True when the press was handled (a file menu was shown).
  bool lbxSubsFound_MouseDown(QMouseEvent *event);
  // The file menu's action of that tag for the selected row.
  void ApplySubsMenuItem(int row, const QString &tag);
  // A language chosen by hand for the row: every language field of its
  // record from the catalogue; a detection still to come for the file is
  // dropped, so that it cannot overwrite the choice.
  void ApplyMenuLanguage(int row, const QString &code639_1);
  // Writes the row's subtitle as a UTF-8 SRT file chosen in a save dialog,
  // from its stored content in its encoding, cleaned as the toggles say;
  // refused while the subtitle is still loading.
  void SaveSubtitleAs(int row);
  void RemoveFileDropItemSub();
  void ClearAllSub();
  // The row's file (-1: every row's) to the Upload or Sync page.
  void OpenInUpload(int row);
  void OpenInSync(int row);
  CanvasButton *cvsBtnAddSub() const { return m_cvsBtnAddSub; }
  CanvasButton *cvsBtnRemoveSub() const { return m_cvsBtnRemoveSub; }
  CanvasButton *cvsBtnStripHtml() const { return m_cvsBtnStripHtml; }
  CanvasButton *cvsBtnStripSpaces() const { return m_cvsBtnStripSpaces; }
  CanvasButton *cvsBtnClearAllSub() const { return m_cvsBtnClearAllSub; }
  // Stand-ins for the menus and the save dialog (tests): the tags offered
  // in, the chosen one out (empty: dismissed); folder and proposed name in,
  // the chosen path out (empty: cancelled).
  std::function<QString(const QStringList &tags)> fnChooseSubsMenuItem;
  std::function<QString(const QString &folder, const QString &name)> fnChooseSubsSavePath;

private:
  void ConnectSubtitleList();
  void BuildSubtitleButtons();
  void ScheduleSubsFound();
  void ToggleStrip(bool &flag, CanvasButton *button);
  void HandOverSubs(PageId page, int row);
  QString ChooseSubsMenuItem(const QList<AddToTvSubsMenuItem> &items, const QPoint &globalPos);
  // The first record of the row's file; null when none holds it.
  structMetaDataSubs *SubsRecordOf(int row);
  void ShowSavedStatus(const QString &text, bool failed);
  AddToTvSubsListModel *m_subsList = nullptr;
  int iLbxSubsFoundListIdx = -1;  // the row the last handled selection change showed
  static constexpr int kNoSubsShown = -2;  // after a rebuild: no row shown yet, not even none
  // Detections started, by subtitle path, so that a language
  // chosen by hand can drop the answer still to come.
  QHash<QString, quint64> m_detectionRuns;
  CanvasButton *m_cvsBtnAddSub = nullptr;
  CanvasButton *m_cvsBtnRemoveSub = nullptr;
  CanvasButton *m_cvsBtnStripHtml = nullptr;
  CanvasButton *m_cvsBtnStripSpaces = nullptr;
  CanvasButton *m_cvsBtnClearAllSub = nullptr;
  // ==== end of the attached-subtitles list ====
  // ==== Subtitle preview (cntAddToTVSubsPreview.cpp) ====
public:
  // Shows the selected subtitle's preview afresh (the subtitle list calls it
  // when its selection, its rows or the strip toggles change).
  void RefreshSubsPreview();
  // One pass of the preview: a new preview (false), or its continuation
  // (true), which adds the cues a new preview left for later.
  void UpdSubsPreview(const QVariant &continueFill = QVariant());
  // The path of the selected attached subtitle; empty for none.
  QString PreviewSubtitlePath() const;
  CuePreviewModel *PreviewRows() const { return m_previewRows; }
  // A pick in the encoding popup: the subtitle's encoding from now on and
  // the page's preferred one.
  void popEncodings_Change();
  bool lbxSubsPreview_MouseDown(QMouseEvent *event);
  bool lbxSubsPreview_KeyDown(QKeyEvent *key);
  // Deletes the cue at that position among the selected subtitle's cues
  // from its stored content; the file keeps it.
  void DeleteSubtitleLine(int cuePosition);
  // The preview's scroll position for the next pass to restore (0: none),
  // whether its rows are complete, and the popup being refilled.
  qint64 iScrollPosition = 0;
  bool bIsFullyLoaded = false;
  bool bPopEncIsFilling = false;
  // The choice of the preview's menu (the tags offered; "" for none);
  // tests set it instead of showing the menu.
  std::function<QString(const QStringList &tags)> fnChoosePreviewMenuItem;

  // The extraction of a video's embedded subtitles (quorconv "extractsubs")
  // into the temporary folder, its files named with the list's embedded
  // prefix: the videos waiting for one, by identity.
  QHash<quint64, bool> dicVidExtractingSubs;
  void ShellLaunchExtractSubs(quint64 video, const QString &path);
  // The Advanced menu's extraction for the row, while it is loaded or queued;
  // the menu offers it once per probe.
  void ExtractEmbedded(int row);
  void ExtractCompleted(const AddToTvExtractTag &tag, const AddToTvExtractAnswer &answer);

  // A conversion's report of the encodings it read the video's subtitles in.
  void ApplySubtitleEncodings(const QString &video, const QList<ConversionJobResult::SubtitleEncoding> &list);
  // A loaded video may start: no extraction and no subtitle read waits for
  // it (a subtitle whose read failed waits for nothing).
  bool IsReady(const AddToTvQueueRow &video) const;

private:
  void ConnectSubsPreview();
  structMetaDataSubs *PreviewRecord();
  // Whether the record's cues are there to show; else it shows why not (a
  // failed read, a read under way, which it starts when due).
  bool PreviewContentReady(structMetaDataSubs &record);
  void ResetSubsPreview();
  void ShowPreviewMessage(const QString &message);
  void SetPreviewHeading(const QString &count);
  // The heading's count of the cues in the text, also after a continuation
  // that found nothing left to add.
  void ShowCueCount(const QByteArray &text);
  QString PreviewEncoding(const structMetaDataSubs &record) const;
  void FillEncodingPopup(const structMetaDataSubs &record, EncodingPopup::Pass &encodings);
  int m_previewStop = 0;         // the last content line the latest pass handled
  QString m_previewSubtitle;     // the subtitle the pending continuation belongs to
  JobQueue *m_extractJobs = nullptr;
  // ==== end of the subtitle preview block ====
};
