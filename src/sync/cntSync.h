// The Sync page: subtitle files queued on the left, each paired by name with
// the video beside it, read into cues by the sync helper, its language taken
// from its name or detected and its video identified by the service helper;
// below the queue the preview of the selected file's cues, on the right its
// details (files, shift suggestion, manual shift, frame-rate conversion and
// saving).
//
// The page runs its requests through two job queues of its own: the sync
// queue ("dump", "ldetect", "info", "suggest"; the driver takes one row per
// tick while fewer than 32 run) and the metadata queue ("meta", at most 32).
// Every answer belongs to the request that produced it: answers of requests
// that Stop, Clear All, Reload or removal ended are dropped, and an answer
// applies only to the record its request was made for.
//
// This header declares the whole page. The frame, the queue, the jobs, the
// preview, the frame-rate conversion, saving, the details, the video choice,
// the analysis and the shift are written in files of their own
// (cntSync*.cpp).
#pragma once

#include "sync/SyncAnswerParser.h"
#include "sync/SyncSrtFile.h"

#include "services/MatchingVideo.h"
#include "state/records/structSyncSubs.h"
#include "jobs/HelperLauncher.h"
#include "jobs/JobRequest.h"
#include "pages/FeaturePanel.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Canvas;
class CanvasButton;
class JobQueue;
class KxAutoSizeButton;
class KxLabel;
class KxSplitter;
class ListBox;
class SyncPreviewModel;
class SyncPreviewSource;
class cntSyncLinearTimeSetter;
namespace EncodingPopup {
class Pass;
}
class SyncQueueModel;
class SubtitleImport;
class ImportClock;
class btnHelp;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPainter;
class QPushButton;
class QRadioButton;

class cntSync : public FeaturePanel
{
  Q_OBJECT
  // The preference mirrors that the main window loads and saves by name.
  Q_PROPERTY(QString sPrefSyncEncodingOpen MEMBER sPrefSyncEncodingOpen)
  Q_PROPERTY(bool bStripHtml MEMBER bStripHtml)
  Q_PROPERTY(bool bStripSpaces MEMBER bStripSpaces)

public:
  static constexpr int kDesignWidth = 1024;
  static constexpr int kDesignHeight = 536;
  // Sync helpers, and metadata requests of every page, before the driver waits.
  static constexpr int kSyncLimit = 32;
  static constexpr int kMetaLimit = 32;

  explicit cntSync(QWidget *parent = nullptr, std::unique_ptr<HelperLauncher> launcher = {});
  ~cntSync() override;

  // ---- State -----------------------------------------------------------
  QList<std::shared_ptr<structSyncSubs>> oSyncSubs;  // records of the taken rows, in the order taken
  QColor cArtTextColor4{Qt::black};
  QColor cBorderColor{Qt::black};
  QColor cArtTextColor1{Qt::black};
  bool bIsStopped = false;
  bool bPopEncIsFilling = false;
  qint64 iScrollPosition = 0;
  QMap<QString, bool> dicMetaRequestsQ;  // 7-digit id: false waiting, true sent
  QImage oCurrentPosterImageBlur;
  bool bIsFullyLoaded = false;
  bool bFlipFprsArrowHighLight = false;
  bool bMouseDown = false;
  QString sPrefSyncEncodingOpen;
  bool bStripSpaces = false;
  bool bStripHtml = false;
  qint64 iLbxFileDropListIdx = -1;

  // Native path of every queued subtitle to true.
  const QHash<QString, bool> &dicDupCheck() const;

