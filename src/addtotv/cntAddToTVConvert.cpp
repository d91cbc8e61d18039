// The Add-to-TV page's conversions: Start and Stop, Start All and Stop All,
// the scheduler's start of the videos queued for conversion, the rows and
// records following the conversions' reports, and the pane's conversion
// controls. The conversions themselves (slots, jobs, converter runs) are
// AddToTvConversions'; ARCHITECTURE.md tells how the page drives them.
#include "addtotv/cntAddToTV.h"
#include "controls/PopupMenuRun.h"

#include "addtotv/AddToTvConversions.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/ConversionSnapshot.h"
#include "addtotv/cntAddToTVDetails.h"
#include "addtotv/AddToTvFacts.h"
#include "controls/Canvas.h"
#include "controls/CanvasButton.h"
#include "controls/DrawnControlAccessible.h"
#include "controls/FocusMoves.h"
#include "controls/KxLabel.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "helpers/HelperAnswer.h"
#include "i18n/Loc.h"
#include "state/Globals.h"
#include "state/Pictures.h"
#include "title/TitleSuggestionList.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace {

using M = AddToTvQueueModel;

} // namespace

void cntAddToTV::ConnectConversions()
{
  m_conversions = new AddToTvConversions(this);
  ConnectAdvanced();
  connect(m_cntDetails->btnConvertVideo(), &QPushButton::clicked, this, &cntAddToTV::btnConvertVideo_Action);
  connect(m_cntDetails->btnConvertAllVideos(), &QPushButton::clicked, this, &cntAddToTV::btnConvertAllVideos_Action);
  connect(m_cntDetails, &cntAddToTVDetails::ConvertButtonPressed, this, &cntAddToTV::btnConvert_MouseDown);
  // A stopped run reports nothing more to its row or record: the row may
  // have been started again meanwhile.
  connect(m_conversions, &AddToTvConversions::StatusChanged, this,
          [this](const QString &video, quint64 run, qint64 status, const QString &message) {
            if (!m_staleRuns.contains(run))
              UpdStatusConversion(video, status, message);
          });
  connect(m_conversions, &AddToTvConversions::ProgressChanged, this,
          [this](const QString &video, quint64 run, const ConverterProgress &progress) {
            const int row = m_queue->Find(video);
            if (m_staleRuns.contains(run) || !m_queue->IsRow(row) || !oMetaConversions.contains(m_queue->Row(row).iVideo))
              return;
            structMetaDataConversion &record = oMetaConversions[m_queue->Row(row).iVideo];
            record.sProgressTxt = progress.sProgressTxt;
            record.iProgressDone = progress.iProgressDone;
            record.iProgressTotal = progress.iProgressTotal;
            record.iTicksRemaining = progress.iTicksRemaining;
            if (row == m_lbxFileDrop->ListIndex())
              UpdMetaDetails();
          });
  connect(m_conversions, &AddToTvConversions::SubtitleEncodings, this,
          [this](const QString &video, quint64, const QList<ConversionJobResult::SubtitleEncoding> &list) {
            ApplySubtitleEncodings(video, list);
          });
  connect(m_conversions, &AddToTvConversions::VideoLeaves, this, [this](const QString &video) {
    const int row = m_queue->Find(video);
    if (m_queue->IsRow(row))
      oMetaConversions.remove(m_queue->Row(row).iVideo);
    RemoveFileDropItemVid(video);
  });
  connect(m_conversions, &AddToTvConversions::Ended, this,
          [this](const QString &video, quint64 run, ConversionOutcome::Outcome outcome) {
            // A stopped conversion's record goes with its run, unless the
            // video was started again meanwhile.
            const int row = m_queue->Find(video);
            if (m_staleRuns.remove(run) && outcome == ConversionOutcome::Outcome::Stopped && m_queue->IsRow(row)
                && m_queue->Row(row).iStatus == M::kLoaded)
              oMetaConversions.remove(m_queue->Row(row).iVideo);
            ProcFileDrop();
          });
  connect(m_conversions, &AddToTvConversions::RunningChanged, this, [this] { UpdateStatusBar(); });
  m_conversions->SetFinishFacts([this](const QString &video) { return FinishFactsOf(video); });
}

