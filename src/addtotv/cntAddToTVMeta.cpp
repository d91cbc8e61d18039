// The Add-to-TV page's side for the selected video: the one refresh
// (UpdMetaData) of the title lines, the metadata text, the cover and the
// details pane; the id field that points a row at a title; the edit button
// that opens the metadata editor on a copy of the record, and the page's
// side of the editor's contract (MetaEditorHost).
#include "addtotv/cntAddToTV.h"

#include "addtotv/AddToTvFacts.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/AddToTvRequests.h"
#include "addtotv/cntAddToTVDetails.h"
#include "controls/Canvas.h"
#include "controls/CanvasButton.h"
#include "controls/CaptionedCombo.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/FocusMoves.h"
#include "controls/KxLabel.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "controls/PressKeys.h"
#include "helpers/HelperAnswer.h"
#include "helpers/HelperArgs.h"
#include "i18n/Loc.h"
#include "helpers/MetaParser.h"
#include "jobs/JobQueue.h"
#include "addtotv/AddToTvMetaText.h"
#include "pages/MetaEditCopy.h"
#include "pages/MetaEditorLink.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "state/Globals.h"
#include "state/Pictures.h"
#include "state/TitleCaches.h"
#include "state/records/structMetaData.h"
#include "title/CoverThumb.h"
#include "title/EpisodeList.h"
#include "title/MetaDisplayText.h"
#include "title/TitleMetaSide.h"
#include "title/TitleSidePaint.h"
#include "title/TitleSuggestionList.h"
#include "util/MethodsTools.h"
#include "util/SingleActionTimer.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>