  // ---- Controls --------------------------------------------------------
  QWidget *cvsLeftPanel() const override;
  ListBox *lbxFileDrop() const { return m_lbxFileDrop; }
  Canvas *cvsDropMediaHere() const { return m_cvsDropMediaHere; }
  KxAutoSizeButton *btnOpenMedia() const { return m_btnOpenMedia; }
  KxSplitter *cvsSplitter5() const { return m_cvsSplitter5; }
  CanvasButton *cvsBtnAdd() const { return m_cvsBtnAdd; }
  CanvasButton *cvsBtnRemove() const { return m_cvsBtnRemove; }
  CanvasButton *cvsBtnClearAll() const { return m_cvsBtnClearAll; }
  CanvasButton *cvsBtnStripHtml() const { return m_cvsBtnStripHtml; }
  CanvasButton *cvsBtnStripSpaces() const { return m_cvsBtnStripSpaces; }
  Canvas *cvsBottomLeftPanel() const { return m_cvsBottomLeftPanel; }
  QComboBox *popEncodings() const { return m_popEncodings; }
  ListBox *lbxSubsPreview() const { return m_lbxSubsPreview; }
  Canvas *cvsRightPanel() const { return m_cvsRightPanel; }
  Canvas *cvsRightContainer() const { return m_cvsRightContainer; }
  QPushButton *btnUndoSave() const { return m_btnUndoSave; }
  QPushButton *btnSelectVideo() const { return m_btnSelectVideo; }
  KxLabel *lblVideo() const { return m_lblVideo; }
  KxLabel *lblSubtitle() const { return m_lblSubtitle; }
  KxLabel *lblAnalyzeResult() const { return m_lblAnalyzeResult; }
  QPushButton *btnCalcShift() const { return m_btnCalcShift; }
  QRadioButton *rbShiftDown() const { return m_rbShiftDown; }
  QRadioButton *rbShiftUp() const { return m_rbShiftUp; }
  QPushButton *btnManualShift() const { return m_btnManualShift; }
  cntSyncLinearTimeSetter *cntTimeSetter() const { return m_cntTimeSetter; }
  QLabel *lblShiftMs() const { return m_lblShiftMs; }
  QPushButton *btnConvertFPS() const { return m_btnConvertFPS; }
  QComboBox *popToFPS() const { return m_popToFPS; }
  QComboBox *popFromFPS() const { return m_popFromFPS; }
  QComboBox *popSaveType() const override { return m_popSaveType; }
  QPushButton *btnSaveSubtitle() const { return m_btnSaveSubtitle; }
  KxAutoSizeButton *btnPlayVideo() const { return m_btnPlayVideo; }
  KxSplitter *cvsSplitter6() const { return m_cvsSplitter6; }
  KxSplitter *cvsSplitter(int number) const override;

  // The rows of the queue and the page's job queues.
  SyncQueueModel *QueueRows() const { return m_queue; }
  SyncPreviewModel *PreviewRows() const { return m_previewRows; }
  JobQueue *SyncJobs() const { return m_jobs; }
  JobQueue *MetaJobs() const { return m_metaJobs; }
  // The imports of the page: folder walks, and what waits behind them.
  SubtitleImport *Import() const { return m_import; }
  // The "Scanning Files" heading's time mark (microseconds; 0 unarmed);
  // only Clear All takes it back to 0.
  double dStatusImportMs() const;
  ImportClock &StatusImportClock() const { return *m_importClock; }

  // ---- The page contract -------------------------------------------------
  void FillFileDrop(const QString &item) override;
  void InTurn(const std::function<void()> &step) override;
  void RemoveFileDropItem(const QString &item = QString()) override;
  void ProcFileDrop() override;
  void UpdLbxHeaders() override;
  void ClearAll() override;
  void StopAll() override;
  void AddMediaDialog() override;
  void UpdMetaData() override { UpdSyncDetails(); }
  void AdjustColumnWidths() override;
  void CancelPendingUpdates() override;
  void EndHelpersOnClose() override;
  int RunningHelpers() const override;
  qint64 SubtitlesLoaded() const override { return oSyncSubs.size(); }

  // ---- Handlers of the file list -------------------------------------------
  void lbxFileDrop_DropObject(const QStringList &files);
  void lbxFileDrop_Open();
  void lbxFileDrop_CellBackgroundPaint(QPainter &g, int row, int column, const QRect &cell);
  bool lbxFileDrop_KeyDown(QKeyEvent *key);
  void lbxFileDrop_MouseMove(const QPoint &pos);
  void lbxFileDrop_MouseExit();
  void lbxFileDrop_Change();
  void lbxFileDrop_CellTextPaint(QPainter &g, int row, int column, const QRect &cell);
  void lbxFileDrop_DoubleClick(const QPoint &pos);
  bool lbxFileDrop_MouseDown(QMouseEvent *event);
  void cvsDropMediaHere_Paint(QPainter &g);
  void btnOpenMedia_Open();
  void btnOpenMedia_Action();
  void tmrProcessGetInfo_Action();

