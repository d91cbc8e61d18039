// The Upload page: the subtitle files the user wants to upload, each checked
// against the service, matched with its video, approved by the user and
// uploaded; the statistics of their states below the list; on the right the
// selected subtitle's title, metadata and cover, the approval box and the
// status strip.
//
// The page runs its helpers through two job queues of its own: the upload
// queue ("chksubhash", "tryupload" and "upload"; checks start while fewer
// than 8 of its helpers run, uploads while fewer than 4) and the metadata
// queue ("meta", at most 8 at once). Every answer belongs to the request
// that produced it: a row that was reloaded, removed, stopped or cleared is
// never moved by an older answer. Stop and Clear All end only this page's
// requests.
//
// Folders are walked off the main thread (SubtitleImport), and what is
// given while a walk is under way comes after it, in the order given; the
// video of a subtitle is found by MatchingVideo, which the Sync page shares.
#pragma once

#include "upload/UploadAnswerParser.h"

#include "controls/Canvas.h"
#include "title/TitleArtState.h"
#include "title/TitleMetaSide.h"
#include "jobs/HelperLauncher.h"
#include "jobs/JobRequest.h"
#include "pages/FeaturePanel.h"
#include "services/MatchingVideo.h"
#include "state/records/structUpload.h"

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>

class CanvasButton;
class CoverThumb;
class JobQueue;
class KxAutoSizeButton;
class KxLabel;
class KxSplitter;
class ListBox;
class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPainter;
class ImportClock;
class SubtitleImport;
class UploadListModel;
class cntUploadDetails;
class cntUploadExists;

// The right side's pictures, colours and hover state (oCurrentPosterImage,
// bCoverShown, cArtTextColor1 ...) are the members of TitleArtState.
class cntUpload : public FeaturePanel, public TitleArtState
{
  Q_OBJECT
public:
  static constexpr int kDesignWidth = 1024;
  static constexpr int kDesignHeight = 536;
  // Helpers of the upload queue below which a check, an upload starts.
  static constexpr int kCheckLimit = 8;
  static constexpr int kUploadLimit = 4;
  // Metadata requests, of every page, below which the queue sends a title.
  static constexpr int kMetaLimit = 8;

  explicit cntUpload(QWidget *parent = nullptr, std::unique_ptr<HelperLauncher> launcher = {});
  ~cntUpload() override;

  // ---- State -----------------------------------------------------------
  QList<std::shared_ptr<structUpload>> oUpload;  // the items, in the order they were taken up
  QMap<QString, bool> dicMetaRequestsQ;          // 7-digit IMDb id: false waiting, true sent
  QHash<QString, QString> dicIMDbIndex;          // subtitle path: the item's id as its field shows it
  MatchingVideo oVideos;                         // dicVideoFiles, dicScanFolders
  bool bMouseDown = false;
  int iLbxFileDropListIdx = -1;
  // The "Scanning Files" heading's time mark (microseconds; 0 unarmed);
  // only Clear All takes it back to 0.
  double dStatusImportMs() const;
  ImportClock &StatusImportClock() const { return *m_importClock; }

  // ---- Controls --------------------------------------------------------
  Canvas *cvsLeftPanel() const override;
  ListBox *lbxFileDrop() const { return m_lbxFileDrop; }
  Canvas *cvsDropMediaHere() const { return m_cvsDropMediaHere; }
  KxAutoSizeButton *btnOpenMedia() const { return m_btnOpenMedia; }
  Canvas *cvsBottomLeftPanel() const { return m_cvsBottomLeftPanel; }
  QGroupBox *gbSts() const { return m_gbSts; }
  // The value labels of the statistics, by their names (lblTotalNewFiles ...).
  QLabel *StatsLabel(const QString &name) const;
  KxLabel *lblVcUserName() const { return m_lblVcUserName; }
  CanvasButton *cvsBtnAdd() const { return m_cvsBtnAdd; }
  CanvasButton *cvsBtnRemove() const { return m_cvsBtnRemove; }
  CanvasButton *cvsBtnClearAll() const { return m_cvsBtnClearAll; }
  CanvasButton *cvsBtnCleanUp() const { return m_cvsBtnCleanUp; }
  KxAutoSizeButton *btnUpload() const { return m_btnUpload; }
  Canvas *cvsRightPanel() const { return m_cvsRightPanel; }
  QCheckBox *cbApprove() const { return m_cbApprove; }
  Canvas *cvsStatus() const { return m_cvsStatus; }
  QTextEdit *txtMetaData() const override { return m_txtMetaData; }
  KxLabel *lblApproveTxt() const { return m_lblApproveTxt; }
  cntUploadExists *cntExists() const { return m_cntExists; }
  KxLabel *lblMetaData1() const { return m_lblMetaData1; }
  KxLabel *lblMetaData2() const { return m_lblMetaData2; }
  cntUploadDetails *cntDetails() const { return m_cntDetails; }
  Canvas *cvsCoverArtThumb() const { return m_cvsCoverArtThumb; }
  KxSplitter *cvsSplitter(int number) const override;
  QTimer *tmrProcessUploads() const override { return m_tmrProcessUploads; }