namespace {

// A record or poster that arrives refreshes the side this much later, so
// that a burst of answers gives one refresh.
constexpr int kTitleRefreshMs = 50;
// The separator line runs this far above the details pane's top in the
// page's coordinates.
constexpr int kSeparatorAbove = 12;

// Where the separator line runs: the details pane's top in the page's
// coordinates, taken as the panel's own y, a little above the pane, clear
// of its frame.
int separatorY(const QWidget *pane, const QWidget *page)
{
  return pane->mapTo(page, QPoint()).y() - kSeparatorAbove;
}

// The edit button keeps to the right panel's top right corner.
constexpr int kEditSize = 22;
constexpr int kEditTop = 6;
constexpr int kEditRight = 8;
constexpr int kEditMargin = 3;

const QString kNoTitle = QStringLiteral("0000000");

bool IsDigits(const QString &text)
{
  return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// A key that may name a cached record: an edit copy's, or one whose leading
// number is not 0 ("0000000" names no title).
bool IsUsableKey(const QString &key)
{
  return MetaEditCopy::IsEditKey(key) || HelperAnswer::LeadingNumber(key) != 0;
}

} // namespace

void cntAddToTV::BuildTitleSide()
{
  m_title = std::make_unique<TitleMetaSide>(
    *this, TitleMetaSide::Controls{this, m_cvsRightPanel, m_lblMetaData1, m_lblMetaData2, m_txtMetaData});
  m_coverThumb = new CoverThumb(m_cvsCoverArtThumb, m_cvsRightPanel, *this, [this] {
    const int row = m_lbxFileDrop->ListIndex();
    return m_queue->IsRow(row) ? ImdbPageId(m_queue->Row(row).sImdb) : QString();
  });
  m_coverThumb->ConnectCanvas(m_cvsCoverArtThumb);
  // This page's thumbnail answers the pointer by the selected row.
  m_cvsCoverArtThumb->fnMouseEnter = [this] { cvsCoverArtThumb_MouseEnter(); };
  m_cvsCoverArtThumb->fnMouseMove = [this](const QPoint &) { cvsCoverArtThumb_MouseMove(); };
  m_cvsCoverArtThumb->fnMouseDown = [this](const QPoint &at) { return cvsCoverArtThumb_MouseDown(at); };
  m_cvsRightPanel->fnPaint = [this](QPainter &g) { cvsRightPanel_Paint(g); };
  m_cvsEditMetaData->fnPaint = [this](QPainter &g) { cvsEditMetaData_Paint(g); };
  m_cvsEditMetaData->fnMouseEnter = [this] { cvsEditMetaData_MouseEnter(); };
  m_cvsEditMetaData->fnMouseMove = [this](const QPoint &) { cvsEditMetaData_MouseMove(); };
  m_cvsEditMetaData->fnMouseExit = [this] { cvsEditMetaData_MouseExit(); };
  m_cvsEditMetaData->fnMouseDown = [this](const QPoint &) { return cvsEditMetaData_MouseDown(); };
  // Dimmed off a loaded row, where its press does nothing.
  m_cvsEditMetaData->fnUsable = [this] { return SelectedRowLoaded(); };
  // The keyboard's road to the editor: refused as a press is, off a loaded row.
  PressKeys::Take(m_cvsEditMetaData, kEditMetaDataKeys, this, [this] { cvsEditMetaData_MouseDown(); });
  connect(m_cntDetails, &cntAddToTVDetails::ImdbTextChanged, this, &cntAddToTV::txtIMDb_TextChange);
  m_cntDetails->fnSubmitToRunner = [this](quint64 video, const QStringList &args) {
    SubmitPaneIdentification(video, args);
  };
  m_suggest = new TitleSuggestionList(
    {m_cntDetails->txtIMDbSearch(), m_cntDetails->lbxIMDbSearch(), m_cntDetails->txtIMDb()},
    {[this] {
       // An emptied title field gives the video back its loaded id.
       m_suggest->ShowList(false);
       m_cntDetails->txtIMDb()->setText(ShownImdbId(m_cntDetails->sImdbOriginal));
     },
     [this](const QList<TitleSuggestions::Suggestion> &rows) { LaunchSuggested(rows); },
     [this] { return !Host() || Host()->ShownPage() == PageId::AddToTV; }},
    this, {.bFieldPressKeepsOpen = false, .bEmptyListStopsTimer = true, .bClosingForgetsKeepOpen = false});
  connect(m_cntDetails, &cntAddToTVDetails::VideoPressed, this, &cntAddToTV::lblVideo_MouseDown);
  connect(m_cntDetails->popEpisodes(), &QComboBox::currentIndexChanged, this, &cntAddToTV::popEpisodes_Change);
  connect(m_cntDetails, &cntAddToTVDetails::EpisodesReached, this, [this] {
    m_suggest->bKeepLbxIMDbSearchOpen = false;
    m_suggest->ShowList(false);
    PreloadEpisodes();
  });
  connect(m_cntDetails, &cntAddToTVDetails::EpisodesEntered, this, [this] {
    if (m_cntDetails->popEpisodes()->isEnabled() && Globals::bGlbVcConnected) {
      PreloadEpisodes();
      UpdateStatusBar();
    }
  });
  connect(TitleCaches::instance(), &TitleCaches::EpisodesStored, this, [this](const QString &seriesId) {
    // A finished season list rebuilds the popup while this page shows a row
    // whose id field holds that series.
    if (!Globals::bGlbIsClosing && (!Host() || Host()->ShownPage() == PageId::AddToTV)
        && m_lbxFileDrop->ListIndex() >= 0 && m_cntDetails->txtIMDb()->text() == seriesId)
      UpdMetaDetails();
  });
}

// ---- The refresh ------------------------------------------------------------------

void cntAddToTV::UpdMetaData()
{
  if (Globals::bGlbIsClosing || !m_title)
    return;
  oCurrentPosterImage = QImage();
  oCurrentPosterImageBlur = QImage();
  m_title->ResetColors();
  m_cntDetails->SetColors(*this);
  const int row = m_lbxFileDrop->ListIndex();
  const qint64 status = m_queue->IsRow(row) ? m_queue->Row(row).iStatus : -1;
  const bool shown = status >= AddToTvQueueModel::kLoaded && status < AddToTvQueueModel::kHelperError;
  std::shared_ptr<structMetaData> meta;
  if (!shown) {
    ResetTitleSide(true);
  } else {
    m_cntDetails->show();
    if (!FileExists(row)) {
      // The row goes and the refresh starts again for the row selected then.
      RemoveFileDropItemVid(m_queue->Row(row).sPath);
      UpdMetaData();
      return;
    }
    const AddToTvQueueRow &video = m_queue->Row(row);
    ShowVideo(video);
    if (IsUsableKey(video.sImdb))
      meta = Globals::dicGlbMetaData.value(video.sImdb);
    if (meta) {
      if (MetaDisplayText::IsEpisode(*meta) || meta->sType.compare(QLatin1String("series"), Qt::CaseInsensitive) == 0)
        m_queue->SetSeriesImdb(row, meta->sSeriesID);
      m_title->Show(*meta);
      m_txtMetaData->setPlainText(AddToTvMetaText::Text(*meta));
      // The first title line leaves room for the edit button.
      m_lblMetaData1->resize(m_lblMetaData1->width() - m_cvsEditMetaData->width() - 4, m_lblMetaData1->height());
      m_cvsEditMetaData->show();
    }
    ShowFacts(video);
    if (!meta)
      ResetTitleSide(false);
  }
  const QString key = m_queue->IsRow(row) ? m_queue->Row(row).sImdb : QString();
  m_cvsEditMetaData->setVisible(!key.isEmpty());
  FollowRowInIdFields(key);
  if (meta) {
    UpdMetaDetails();
    if (bEditWindowIsActive)
      MetaEditorLink::RepaintEditor();
  }
  const RightSideLook look = CurrentRightSideLook();
  if (look != m_rightSideLook) {
    // The edit button's press is usable only for a loaded video.
    if (m_rightSideLook && m_rightSideLook->bRowLoaded != look.bRowLoaded)
      DrawnControlAccessible::TellUsable(m_cvsEditMetaData);
    m_rightSideLook = look;
    m_cvsRightPanel->update();
    m_cvsCoverArtThumb->update();
  }
}

cntAddToTV::RightSideLook cntAddToTV::CurrentRightSideLook() const
{
  const int row = m_lbxFileDrop->ListIndex();
  const bool isRow = m_queue->IsRow(row);
  RightSideLook look;
  look.iPoster = oCurrentPosterImage.isNull() ? 0 : oCurrentPosterImage.cacheKey();
  look.iBlur = oCurrentPosterImageBlur.isNull() ? 0 : oCurrentPosterImageBlur.cacheKey();
  look.bShowBorder = bShowBorder;
  look.bMouseOverCover = bMouseOver;
  look.cBorder = cBorderColor;
  look.cText1 = cArtTextColor1;
  look.bFancyColors = Globals::bGlbShowFancyColors;
  look.cBackground = Globals::cGlbColorDefaultBackGround;
  look.cOutline = Globals::cGlbColorGreyLight;
  look.iSeparatorY = separatorY(m_cntDetails, this);
  look.bRowLoaded = SelectedRowLoaded();
  look.bEditHighlight = bEditIconHighlight;
  look.bAdvancedHighlight = m_cntDetails->bAdvIconHighlight;
  look.bHasEmbeddedSubs = isRow && dicVidHasEmbededSubs.contains(m_queue->Row(row).iVideo);
  return look;
}

void cntAddToTV::ResetTitleSide(bool hidePane)
{
  bShowBorder = false;
  m_title->ForgetPoster();
  m_title->HideTitle();
  if (hidePane)
    m_cntDetails->hide();
  m_cntDetails->ResetConversionControls();
}

void cntAddToTV::ShowVideo(const AddToTvQueueRow &video)
{
  KxLabel *name = m_cntDetails->lblVideo();
  name->setKxText(video.sName);
  name->setKxBold(true);
  name->kxFolderItemTag = video.sPath;
  // The hand only over the name, where a press acts.
  name->kxMouseCursor = QCursor(Qt::PointingHandCursor);
  name->kxMouseCursorOnText = true;
  m_cntDetails->lblVideoTxt()->kxFolderItemTag = video.sPath;
  const bool loaded = video.iStatus == AddToTvQueueModel::kLoaded;
  if (!loaded)
    FocusMoves::SetEnabledInPlace(m_cntDetails->popEpisodes(), false);
  FocusMoves::SetEnabledInPlace(m_cntDetails->txtIMDb(), loaded);
  FocusMoves::SetEnabledInPlace(m_cntDetails->txtIMDbSearch(), loaded);
}

void cntAddToTV::ShowFacts(const AddToTvQueueRow &video)
{
  const std::optional<AddToTvFacts::Facts> facts
    = AddToTvFacts::For(dicVidConversionInfo.value(video.iVideo), QFileInfo(video.sPath).size());
  // A video without conversion info never shows the facts of the one before.
  const QString na = Loc::kGenNotApplicableAbbreviation();
  m_cntDetails->ShowFacts(facts ? *facts : AddToTvFacts::Facts{na, na, na, na});
}

void cntAddToTV::FollowRowInIdFields(const QString &key)
{
  // While the user is in one of the id fields, what is typed stays, also
  // while another window is in front.
  const QWidget *focus = window()->focusWidget();
  const QString name = focus ? focus->objectName() : QString();
  for (const char *field : {"txtImdb", "txtImdbSearch", "lbxImdbSearch"}) {
    if (name.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
      return;
  }
  QLineEdit *id = m_cntDetails->txtIMDb();
  const QString shown = ShownImdbId(key);
  // An edit copy the row has left (the editor cancelled, or closed with
  // nothing changed) is no fallback for the field any more.
  const QString original = m_cntDetails->sImdbOriginal;
  const bool copyLeft = MetaEditCopy::IsEditKey(original) && original != key;
  if (m_lbxFileDrop->ListIndex() < 0 || (shown == id->text() && KeyOfIdText(shown) == key && !copyLeft))
    return;
  // The original first: the field's change handler falls back to it, and
  // must not find the id of the video shown before. It is the row's key,
  // an edit copy's too, while the field shows the title's id.
  m_cntDetails->sImdbOriginal = key;
  id->setText(shown);
  m_cntDetails->txtIMDbSearch()->setText(QString());
  m_suggest->sImdbSearchLast.clear();
}

QString cntAddToTV::ShownImdbId(const QString &key) const
{
  // An edit copy's key is the page's own: the field shows the title's id.
  if (!MetaEditCopy::IsEditKey(key))
    return key;
  const std::shared_ptr<structMetaData> meta = Globals::dicGlbMetaData.value(key);
  return meta ? meta->sImdbID_Original : key;
}

void cntAddToTV::LaunchSuggested(const QList<TitleSuggestions::Suggestion> &rows)
{
  for (const TitleSuggestions::Suggestion &row : rows) {
    const QString id7 = HelperAnswer::ImdbId7(row.sImdb);
    if (!dicMetaRequestsQ.contains(id7) && id7 != kNoTitle)
      dicMetaRequestsQ.insert(id7, false);
  }
  // Every waiting title starts now, those queued by the page's other parts
  // too: the user is choosing among these titles and waits for their
  // metadata (only the scheduler's own passes keep to the helper limit).
  for (auto it = dicMetaRequestsQ.begin(); it != dicMetaRequestsQ.end(); ++it) {
    if (!it.value()) {
      it.value() = true;
      ShellLaunchMeta(it.key());
    }
  }
  tmrProcessGetInfo()->start();
}

void cntAddToTV::UpdMetaDetails()
{
  // The conversion controls join the pane with the conversions; the colours
  // are the refresh's final ones.
  m_cntDetails->SetColors(*this);
  // The remaining time belongs to the run shown last; from here on the
  // label's tip says nothing until a converting row gives it a time again.
  m_cntDetails->sTimeRemaining.clear();
  m_cntDetails->lblProgress()->setKxToolTip(QString());
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row))
    return;
  ShowConversionControls(row);
  UpdPopEpisodes();
  if (m_queue->Row(row).iStatus == AddToTvQueueModel::kLoaded) {
    QComboBox *popup = m_cntDetails->popEpisodes();
    FocusMoves::SetEnabledInPlace(popup, popup->count() > 0 && popup->currentIndex() >= 0);
  }
}