  // ---- Methods -----------------------------------------------------------
  void Event_Open();
  // An import under way whose heading is due: the count so far, `counted`
  // of them by the walk at hand.
  void UpdStatusImport(qint64 counted);
  // The matched video of a subtitle beside it; empty when none.
  QString FindMatchingVideo(const QString &subtitlePath);
  void ReloadItem(int row);
  // Applies an answer of the sync queue on the main thread.
  void ShellCompleted(const JobAnswer &answer, const SyncAnswer &parsed);
  // The requests: each starts at once and returns its id (0 when nothing was
  // started: a read or analysis of a file that no longer exists).
  quint64 ShellLaunchSubFileRead(const std::shared_ptr<structSyncSubs> &record);
  quint64 ShellDetectLanguage(const std::shared_ptr<structSyncSubs> &record);
  quint64 ShellLaunchGetImdb(const std::shared_ptr<structSyncSubs> &record);
  quint64 ShellLaunchCalcShift(const std::shared_ptr<structSyncSubs> &record, const QString &temporarySrt, qint64 n);
  // The "meta" request of an id; none for a title already known.
  std::optional<JobRequest> ShellLaunchMeta(const QString &imdbId) const;
  void UpdSyncDetails();
  // UpdSyncDetails 50 ms from now, replacing one still pending, while a row
  // is selected: a stored poster or record may change its colours.
  void RefreshDetailsSoon();
  void ClrSyncDetails();
  void SetColors();
  // The preview of the selected file: a new one (false or nothing) shows
  // about two list heights of cues and schedules the rest (true) 500 ms
  // later; with a stored scroll position it shows every cue at once.
  void UpdSubsPreview(const QVariant &loadRest = QVariant());
  // Deletes the cue at that position among the selected file's cues.
  void DeleteSubtitleLine(int cuePosition);
  void OpenInAddToTV(int row);
  void OpenInUpload(int row);
  // The shift: its signed amount shown, its limit for the selected file and
  // direction, and moving every cue of the selected file.
  void UpdShift();
  void UpdShiftLimits();
  void StartShift();
  // The limit of the shift for that file in the direction chosen.
  void SetShiftLimit(const structSyncSubs &record);
  // The shift suggestion of a row loaded with its video.
  void CalcShift(int row);

  // ---- Handlers of the preview, the details and their buttons --------------
  void popEncodings_Change();
  bool lbxSubsPreview_MouseDown(QMouseEvent *event);
  bool lbxSubsPreview_KeyDown(QKeyEvent *key);
  void lbxSubsPreview_MouseExit();
  void cvsFlipFpsArrow_Paint(QPainter &g);
  void cvsFlipFpsArrow_MouseDown();
  void btnConvertFPS_Action();
  void btnSaveSubtitle_Action();
  void btnUndoSave_Action();
  // A save is being written (of any file, or of that record); the cues of
  // a record being saved are not to be changed.
  bool IsSaving() const { return !m_savingRecords.isEmpty(); }
  bool IsSaving(const structSyncSubs *record) const { return m_savingRecords.contains(record); }
  // The record's file is being read (a saved file read again among them).
  bool IsBeingRead(const structSyncSubs *record) const;
  void btnSelectVideo_Action();
  void btnPlayVideo_Action();
  void cvsRightPanel_Paint(QPainter &g);
  void cvsRightContainer_Paint(QPainter &g);

  // The record of a row, or null (a row at 0 has none).
  std::shared_ptr<structSyncSubs> RecordOf(int row) const;
  // The selected row's record, or null.
  std::shared_ptr<structSyncSubs> SelectedRecord() const;

  // Test hooks: the open dialog (files chosen, none when cancelled) and the
  // context menu (the tag chosen, empty when dismissed).
  std::function<QStringList(const QString &folder, const QString &filter)> fnChooseSubtitles;
  std::function<QString(const QStringList &tags)> fnChooseMenuItem;
  // Test hooks: the save dialog (the target chosen, empty when cancelled)
  // and the video dialog (the video chosen, empty when cancelled).
  std::function<QString(const QString &subtitle, const QString &prompt)> fnChooseSaveTarget;
  std::function<QString(const QString &folder, const QString &prompt)> fnChooseVideo;

protected:
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void BuildControls();
  void BuildLeftSide();
  void BuildButtonStrip();
  void BuildPreviewArea();
  void BuildRightSide();
  void BuildDetailsRows();
  void BuildBottomRow();
  void SetTabOrder();
  void KeepOneDirection();
  CanvasButton *MakeCanvasButton(const QString &name, int x, const QString &tip, std::function<void()> action,
                                 std::function<void(QPainter &, bool)> paint);
  void PaintLines(QPainter &g, const QColor &colour, const QList<QLine> &lines) const;
  void ToggleStrip(bool &flag, CanvasButton *button);
  void ConnectRunners();

