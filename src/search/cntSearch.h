// The Search page: subtitles of a title found without a video queue. The
// query area (a title with IMDb suggestions, an IMDb id, an episode, the
// Smart Search of a video or a free text) ends in the id field; its change
// queues the title's metadata and, once the field settles, asks the service
// helper for the title's subtitles ("list"). The result list shares the
// Download page's painting; a result is saved through the Save dialog
// ("get") and can be previewed or handed to the Sync page.
//
// The page runs its requests through two job queues of its own: the search
// queue ("list", "get", "guessit", "info", started at once) and the
// metadata queue ("meta", at most 32 search and metadata helpers at once).
// Stop and Clear All end only this page's requests.
//
// The right side shows the title of the id field (title lines, metadata
// text, cover thumbnail over the blurred poster) and the details of the
// selected result; UpdMetaData refreshes it as a whole. The page is the
// TitleArtState that the painters and SetColors read.
#pragma once

#include "search/SearchAnswerParser.h"

#include "services/TitleSuggestions.h"

#include "state/records/structSubList.h"
#include "found/SyncGroupNumbering.h"
#include "jobs/HelperLauncher.h"
#include "jobs/JobRequest.h"
#include "pages/FeaturePanel.h"
#include "title/TitleArtState.h"

#include <QColor>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Canvas;
class CanvasButton;
class CoverThumb;
class TitleMetaSide;
class cntSearchDetails;
class JobQueue;
class KxLabel;
class KxSplitter;
class ListBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMouseEvent;
class QPainter;
class QTextEdit;
class SubsFoundModel;
class SuggestionListModel;
class TitleSuggestionList;

class cntSearch : public FeaturePanel, public TitleArtState
{
  Q_OBJECT
public:
  static constexpr int kDesignWidth = 1024;
  static constexpr int kDesignHeight = 536;
  // The pause before the "list" of a settled id, and before a free text is guessed.
  static constexpr int kListDelayMs = 200;
  static constexpr int kGuessDelayMs = 500;
  // This page's searches and every page's metadata requests that may run
  // before the metadata queue waits.
  static constexpr int kMetaLimit = 32;
  // The pause before a refresh for a poster that has arrived.
  static constexpr int kPosterRefreshMs = 50;
  // The episode popup's designed width; only the list it opens grows for
  // longer rows.
  static constexpr int kPopEpisodesWidth = 110;

  explicit cntSearch(QWidget *parent = nullptr, std::unique_ptr<HelperLauncher> launcher = {});
  ~cntSearch() override;

  // ---- State -----------------------------------------------------------
  QList<std::shared_ptr<structSubList>> oSubList;  // every result since the last ClearAll
  qint64 iSubsFound = 0;                           // running result number, never reset
  qint64 iSubsSaved = 0;
  QMap<QString, bool> dicMetaRequestsQ;            // 7-digit id: false waiting, true sent
  QHash<QString, bool> dicSubImdbsRequested;       // 7-digit id: list sent (false) or answered (true)
  QHash<QString, QString> dicGuessItCache;         // video's file name or typed text: 7-digit id
  QString sGuessFile;                              // the video the Smart Search field names (fiGuessFile)
  bool bMouseDown = false;
  bool bPopEpisodesIsFilling = false;  // the popup is being rebuilt: its changes are not the user's
  SyncGroupNumbering oSyncGroups;

  // ---- Controls --------------------------------------------------------
  QWidget *cvsLeftPanel() const override;
  ListBox *lbxSubsFound() const { return m_lbxSubsFound; }
  Canvas *cvsTopLeftPanel() const { return m_cvsTopLeftPanel; }
  QComboBox *popEpisodes() const { return m_popEpisodes; }
  QLineEdit *txtIMDb() const { return m_txtIMDb; }
  ListBox *lbxIMDbSearch() const { return m_lbxIMDbSearch; }
  QLineEdit *txtIMDbSearch() const { return m_txtIMDbSearch; }
  QLineEdit *txtFileNameGuess() const { return m_txtFileNameGuess; }
  QWidget *arrEpisodes() const { return m_arrEpisodes; }
  CanvasButton *cvsBtnHashSearch() const { return m_cvsBtnHashSearch; }
  CanvasButton *cvsBtnClearAll() const { return m_cvsBtnClearAll; }
  KxSplitter *cvsSplitter(int number) const override;
  Canvas *cvsRightPanel() const { return m_cvsRightPanel; }
  QAbstractScrollArea *txtMetaData() const override;
  QTimer *tmrHideLbxImdbSearch() const;
  KxLabel *lblMetaData1() const { return m_lblMetaData1; }
  KxLabel *lblMetaData2() const { return m_lblMetaData2; }
  QTextEdit *MetaText() const { return m_txtMetaData; }
  cntSearchDetails *cntDetails() const { return m_cntDetails; }
  Canvas *cvsCoverArtThumb() const { return m_cvsCoverArtThumb; }
  CoverThumb *CoverThumbnail() const { return m_coverThumb; }