// ---- The episode popup --------------------------------------------------------------------

void cntAddToTV::UpdPopEpisodes()
{
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row))
    return;
  QComboBox *popup = m_cntDetails->popEpisodes();
  const QString key = m_queue->Row(row).sImdb;
  const QString series = m_queue->Row(row).sSeriesImdb;
  if (series.isEmpty()) {
    CaptionedCombo::SetRows(popup, {}, -1);
    return;
  }
  m_cntDetails->bPopEpisodesIsFilling = true;
  const std::shared_ptr<structMetaData> meta = Globals::dicGlbMetaData.value(key);
  EpisodeList::Fill(popup, meta ? meta->sTitle : QString(), series, [&key](const QString &tag) { return tag == key; });
  m_cntDetails->bPopEpisodesIsFilling = false;
}

void cntAddToTV::PreloadEpisodes()
{
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_cntDetails->popEpisodes()->isEnabled() || !m_queue->IsRow(row))
    return;
  const QString series = m_queue->Row(row).sSeriesImdb;
  if (series.isEmpty())
    return;
  for (const QString &id : EpisodeList::SeriesIds(series)) {
    if (IsDigits(id) && !dicMetaRequestsQ.contains(id))
      dicMetaRequestsQ.insert(id, false);
  }
  tmrProcessGetInfo()->start();
}