AddToTvConversions::FinishFacts cntAddToTV::FinishFactsOf(const QString &video) const
{
  AddToTvConversions::FinishFacts facts;
  // A run whose row was taken away finishes for nobody, though the same
  // file may be listed again meanwhile: no notice, no count, no Trash.
  if (m_staleRuns.contains(m_conversions->RunOf(video))) {
    facts.bHasRecord = false;
    return facts;
  }
  const int row = m_queue->Find(video);
  facts.bHasRecord = m_queue->IsRow(row) && oMetaConversions.contains(m_queue->Row(row).iVideo);
  if (facts.bHasRecord) {
    const QString imdb = oMetaConversions.value(m_queue->Row(row).iVideo).sImdbID;
    if (const std::shared_ptr<structMetaData> meta = Globals::dicGlbMetaData.value(imdb))
      facts.oMetaData = *meta;
  }
  facts.bMoveToTrash = m_cntDetails->bMovetoTrash;
  for (const structMetaDataSubs &record : oMetaDataSubs) {
    if (record.oVidFile == video)
      facts.oSubFiles.append(record.oSubFile);
  }
  return facts;
}

void cntAddToTV::ApplySubtitleEncodings(const QString &video,
                                        const QList<ConversionJobResult::SubtitleEncoding> &list)
{
  for (const ConversionJobResult::SubtitleEncoding &read : list)
    for (structMetaDataSubs &record : oMetaDataSubs) {
      if (record.oVidFile != video || record.oSubFile != read.sSubFile)
        continue;
      record.sEncodingCurrent = read.sEncodingCurrent;
      if (record.oValidEncodings.isEmpty())
        record.oValidEncodings = read.oValidEncodings;
    }
}

bool cntAddToTV::IsReady(const AddToTvQueueRow &video) const
{
  if (dicVidExtractingSubs.contains(video.iVideo))
    return false;
  for (auto it = dicLoadSubFilesQ.cbegin(); it != dicLoadSubFilesQ.cend(); ++it)
    if (it.value() == video.sPath)
      return false;
  // A subtitle still being read holds the video back; one whose read failed
  // does not, or the video could never start.
  for (const structMetaDataSubs &record : oMetaDataSubs)
    if (record.oVidFile == video.sPath && record.iSubsLoadingStatus != 20 && !dicSubsFailed.contains(record.oSubFile))
      return false;
  return true;
}

qint64 cntAddToTV::RunningConversions() const
{
  return m_conversions ? m_conversions->RunningConverters() : 0;
}

void cntAddToTV::UpdStatusConversion(const QString &video, qint64 status, const QString &message)
{
  const int row = m_queue->Find(video);
  if (!m_queue->IsRow(row))
    return;
  m_queue->SetStatus(row, status);
  if (status == M::kConversionError)
    m_queue->SetStatusText(row, message);
  if (oMetaConversions.contains(m_queue->Row(row).iVideo) && !message.isEmpty())
    oMetaConversions[m_queue->Row(row).iVideo].sProgressTxt = message;
  if (row == m_lbxFileDrop->ListIndex())
    UpdMetaData();
}

// ---- Start and Stop ------------------------------------------------------------------------

void cntAddToTV::QueueForConversion(int row)
{
  // A new record replaces the video's earlier one.
  const AddToTvQueueRow &video = m_queue->Row(row);
  structMetaDataConversion record;
  record.fiInputFile = video.sPath;
  record.sImdbID = video.sImdb;
  record.bStripHtml = bStripHtml;
  record.bStripSpaces = bStripSpaces;
  oMetaConversions.insert(video.iVideo, record);
  m_queue->SetStatus(row, M::kQueuedForConversion);
}