  // Intake: the items given, in turn (a folder's walk runs on the pool);
  // their files queued here in walk order, the last file given itself that
  // joins the queue ending selected and scrolled into view.
  void Import(const QStringList &items);
  void QueueImported(const QStringList &given, const QStringList &files, qint64 examined);
  // The new row of an accepted file not queued yet; -1 for any other.
  int QueueFile(const QString &path);
  void SelectFirstRowIfNone();

  // The driver: takes one row at 0.
  void TakeRow(int row);
  quint64 StartSync(SyncJobTag::Kind kind, const QStringList &args, const std::shared_ptr<structSyncSubs> &record,
                    const QString &helper, const QString &temporary = QString());
  // Forgets the requests out for a record: their answers will be dropped.
  void ForgetRequests(const structSyncSubs *record);

  // Applying the answers.
  void ApplyRecord(const SyncAnswerRecord &record, const SyncJobTag &tag, structSyncSubs &item, QString &message);
  void ApplyError(const QString &text, const SyncJobTag &tag, structSyncSubs &item, QString &message);
  void ApplyLanguage(const SyncAnswerRecord &record);
  void SetUnknownLanguage(structSyncSubs &item);
  void ApplySuggestion(const SyncAnswerRecord &record, const SyncJobTag &tag, structSyncSubs &item);
  void FailUnfinished(const SyncJobTag &tag, structSyncSubs &item);
  void CountDockTile(const structSyncSubs &item);
  void SetRowStatus(const structSyncSubs *record, qint64 status, const QString &message = QString());
  // The preview's encoding for a record: the one chosen (else the guessed
  // one, else the first valid of its language's defaults) while the bytes
  // are valid in it, else the preferred one, else the first valid of the
  // fixed Windows and Mac list, else UTF-8.
  QString PreviewEncoding(const structSyncSubs &record) const;
  void Refuse();
  // The selected record for an edit of its cues; none (after "Pop") while
  // its file failed or is being analysed, none without a selection.
  std::shared_ptr<structSyncSubs> RecordToEdit();
  // After an edit of the cues: the limits, the preview where it was, the
  // details.
  void RefreshAfterEdit();
  // A short confirmation on the window's status bar.
  void ShowStatus(const QString &text);

  // The preview's parts.
  std::shared_ptr<structSyncSubs> PreviewableRecord() const;
  void ResetPreview();
  // The rows go, the rest of the preview stays: a saved file read again.
  void EmptyPreviewRows();
  // The selected file's rows were emptied for its saved cues, still being
  // read: the preview stands for the whole file, as it did before the save.
  bool AwaitsSavedCues() const;
  void FinishPreview();
  // The heading's count of the cues in the text, also after a continuation
  // that found nothing left to add.
  void ShowCueCount(const QByteArray &text);
  // Rows for the cues among lines first to last of the source; with fit,
  // the rows grow to the tallest of those cues.
  void AddPreviewRows(const std::shared_ptr<const SyncPreviewSource> &source, int first, int last, bool fit);
  // The record's encodings into the popup, for the pass that sets it.
  void FillEncodingPopup(const structSyncSubs &record, EncodingPopup::Pass &encodings);
  // Puts back the popup's row that the preview was last read in.
  void RestoreEncodingPick();
  // How the cues are written as SRT as the preview shows them, in that
  // encoding.
  SyncSrtFile::SrtRequest PreviewSrt(const structSyncSubs &record, const QString &encoding) const;
  // The record's start and stop from the earliest and latest of its cues.
  void SetCueSpan(structSyncSubs &record) const;