void cntAddToTV::popEpisodes_Change()
{
  const int at = m_cntDetails->popEpisodes()->currentIndex();
  if (m_cntDetails->bPopEpisodesIsFilling || at < 0)
    return;
  const QString tag = m_cntDetails->popEpisodes()->itemData(at).toString();
  if (!tag.isEmpty())
    m_cntDetails->txtIMDb()->setText(tag);
}

void cntAddToTV::RefreshForTitle()
{
  if (Globals::bGlbIsClosing)
    return;
  if ((iLbxFileDropListIdx >= 0 && !bCoverShown) || bEditWindowIsActive) {
    SingleActionTimer::CancelCall(this, &cntAddToTV::UpdMetaData);
    SingleActionTimer::CallLater(kTitleRefreshMs, this, &cntAddToTV::UpdMetaData);
  }
}

// ---- The id field and the video's name ------------------------------------------------

void cntAddToTV::txtIMDb_TextChange()
{
  QLineEdit *id = m_cntDetails->txtIMDb();
  const QString typed = id->text();
  const int selected = m_lbxFileDrop->ListIndex();
  // The title's id shown for an edit copy leaves the row on the copy.
  if (m_queue->IsRow(selected) && MetaEditCopy::IsEditKey(m_queue->Row(selected).sImdb)
      && typed == ShownImdbId(m_queue->Row(selected).sImdb))
    return;
  if (typed.isEmpty()) {
    id->setText(ShownImdbId(m_cntDetails->sImdbOriginal));
    m_cntDetails->txtIMDbSearch()->setText(QString());
  } else if (typed.size() > 6 && IsDigits(typed) && !dicMetaRequestsQ.contains(typed)
             && typed != QLatin1String("00000000")) {
    // Only digits reach a request, whoever set the text.
    dicMetaRequestsQ.insert(typed, true);
    ShellLaunchMeta(typed);
  }
  const int row = m_lbxFileDrop->ListIndex();
  const QString key = KeyOfIdText(id->text());
  if (!m_queue->IsRow(row) || key == m_queue->Row(row).sImdb)
    return;
  m_queue->SetImdb(row, key);
  UpdMetaData();
  UpdMetaDetails();
}