void cntAddToTV::EndRunOf(int row)
{
  // The converter ends at once; what its run still reports is not the row's.
  // A run already taken from its row (the file removed and listed again)
  // is not this row's to end.
  const QString path = m_queue->Row(row).sPath;
  const quint64 run = m_conversions->RunOf(path);
  if (run && !m_staleRuns.contains(run)) {
    m_staleRuns.insert(run);
    m_conversions->Stop(path);
  }
}

void cntAddToTV::EndAllRuns()
{
  // A row may be started again while its converter still writes on its way
  // out; what it writes is no longer the row's.
  for (const quint64 run : m_conversions->RunIds())
    m_staleRuns.insert(run);
  m_conversions->StopAll();
}

void cntAddToTV::btnConvertVideo_Action()
{
  iLbxFileDropCacheIdx = 0;
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row))
    return;
  switch (m_queue->Row(row).iStatus) {
  case M::kLoaded:
    // Greyed out, the pressed button keeps the focus: the refresh enables
    // it again as Stop.
    FocusMoves::SetEnabledInPlace(m_cntDetails->btnConvertVideo(), false);
    QueueForConversion(row);
    UpdMetaData();
    tmrProcessGetInfo()->start();
    break;
  case M::kQueuedForConversion:
    EndRunOf(row);  // none yet, unless its job has just been given one
    oMetaConversions.remove(m_queue->Row(row).iVideo);
    m_queue->SetStatus(row, M::kLoaded);
    UpdMetaData();
    break;
  case M::kConverting:
    // The record stays until the video is started again or cleared.
    EndRunOf(row);
    m_queue->SetStatus(row, M::kLoaded);
    UpdMetaData();
    break;
  case M::kConversionDone:
  case M::kConversionError:
    m_queue->SetStatus(row, M::kLoaded);
    UpdMetaData();
    oMetaConversions.remove(m_queue->Row(row).iVideo);
    break;
  default:
    break;
  }
}

void cntAddToTV::btnConvertAllVideos_Action()
{
  iLbxFileDropCacheIdx = 0;
  if (!m_queue->IsRow(m_lbxFileDrop->ListIndex()))
    return;
  QPushButton *button = m_cntDetails->btnConvertAllVideos();
  FocusMoves::SetEnabledInPlace(button, false);
  if (button->text() == Loc::kAddToIStartAll())
    StartAllConversions();
  else if (button->text() == Loc::kAddToIStopAll())
    StopAllConversions();
  m_lbxFileDrop->viewport()->update();
  iLbxFileDropCacheIdx = 0;
  UpdMetaData();
  tmrProcessGetInfo()->start();
}

void cntAddToTV::StartAllConversions()
{
  // Every loaded video whose title is cached; the scheduler starts each
  // once it is ready.
  for (int row = 0; row < m_queue->Count(); ++row) {
    const AddToTvQueueRow &video = m_queue->Row(row);
    if (video.iStatus == M::kLoaded && Globals::dicGlbMetaData.contains(video.sImdb))
      QueueForConversion(row);
  }
}

void cntAddToTV::StopAllConversions()
{
  for (int row = 0; row < m_queue->Count(); ++row) {
    const qint64 status = m_queue->Row(row).iStatus;
    if (status == M::kQueuedForConversion) {
      oMetaConversions.remove(m_queue->Row(row).iVideo);
      m_queue->SetStatus(row, M::kLoaded);
    } else if (status == M::kConverting) {
      EndRunOf(row);
      m_queue->SetStatus(row, M::kLoaded);
      UpdMetaData();
    }
  }
  StopAll();
}

void cntAddToTV::btnConvert_MouseDown(QPushButton *button)
{
  button->setFocus(Qt::MouseFocusReason);
  if (m_cntDetails->lbxIMDbSearch()->isVisible())
    m_suggest->ShowList(false);
}