  UploadListModel *Rows() const { return m_rows; }
  JobQueue *UploadJobs() const { return m_jobs; }
  JobQueue *MetaJobs() const { return m_metaJobs; }
  // The imports of the page: folder walks, and what waits behind them.
  SubtitleImport *Import() const { return m_import; }

  // ---- The page contract -------------------------------------------------
  void FillFileDrop(const QString &path) override;
  void InTurn(const std::function<void()> &step) override;
  void RemoveFileDropItem(const QString &path = QString()) override;
  void ProcFileDrop() override;
  void UpdLbxHeaders() override;
  // An import under way whose heading is due: the count so far, `counted`
  // of them by the walk at hand.
  void UpdStatusImport(qint64 counted);
  void ClearAll() override;
  void StopAll() override;
  void AddMediaDialog() override;
  void UpdMetaData() override;
  void AdjustColumnWidths() override;
  void NewWorkDictionaries() override;
  void CancelPendingUpdates() override;
  void EndHelpersOnClose() override;
  int RunningHelpers() const override;
  qint64 SubtitlesLoaded() const override { return oUpload.size(); }

  // ---- Handlers of the list ------------------------------------------------
  void lbxFileDrop_DropObject(const QStringList &files);
  void lbxFileDrop_Open();
  void lbxFileDrop_CellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell);
  void lbxFileDrop_Change();
  void lbxFileDrop_CellTextPaint(QPainter &g, int row, int column, const QRect &cell);
  void lbxFileDrop_DoubleClick(const QPoint &pos);
  bool lbxFileDrop_KeyDown(QKeyEvent *key);
  void lbxFileDrop_MouseMove(const QPoint &pos);
  void lbxFileDrop_MouseExit();
  bool lbxFileDrop_MouseDown(QMouseEvent *event);

  // ---- Handlers of the other controls --------------------------------------
  void cvsDropMediaHere_Paint(QPainter &g);
  void btnOpenMedia_Action();
  void btnOpenMedia_Open();
  void lblVcUserName_MouseEnter();
  void btnUpload_Action();
  void cvsRightPanel_Paint(QPainter &g);
  void cbApprove_Action();
  void cvsStatus_Paint(QPainter &g);
  bool cvsStatus_MouseDown(const QPoint &pos);
  // The selected row's text that the status strip shows, empty when none.
  QString StatusStripText() const;
  // Repaints the strip; a screen reader reads its text anew.
  void UpdStatusStrip();
  bool lblApproveTxt_MouseDown();
  void tmrProcessGetInfo_Action();
  void tmrProcessUploads_Action();

  // ---- Methods -----------------------------------------------------------
  void ReloadItem(int row);
  void ToggleApproved();
  void CleanUpList();
  void ProcUploads();
  void UpdUploadStats();
  void OpenInSync(int row);
  // The requests the queues start: "chksubhash", "tryupload", "upload", and
  // "meta" (none for a title already known).
  JobRequest ShellLaunchCheckSubHash(const QString &subtitlePath) const;
  JobRequest ShellLaunchTryUpload(const QString &videoPath, const QString &subtitlePath) const;
  JobRequest ShellLaunchUpload(const structUpload &item) const;
  std::optional<JobRequest> ShellLaunchMeta(const QString &imdbId) const;
  // Applies a read answer on the main thread.
  void ShellCompleted(const UploadAnswer &answer);

  // ---- What the details pane does to the items ----------------------------
  // The video chosen for the item: it is checked again with it ("tryupload").
  // Nothing happens when the item has left the list or is past approval.
  void ChooseVideo(const std::shared_ptr<structUpload> &item, const QString &videoPath);
  // The selected item's IMDb id as entered (also in the IMDb index); an id
  // the approval takes is queued for its metadata, and one waiting id is
  // started.
  void SetSelectedImdb(const QString &id);
  // Puts a 7-digit id on the metadata queue unless it is there or 0; true
  // when it was put there.
  bool QueueMeta(const QString &id7);
  // Sends up to that many waiting ids at once, whatever runs: the user
  // waits for them. The work timer takes the rest.
  void LaunchWaitingMeta(int most);

  // The item of the selected row; null when it has none.
  std::shared_ptr<structUpload> SelectedItem() const;

  // Test hooks: the open dialog (files chosen, none when cancelled) and the
  // context menu (the tag chosen, empty when dismissed).
  std::function<QStringList(const QString &folder, const QString &filter)> fnChooseSubtitles;
  std::function<QString(const QStringList &tags)> fnChooseMenuItem;