QString cntAddToTV::KeyOfIdText(const QString &text) const
{
  // The title's id shown for the video's own edit copy stands for the copy:
  // going back to it keeps the user's edit.
  const QString original = m_cntDetails->sImdbOriginal;
  return MetaEditCopy::IsEditKey(original) && text == ShownImdbId(original) ? original : text;
}

void cntAddToTV::lblVideo_MouseDown(bool contextual)
{
  const QString path = m_cntDetails->lblVideo()->kxFolderItemTag;
  if (path.isEmpty() || !QFileInfo::exists(path))
    return;
  if (contextual)
    MethodsTools::ShowFileOnDisk(path);
  else
    PlayVideo(path);
}

// ---- Painting -------------------------------------------------------------------------------

void cntAddToTV::cvsRightPanel_Paint(QPainter &g)
{
  std::optional<int> separator;
  if (bShowBorder)
    separator = separatorY(m_cntDetails, this);
  TitleSidePaint::PaintRightPanel(g, m_cvsRightPanel->size(), *this, separator);
}

void cntAddToTV::cvsEditMetaData_Paint(QPainter &g)
{
  m_cvsEditMetaData->setGeometry(m_cvsRightPanel->width() - kEditSize - kEditRight, kEditTop, kEditSize, kEditSize);
  const QImage pencil = Pictures::pEdit();
  if (pencil.isNull())
    return;
  g.setOpacity(bEditIconHighlight ? 1.0 : SelectedRowLoaded() ? 0.7 : 0.2);
  g.drawImage(QRect(kEditMargin, kEditMargin, kEditSize - 2 * kEditMargin, kEditSize - 2 * kEditMargin),
              CanvasButton::Silhouette(pencil, m_cvsEditMetaData->devicePixelRatioF(), cArtTextColor1));
}

bool cntAddToTV::SelectedRowLoaded() const
{
  const int row = m_lbxFileDrop->ListIndex();
  return m_queue->IsRow(row) && m_queue->Row(row).iStatus == AddToTvQueueModel::kLoaded;
}

void cntAddToTV::cvsEditMetaData_MouseEnter()
{
  if (!SelectedRowLoaded())
    return;
  bEditIconHighlight = true;
  m_cvsEditMetaData->update();
}

void cntAddToTV::cvsEditMetaData_MouseMove()
{
  if (SelectedRowLoaded())
    KxMouseTip::Show(Loc::kMenuEdit() + QStringLiteral("..."), 0);
}