// ---- The scheduler's conversions -----------------------------------------------------------

bool cntAddToTV::Converts(const structMetaDataSubs &record) const
{
  return !dicSubsFailed.contains(record.oSubFile);
}

QList<ConversionSubtitle> cntAddToTV::ConversionSubtitlesOf(const QString &video) const
{
  QList<ConversionSubtitle> subtitles;
  for (const structMetaDataSubs &record : SubtitlesOf(video)) {
    if (!Converts(record))
      continue;
    // The content is the dump text as read; its bytes pass through as such.
    subtitles.append({record.oSubFile, record.oVidFile, record.sContent.toLatin1(), record.oValidEncodings,
                      record.sEncodingSelected, record.sLang639_1, record.sLangName});
  }
  return subtitles;
}

// ---- The pane's conversion controls ------------------------------------------------------------

namespace {

// Whether at least two rows have one of the statuses (the scan stops there).
bool TwoRowsAt(const AddToTvQueueModel &queue, std::initializer_list<qint64> statuses)
{
  int count = 0;
  for (int row = 0; row < queue.Count() && count < 2; ++row)
    count += std::find(statuses.begin(), statuses.end(), queue.Row(row).iStatus) != statuses.end() ? 1 : 0;
  return count == 2;
}

} // namespace

void cntAddToTV::ShowConversionControls(int row)
{
  const AddToTvQueueRow &video = m_queue->Row(row);
  QPushButton *one = m_cntDetails->btnConvertVideo();
  QPushButton *all = m_cntDetails->btnConvertAllVideos();
  KxLabel *label = m_cntDetails->lblProgress();
  QProgressBar *bar = m_cntDetails->pbProgress();
  const auto show = [&](bool progress, const QString &oneCaption, bool oneOn, const QString &allCaption, bool allOn) {
    label->setVisible(progress);
    bar->setVisible(progress);
    cntAddToTVDetails::SetCaption(one, oneCaption);
    // A greyed-out button keeps the focus it has, for when it is enabled again.
    FocusMoves::SetEnabledInPlace(one, oneOn);
    cntAddToTVDetails::SetCaption(all, allCaption);
    FocusMoves::SetEnabledInPlace(all, allOn);
  };
  const auto record = oMetaConversions.constFind(video.iVideo);
  const bool hasRecord = record != oMetaConversions.cend();
  switch (video.iStatus) {
  case M::kLoaded: {
    const bool ready = IsReady(video) && Globals::dicGlbMetaData.contains(video.sImdb);
    show(false, Loc::kAddToIStart(), ready, Loc::kAddToIStartAll(), ready && TwoRowsAt(*m_queue, {M::kLoaded}));
    break;
  }
  case M::kQueuedForConversion:
    label->setKxText(Loc::kStsQueued() + QStringLiteral("..."));
    ShowConversionBar(0, 0);
    show(true, Loc::kAddToIStop(), true, Loc::kAddToIStopAll(),
         TwoRowsAt(*m_queue, {M::kQueuedForConversion, M::kConverting}));
    break;
  case M::kPreparing:
    label->setKxText(Loc::kAddToIPreparing() + QStringLiteral("..."));
    ShowConversionBar(0, 0);
    show(true, Loc::kAddToIStop(), false, Loc::kAddToIStopAll(), false);
    break;
  case M::kConverting:
    if (hasRecord) {
      label->setKxText(record->sProgressTxt.isEmpty() ? Loc::kAddToIStarting() + QStringLiteral("...")
                                                      : record->sProgressTxt);
      m_cntDetails->sTimeRemaining = ConverterChunk::TimeRemainingText(record->sProgressTxt, record->iTicksRemaining);
      ShowConversionBar(record->iProgressDone, record->iProgressTotal);
    }
    show(true, Loc::kAddToIStop(), true, Loc::kAddToIStopAll(),
         TwoRowsAt(*m_queue, {M::kQueuedForConversion, M::kConverting}));
    break;
  case M::kAddingToTv:
    label->setKxText(Loc::kAddToIAddingToTV() + QStringLiteral("..."));
    ShowConversionBar(0, 0);
    show(true, Loc::kAddToIStop(), false, Loc::kAddToIStopAll(), false);
    break;
  case M::kConversionDone:
    label->setKxText(Loc::kStsConversionDone() + QStringLiteral("!"));
    ShowConversionBar(100, 100);
    show(true, Loc::kGenOK(), true, Loc::kAddToIStartAll(), false);
    break;
  case M::kConversionError:
    if (hasRecord) {
      label->setKxText(record->sProgressTxt);
      ShowConversionBar(100, 100);
    }
    show(true, Loc::kGenOK(), true, Loc::kAddToIStartAll(), false);
    break;
  default:
    show(false, Loc::kGenOK(), false, Loc::kAddToIStartAll(), false);
    break;
  }
  label->setKxToolTip(m_cntDetails->sTimeRemaining);
  // The text and its bar are read as the text shown.
  if (label->accessibleName() != label->kxText()) {
    label->setAccessibleName(label->kxText());
    bar->setAccessibleName(label->kxText());
  }
}