protected:
  void resizeEvent(QResizeEvent *event) override;
  // The Upload button is the page's default button: Return or Enter that
  // the focused control leaves unused presses it.
  void keyPressEvent(QKeyEvent *event) override;

private:
  void BuildControls();
  void BuildLeftSide();
  void BuildStatistics();
  void BuildButtons();
  void BuildRightSide();
  void ConnectRunners();
  QLabel *MakeStatsLabel(const QString &name, const QString &text, const QRect &place, int edges);

  // Adding files: the items given, in turn; the rows of an import, in walk
  // order, the last file given itself that joins the list ending selected
  // and scrolled into view.
  void Import(const QStringList &items);
  void ImportFinished(const QStringList &files, qint64 entries, const QStringList &given);
  // The new row of a file not listed yet; -1 for one listed.
  int QueueFile(const QString &path);
  void SelectFirstIfNone();
  void ExecRowMenu(int row, const QPoint &globalPos);
  QString ChooseMenuItem(int row, const QPoint &globalPos);

  // The work.
  void StartRow(int row);
  // Marks the first waiting id sent and asks for its metadata (nothing for
  // a title already known); false when no id waits.
  bool SendNextMeta();
  void ApplyRecord(const UploadAnswerRecord &record, structUpload &item, int row);
  void MarkRow(int row, const UploadAnswer &answer, const QString &message);
  void ForgetRequest(int row);
  // The keyboard focus is in the details pane's id field, title search or
  // suggestion list: the pane is then left as the user has it.
  bool FocusInImdbFields() const;
  void UpdateStatusBar();
  // A record or poster stored may be the cover the selected row waits for.
  void RefreshIfWaitingForCover();
  QString SelectedImdbId() const;

  UploadListModel *m_rows = nullptr;
  std::unique_ptr<TitleMetaSide> m_metaSide;
  SubtitleImport *m_import = nullptr;
  std::shared_ptr<ImportClock> m_importClock;

  Canvas *m_cvsLeftPanel = nullptr;
  ListBox *m_lbxFileDrop = nullptr;
  Canvas *m_cvsDropMediaHere = nullptr;
  KxAutoSizeButton *m_btnOpenMedia = nullptr;
  Canvas *m_cvsBottomLeftPanel = nullptr;
  QGroupBox *m_gbSts = nullptr;
  QHash<QString, QLabel *> m_statsLabels;
  KxLabel *m_lblVcUserName = nullptr;
  CanvasButton *m_cvsBtnAdd = nullptr;
  CanvasButton *m_cvsBtnRemove = nullptr;
  CanvasButton *m_cvsBtnClearAll = nullptr;
  CanvasButton *m_cvsBtnCleanUp = nullptr;
  KxAutoSizeButton *m_btnUpload = nullptr;
  Canvas *m_cvsRightPanel = nullptr;
  QCheckBox *m_cbApprove = nullptr;
  Canvas *m_cvsStatus = nullptr;
  QTextEdit *m_txtMetaData = nullptr;
  KxLabel *m_lblApproveTxt = nullptr;
  cntUploadExists *m_cntExists = nullptr;
  KxLabel *m_lblMetaData1 = nullptr;
  KxLabel *m_lblMetaData2 = nullptr;
  cntUploadDetails *m_cntDetails = nullptr;
  Canvas *m_cvsCoverArtThumb = nullptr;
  CoverThumb *m_coverThumb = nullptr;  // owned by its canvas
  KxSplitter *m_cvsSplitter3 = nullptr;
  QTimer *m_tmrProcessUploads = nullptr;

  std::unique_ptr<HelperLauncher> m_launcher;
  JobQueue *m_jobs = nullptr;
  JobQueue *m_metaJobs = nullptr;
  // The "meta" requests out, by request, with the queue's id they ask for.
  QHash<quint64, QString> m_metaSent;
};