void cntAddToTV::cvsEditMetaData_MouseExit()
{
  KxMouseTip::Hide();
  bEditIconHighlight = false;
  m_cvsEditMetaData->update();
}

bool cntAddToTV::cvsEditMetaData_MouseDown()
{
  // One edit at a time: a second would point the row at a second copy, and
  // the open editor would end on the first.
  if (bEditWindowIsActive || !SelectedRowLoaded())
    return true;
  const int row = m_lbxFileDrop->ListIndex();
  if (m_cntDetails->lbxIMDbSearch()->isVisible())
    m_suggest->ShowList(false);
  bEditWindowIsActive = true;
  sCancelEditImdbID = m_queue->Row(row).sImdb;
  // The record the service gave stays untouched under its own key; the
  // row points at the copy the editor works on.
  m_queue->SetImdb(row, MetaEditCopy::Store(sCancelEditImdbID));
  UpdMetaData();
  MetaEditorLink::Open(this);
  return false;
}

// ---- The cover thumbnail ---------------------------------------------------------------------

bool cntAddToTV::TypedIdNamesTitle() const
{
  const QString typed = m_cntDetails->txtIMDb()->text();
  return typed.size() == 7 && typed != kNoTitle && HelperAnswer::LeadingNumber(typed) < 9999000;
}

QString cntAddToTV::ImdbPageId(const QString &key) const
{
  // An edit copy leads to the title it was made from.
  if (const std::shared_ptr<structMetaData> meta = Globals::dicGlbMetaData.value(key))
    return meta->sImdbID_Original;
  return TypedIdNamesTitle() ? m_cntDetails->txtIMDb()->text() : key;
}

void cntAddToTV::cvsCoverArtThumb_MouseEnter()
{
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row))
    return;
  if (m_cvsCoverArtThumb->cursor().shape() != Qt::PointingHandCursor
      && (Globals::dicGlbMetaData.contains(m_queue->Row(row).sImdb) || TypedIdNamesTitle()))
    m_cvsCoverArtThumb->setCursor(Qt::PointingHandCursor);
  // The badge comes with the repaint of the first move.
  bMouseOver = true;
}

// A move only repaints: the hover is the entering's, which takes it only
// while a row is selected, so a poster that comes under a pointer that
// entered without one shows its badge once the pointer leaves and comes back.
void cntAddToTV::cvsCoverArtThumb_MouseMove()
{
  m_cvsCoverArtThumb->update();
}

bool cntAddToTV::cvsCoverArtThumb_MouseDown(const QPoint &at)
{
  const Qt::MouseButton button = m_coverThumb->TakePressButton();
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row))
    return true;
  const QString key = m_queue->Row(row).sImdb;
  if (key == kNoTitle)
    return false;
  // The poster of the record the row shows (an edit copy's own), or the page
  // of the title it stands for; an id that is no number opens nothing.
  m_coverThumb->OpenAt(at.x(), at.y(), button, key, ImdbPageId(key));
  return false;
}

// ---- MetaEditorHost ---------------------------------------------------------------------------

std::optional<MetaEditorHost::RowHandle> cntAddToTV::SelectedRow() const
{
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row))
    return std::nullopt;
  return m_queue->Row(row).iVideo;
}

QString cntAddToTV::RowMetaKey(RowHandle row) const
{
  const int at = m_queue->FindVideo(row);
  return m_queue->IsRow(at) ? m_queue->Row(at).sImdb : QString();
}

void cntAddToTV::SetRowMetaKey(RowHandle row, const QString &key)
{
  m_queue->SetImdb(m_queue->FindVideo(row), key);
}

void cntAddToTV::ShellLaunchMeta(const QString &imdbId)
{
  if (const std::optional<JobRequest> request = MetaRequest(imdbId))
    m_metaJobs->Start(*request);
}

void cntAddToTV::SubmitPaneIdentification(quint64 video, const QStringList &args)
{
  const JobRequest request{QString::fromLatin1(HelperArgs::kQuoros), args,
                           QVariant::fromValue(AddToTvJobTag{video, AddToTvAnswerParser::Asked::Info,
                                                             HelperAnswer::Delimiter()})};
  // The row takes the answer as its identification, unless it waits for
  // the answer of another request, which must not be lost.
  const quint64 started = m_jobs->Start(request);
  const int row = m_queue->FindVideo(video);
  if (m_queue->IsRow(row) && m_queue->Row(row).iRequest == 0)
    m_queue->SetRequest(row, started);
  UpdateStatusBar();
}