void cntAddToTV::ShowConversionBar(qint64 done, qint64 total)
{
  // A maximum of 0 moves without a measure. Counts beyond what the bar
  // holds are scaled down together. More done than the total shows the bar
  // full: the bar would ignore a value above its maximum and keep its last.
  QProgressBar *bar = m_cntDetails->pbProgress();
  constexpr qint64 kMost = std::numeric_limits<int>::max();
  const qint64 scale = total > kMost ? total / kMost + 1 : 1;
  const int most = int(qBound<qint64>(0, total / scale, kMost));
  bar->setRange(0, most);
  bar->setValue(int(qBound<qint64>(0, done / scale, qint64(most))));
}

// ---- The Advanced button and menu ---------------------------------------------------------------

namespace {

const QString kMoveToTrash = QStringLiteral("movetotrash");
constexpr qint64 kSubmenu = 999;
constexpr qint64 kExtract = 100;
constexpr qint64 kOptimize = 110;
constexpr qint64 kChapters = 200;     // + minutes
constexpr qint64 kConcurrent = 300;   // + count

QAction *addItem(QMenu *menu, const QString &caption, const QVariant &tag, bool checked, bool enabled = true)
{
  QAction *item = menu->addAction(caption);
  item->setData(tag);
  item->setCheckable(checked);
  item->setChecked(checked);
  item->setEnabled(enabled);
  return item;
}

} // namespace