  SubsFoundModel *SubsFoundRows() const { return m_subsFound; }
  SuggestionListModel *SuggestionRows() const;
  TitleSuggestionList *Suggestions() const { return m_suggest; }
  JobQueue *SearchJobs() const { return m_jobs; }
  JobQueue *MetaJobs() const { return m_metaJobs; }

  // ---- The page contract -------------------------------------------------
  void FillFileDrop(const QString &path) override;
  void ProcFileDrop() override;
  void UpdLbxHeaders() override;
  void ClearAll() override;
  void StopAll() override;
  void UpdMetaData() override;
  void AdjustColumnWidths() override;
  void CancelPendingUpdates() override;
  void EndHelpersOnClose() override;
  int RunningHelpers() const override;
  qint64 SubtitlesFound() const override { return oSubList.size(); }
  qint64 SubtitlesSaved() const override { return iSubsSaved; }

  // ---- Handlers of the title field and its suggestion list ---------------
  void ShowSuggestions(const QList<TitleSuggestions::Suggestion> &rows);
  // The suggested titles' ids wait for their metadata.
  void QueueSuggested(const QList<TitleSuggestions::Suggestion> &rows);

  // ---- Handlers of the id field and the Smart Search field ---------------
  void txtIMDb_TextChange();
  bool txtIMDb_KeyDown(QKeyEvent *key);
  void txtFileNameGuess_TextChange();
  bool txtFileNameGuess_KeyDown(QKeyEvent *key);
  void txtFileNameGuess_DropObject(const QStringList &files);
  void tmrProcessGetInfo_Action();

  // ---- Handlers of the result list ---------------------------------------
  void lbxSubsFound_Open();
  void lbxSubsFound_Change();
  bool lbxSubsFound_KeyDown(QKeyEvent *key);
  bool lbxSubsFound_MouseDown(QMouseEvent *event);

  // ---- Methods -----------------------------------------------------------
  // Saves the selected result, or the result with that number.
  void ShellLaunchGet(qint64 resultNumber = 0);
  std::optional<JobRequest> ShellLaunchList(const QString &imdbId);
  std::optional<JobRequest> ShellLaunchMeta(const QString &imdbId) const;
  void ShellLaunchGuessIt(const QString &text);
  void ShellLaunchGetImdb(const QString &videoPath);
  void LaunchList();
  void GuessIt();
  void ResetSearchFields();
  void UpdSubsFound(bool keepSelection = false);
  // The episode popup: the series of the title shown with its known
  // episodes; rebuilt when seriesImdb is that series or the popup does not
  // show this title yet.
  void UpdPopEpisodes(const QString &seriesImdb);
  // Queues the metadata of every known episode of the series shown, and of
  // the series, while the popup is enabled.
  void PreloadEpisodes();
  void popEpisodes_Change();
  // The arrows: the nearest episode before (-1) or after (+1) the selected one.
  void arrEpisodes_Step(int step);
  void ApplyAnswer(const SearchAnswer &answer);
  void ShowSubsPreview(int row);
  void OpenInSync(qint64 resultNumber);
  // The details pane's captions and values in the page's colours; the query
  // captions white over the blurred poster with fancy colours, else black.
  void SetColors();
  // The key of the id field's title in the metadata cache: the 7-digit form
  // of an id the field accepts; empty otherwise.
  QString MetaKey() const;

  // The result with that number, or null.
  std::shared_ptr<structSubList> Result(qint64 number) const;