  // The details' parts.
  void ShowFileNames(const structSyncSubs &record);
  void ShowAnalysis(const structSyncSubs &record);
  void PresetSuggestion(const structSyncSubs &record, qint64 shift);
  void TakePosterColours(const structSyncSubs &record);
  void ConnectFileLabels();
  void FileLabel_MouseDown(KxLabel *label, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  QString ChooseVideo(const QString &subtitle);

  // Frame rates and saving.
  void FillFrameRatePopups();
  void FillSaveTypes();
  QString ChooseSaveTarget(const QString &subtitle);
  // What a save that runs is to show and record once it is written.
  struct SavedAs
  {
    QString sTarget;
    QString sEncoding;
    QString sEncodingShown;
    int iSaveType = 0;
  };
  void SaveFinished(const std::shared_ptr<structSyncSubs> &record, const SavedAs &saved,
                    const SyncSrtFile::SaveOutcome &outcome);
  void FollowSavedFile(const std::shared_ptr<structSyncSubs> &record, int row, const QString &target,
                       const QString &encoding);

  void ExecQueueMenu(int row, const QPoint &globalPos);
  bool FileExists(int row) const;
  void ShowPage(PageId page);
  void UpdateStatusBar();

  SyncQueueModel *m_queue = nullptr;
  SyncPreviewModel *m_previewRows = nullptr;
  MatchingVideo m_videoSearch;
  // A sync request's record and what it asks.
  struct RequestOf
  {
    std::weak_ptr<structSyncSubs> oRecord;
    SyncJobTag::Kind eKind = SyncJobTag::Dump;
  };
  QHash<quint64, RequestOf> m_requestRecords;  // by sync request id
  SubtitleImport *m_import = nullptr;  // folder walks; Clear All cancels them
  std::shared_ptr<ImportClock> m_importClock;
  // The preview: the last line handled so far and the record shown, which
  // its pending continuation belongs to.
  int m_previewStop = 0;
  const structSyncSubs *m_previewRecord = nullptr;
  // The popup's label of the encoding the preview was last read in.
  QString m_encodingShown;
  // The records whose saves are being written.
  QSet<const structSyncSubs *> m_savingRecords;
  // The button and keys of the last press on a file name.
  Qt::MouseButton m_lastLabelButton = Qt::NoButton;
  Qt::KeyboardModifiers m_lastLabelModifiers;
  QList<QLabel *> m_strongCaptions;  // drawn in cArtTextColor1
  QList<QLabel *> m_softCaptions;    // drawn in cArtTextColor4

  Canvas *m_cvsLeftPanel = nullptr;
  ListBox *m_lbxFileDrop = nullptr;
  Canvas *m_cvsDropMediaHere = nullptr;
  KxAutoSizeButton *m_btnOpenMedia = nullptr;
  KxSplitter *m_cvsSplitter5 = nullptr;
  CanvasButton *m_cvsBtnAdd = nullptr;
  CanvasButton *m_cvsBtnRemove = nullptr;
  CanvasButton *m_cvsBtnClearAll = nullptr;
  CanvasButton *m_cvsBtnStripHtml = nullptr;
  CanvasButton *m_cvsBtnStripSpaces = nullptr;
  Canvas *m_cvsBottomLeftPanel = nullptr;
  QComboBox *m_popEncodings = nullptr;
  ListBox *m_lbxSubsPreview = nullptr;
  btnHelp *m_cvsEncodingHlp = nullptr;
  QLabel *m_lblEncodingTxt = nullptr;
  Canvas *m_cvsRightPanel = nullptr;
  Canvas *m_cvsRightContainer = nullptr;
  QPushButton *m_btnUndoSave = nullptr;
  QPushButton *m_btnSelectVideo = nullptr;
  KxLabel *m_lblVideo = nullptr;
  KxLabel *m_lblSubtitle = nullptr;
  KxLabel *m_lblVideoTxt = nullptr;
  KxLabel *m_lblSubtitleTxt = nullptr;
  QPushButton *m_btnCalcShift = nullptr;
  QRadioButton *m_rbShiftDown = nullptr;
  QRadioButton *m_rbShiftUp = nullptr;
  QPushButton *m_btnManualShift = nullptr;
  QLabel *m_lblShiftMs = nullptr;
  QPushButton *m_btnConvertFPS = nullptr;
  QComboBox *m_popToFPS = nullptr;
  QComboBox *m_popFromFPS = nullptr;
  QComboBox *m_popSaveType = nullptr;
  QPushButton *m_btnSaveSubtitle = nullptr;
  Canvas *m_cvsFlipFpsArrow = nullptr;
  KxAutoSizeButton *m_btnPlayVideo = nullptr;
  KxLabel *m_lblAnalyzeResult = nullptr;
  cntSyncLinearTimeSetter *m_cntTimeSetter = nullptr;
  KxSplitter *m_cvsSplitter6 = nullptr;

  std::unique_ptr<HelperLauncher> m_launcher;
  JobQueue *m_jobs = nullptr;
  JobQueue *m_metaJobs = nullptr;
};