std::unique_ptr<QMenu> cntAddToTV::AdvancedMenu(int row) const
{
  auto menu = std::make_unique<QMenu>();
  // The menu ends with a separator, which a menu would hide otherwise.
  menu->setSeparatorsCollapsible(false);
  const AddToTvQueueRow &video = m_queue->Row(row);
  const bool editable = video.iStatus == M::kLoaded || video.iStatus == M::kQueuedForConversion;
  const QStringList info = dicVidConversionInfo.value(video.iVideo);
  if (const auto tracks = dicVidHasEmbededSubs.constFind(video.iVideo); tracks != dicVidHasEmbededSubs.cend()) {
    addItem(menu.get(),
            Loc::kAddToIExtractEmbeddedSubtitles() + QStringLiteral(" (") + QString::number(tracks.value())
              + QLatin1Char(')'),
            kExtract, false, editable);
    menu->addSeparator();
  }
  if (!editable) {
    // No submenu at all: a plain item that cannot be chosen.
    addItem(menu.get(), Loc::kAddToIAddChapters(), kSubmenu, false, false);
  } else {
    QMenu *chapters = menu->addMenu(Loc::kAddToIAddChapters());
    chapters->menuAction()->setData(kSubmenu);
    const int minutes = int(HelperAnswer::LeadingNumber(info.value(2)));
    for (const int every : {1, 2, 5, 10, 15, 30})
      addItem(chapters, AddToTvFacts::ChaptersText(QString::number(every)), kChapters + every, minutes == every);
    chapters->addSeparator();
    addItem(chapters, Loc::kAddToINoChapters(), kChapters, minutes == 0);
  }
  addItem(menu.get(), Loc::kAddToIOptimizeVideo(), kOptimize, info.value(3) == QLatin1String("1"), editable);
  menu->addSeparator();
  QMenu *concurrent = menu->addMenu(Loc::kAddToIConcurrentConversions());
  concurrent->menuAction()->setData(kSubmenu);
  const qint64 limit = m_cntDetails->iMetaMaxConcurrentConvs;
  for (qint64 count = 1; count <= 5; ++count) {
    QString caption = QString::number(count);
    if (count == 1)
      caption += QStringLiteral(" (") + Loc::kAddToISlowHDDandCPU() + QLatin1Char(')');
    if (count == 5)
      caption += QStringLiteral(" (") + Loc::kAddToIFastHDDandCPU() + QLatin1Char(')');
    addItem(concurrent, caption, kConcurrent + count, limit == count);
  }
  addItem(menu.get(), Loc::kAddToIMoveOriginalsToTrash(), kMoveToTrash, m_cntDetails->bMovetoTrash);
  menu->addSeparator();
  return menu;
}

void cntAddToTV::ApplyAdvanced(int row, const QVariant &tag)
{
  // row: the video the menu was opened for. Its own settings change only
  // while the row selected now may still be edited.
  const int selected = m_lbxFileDrop->ListIndex();
  const bool editable = m_queue->IsRow(row) && m_queue->IsRow(selected)
                        && (m_queue->Row(selected).iStatus == M::kLoaded
                            || m_queue->Row(selected).iStatus == M::kQueuedForConversion);
  if (tag.typeId() == QMetaType::QString && tag.toString() == kMoveToTrash) {
    m_cntDetails->bMovetoTrash = !m_cntDetails->bMovetoTrash;
    return;
  }
  const qint64 number = tag.toLongLong();
  if (number > kConcurrent && number <= kConcurrent + 5) {
    m_cntDetails->iMetaMaxConcurrentConvs = number - kConcurrent;
    ProcFileDrop();
    return;
  }
  const bool chapters = number == kChapters || (number > kChapters && number <= kChapters + 30
                                                && QList<qint64>{1, 2, 5, 10, 15, 30}.contains(number - kChapters));
  if (!editable || (number != kExtract && number != kOptimize && !chapters))
    return;
  const quint64 video = m_queue->Row(row).iVideo;
  const auto info = dicVidConversionInfo.find(video);
  const bool hasInfo = info != dicVidConversionInfo.end() && info->size() > 3;
  if (number == kExtract) {
    ExtractEmbedded(row);
  } else if (number == kOptimize && hasInfo) {
    // The video's new value becomes the default for videos probed later.
    const bool optimize = info->at(3) != QLatin1String("1");
    (*info)[3] = optimize ? QStringLiteral("1") : QStringLiteral("0");
    m_cntDetails->bOptimize = optimize;
  } else if (chapters) {
    // The default changes also for a video without settings of its own.
    m_cntDetails->iMetaChapterMinutes = number - kChapters;
    if (hasInfo)
      (*info)[2] = QString::number(m_cntDetails->iMetaChapterMinutes);
  }
  UpdMetaData();
}