  // Test hooks: the Save dialog (the path chosen, empty when cancelled) and
  // the context menu (the tag chosen, empty when dismissed).
  std::function<QString(const QString &folder, const QString &suggestedName)> fnChooseSavePath;
  std::function<QString(const QStringList &tags)> fnChooseMenuItem;

protected:
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool m_bSaveAsked = false;  // a save dialog is to open after the press

  void BuildControls();
  void BuildQueryArea();
  void BuildButtonStrip();
  void BuildRightSide();
  void ConnectRunners();
  void ConnectEpisodes();
  // The popup is clicked, focused or entered: the suggestions close and the
  // episodes' metadata is asked for ahead.
  void popEpisodes_Reach();
  // The title suggestions close, and stay closed until the title field is used.
  void CloseSuggestions();
  // "Save Subtitle" pressed: the selected result's save dialog opens once
  // the press has returned (a screen reader's press waits for its action),
  // one dialog however often the button was pressed meanwhile.
  void btnSaveSubtitle_Action();
  QLabel *MakeCaption(const QString &name, const QString &text, const QRect &place, bool bold = false);
  QLineEdit *MakeField(const QString &name, const QString &hint, int maxLength, const QRect &place, int edges);
  void PaintTopLeftPanel(QPainter &g);
  // The Download page's divider follows this one.
  void cvsSplitter4_MouseDrag();
  void cvsRightPanel_Paint(QPainter &g);
  // The metadata side as a whole: hidden, or the selected result's details
  // and the title of the id field.
  void HideMetaSide();
  void ShowSelectedDetails();
  void RepaintSides();
  // A stored poster refreshes the side 50 ms later while it shows none.
  void RefreshForPoster();
  void PaintHashSearch(QPainter &g, bool pressed);
  void PaintClearAll(QPainter &g, bool pressed);
  QString FocusedName() const;
  void ApplyRecord(const SearchAnswerRecord &record, const SearchAnswer &answer, bool &resultsArrived);
  void ApplySaved(const SearchAnswerRecord &record, const SearchAnswer &answer);
  void CountSave(const QString &path, const QString &quota);
  // A helper's failure, or a search that found nothing, in the status bar.
  void TellUser(const QString &text);
  static QString ErrorMessage(const QString &text);
  void ExecSubsMenu(qint64 resultNumber, const QPoint &globalPos);
  QString ChooseSavePath(const QString &folder, const QString &suggestedName);
  QString SaveFolder() const;
  // The field names the Smart Search video: the video itself is identified.
  bool IsFileSearch() const;
  void SetGuessText(const QString &name);
  void UpdateStatusBar();
  JobRequest Request(SearchJobTag::Kind kind, const QStringList &args, const QString &tag,
                     const QString &videoPath = QString(), const QString &savePath = QString()) const;

  SubsFoundModel *m_subsFound = nullptr;

  Canvas *m_cvsLeftPanel = nullptr;
  ListBox *m_lbxSubsFound = nullptr;
  Canvas *m_cvsTopLeftPanel = nullptr;
  QComboBox *m_popEpisodes = nullptr;
  QLineEdit *m_txtIMDb = nullptr;
  ListBox *m_lbxIMDbSearch = nullptr;
  QLineEdit *m_txtIMDbSearch = nullptr;
  QLineEdit *m_txtFileNameGuess = nullptr;
  QWidget *m_arrEpisodes = nullptr;
  Canvas *m_cvsSpacer1 = nullptr;
  Canvas *m_cvsBtnAdd = nullptr;
  Canvas *m_cvsBtnRemove = nullptr;
  CanvasButton *m_cvsBtnHashSearch = nullptr;
  CanvasButton *m_cvsBtnClearAll = nullptr;
  KxSplitter *m_cvsSplitter4 = nullptr;
  Canvas *m_cvsRightPanel = nullptr;
  QTextEdit *m_txtMetaData = nullptr;
  KxLabel *m_lblMetaData1 = nullptr;
  KxLabel *m_lblMetaData2 = nullptr;
  cntSearchDetails *m_cntDetails = nullptr;
  Canvas *m_cvsCoverArtThumb = nullptr;
  CoverThumb *m_coverThumb = nullptr;
  std::unique_ptr<TitleMetaSide> m_title;
  TitleSuggestionList *m_suggest = nullptr;

  std::unique_ptr<HelperLauncher> m_launcher;
  JobQueue *m_jobs = nullptr;
  JobQueue *m_metaJobs = nullptr;
};