bool cntAddToTV::cvsAdvanced_MouseDown(const QPoint &pos)
{
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row))
    return false;
  const std::unique_ptr<QMenu> menu = AdvancedMenu(row);
  if (m_cntDetails->lbxIMDbSearch()->isVisible())
    m_cntDetails->btnConvertVideo()->setFocus(Qt::OtherFocusReason);
  const quint64 video = m_queue->Row(row).iVideo;
  // At the press: the pointer's place for a click, the button's middle for
  // a screen reader's press.
  const QAction *chosen = PopupMenuRun::Exec(*menu, m_cntDetails->cvsAdvanced()->mapToGlobal(pos));
  // The menu is modal: the row may have gone meanwhile.
  if (chosen && chosen->data().toLongLong() != kSubmenu)
    ApplyAdvanced(m_queue->FindVideo(video), chosen->data());
  return true;
}

void cntAddToTV::cvsAdvanced_Paint(QPainter &g)
{
  Canvas *button = m_cntDetails->cvsAdvanced();
  // 20 x 20, 8 left of Start/Stop and 6 above the group's bottom, wherever
  // the pane's width put the button.
  const QWidget *group = m_cntDetails->gbVideo();
  const int size = 20;
  button->setGeometry(m_cntDetails->btnConvertVideo()->x() - size - 8, group->height() - size - 6, size, size);
  const QImage icon = Pictures::p05_64();
  if (icon.isNull())
    return;
  g.setOpacity(m_cntDetails->bAdvIconHighlight ? 0.9 : 0.7);
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  g.drawImage(QRect(0, 0, button->width(), button->height()),
              CanvasButton::Silhouette(icon, button->devicePixelRatioF(), cArtTextColor1));
  // "!" while the selected video has embedded tracks not extracted yet.
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row) || !dicVidHasEmbededSubs.contains(m_queue->Row(row).iVideo))
    return;
  QFont bold = g.font();
  bold.setBold(true);
  // 10.5 in the layouts' unit, pixels, rounded as the labels' sizes are.
  bold.setPixelSize(11);
  g.setFont(bold);
  g.setPen(cArtTextColor1);
  const QFontMetrics metrics(bold);
  const QString mark = QStringLiteral("!");
  g.drawText((button->width() - metrics.horizontalAdvance(mark)) / 2, (metrics.ascent() + button->height()) / 2 - 1,
             mark);
}

void cntAddToTV::ConnectAdvanced()
{
  Canvas *button = m_cntDetails->cvsAdvanced();
  // Named by its tooltip, as the edit button is.
  button->setAccessibleName(Loc::kGenAdvanced() + QStringLiteral("..."));
  button->fnPaint = [this](QPainter &g) { cvsAdvanced_Paint(g); };
  button->fnMouseDown = [this](const QPoint &pos) { return cvsAdvanced_MouseDown(pos); };
  button->fnMouseEnter = [this, button] {
    m_cntDetails->bAdvIconHighlight = true;
    button->update();
  };
  button->fnMouseExit = [this, button] {
    KxMouseTip::Hide();
    m_cntDetails->bAdvIconHighlight = false;
    button->update();
  };
  button->fnMouseMove = [this](const QPoint &) {
    const int row = m_lbxFileDrop->ListIndex();
    if (m_queue->IsRow(row) && m_queue->Row(row).iStatus == M::kLoaded)
      KxMouseTip::Show(Loc::kGenAdvanced() + QStringLiteral("..."), 0);
  };
  // The button stays out of the Tab chain; the keyboard reaches its menu
  // (extraction, chapters, optimisation, concurrent conversions, Trash)
  // from anywhere on the page, and it opens at the button. The page's
  // focus includes a greyed-out Start that keeps it, which leaves the
  // window without a focused control: so the keys are the shown page's,
  // and the handler asks where the focus is.
  auto *keys = new QShortcut(QKeySequence(kAdvancedKeys), this);
  keys->setContext(Qt::WindowShortcut);
  DrawnControlAccessible::SetKeys(button, keys->key());
  connect(keys, &QShortcut::activated, this, [this, button] {
    const QWidget *focused = FocusMoves::FocusedControl(window());
    if (button->isVisible() && focused && isAncestorOf(focused))
      cvsAdvanced_MouseDown(button->rect().center());
  });
}
