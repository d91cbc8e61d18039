// The Add-to-TV page's conversions: Start and Stop, Start All and Stop All,
// the scheduler's start of the videos queued for conversion, the rows and
// records following the conversions' reports, and the pane's conversion
// controls. The conversions themselves (slots, jobs, converter runs) are
// AddToTvConversions'; ARCHITECTURE.md tells how the page drives them.
#include "addtotv/cntAddToTV.h"

#include "addtotv/AddToTvConversions.h"
#include "addtotv/AddToTvQueueModel.h"
#include "addtotv/ConversionSnapshot.h"
#include "addtotv/cntAddToTVDetails.h"
#include "addtotv/AddToTvFacts.h"
#include "controls/Canvas.h"
#include "controls/CanvasButton.h"
#include "controls/KxLabel.h"
#include "controls/KxMouseTip.h"
#include "controls/ListBox.h"
#include "helpers/HelperAnswer.h"
#include "i18n/Loc.h"
#include "state/Pictures.h"

#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

using M = AddToTvQueueModel;

// Queued for conversion, preparing, converting or being added to the TV app.
bool IsConverting(qint64 status)
{
  return status == M::kQueuedForConversion || status == M::kPreparing || status == M::kConverting
         || status == M::kAddingToTv;
}

} // namespace

void cntAddToTV::ConnectConversions()
{
  m_conversions = new AddToTvConversions(this);
  ConnectAdvanced();
  connect(m_cntDetails->btnConvertVideo(), &QPushButton::clicked, this, &cntAddToTV::btnConvertVideo_Action);
  connect(m_cntDetails->btnConvertAllVideos(), &QPushButton::clicked, this, &cntAddToTV::btnConvertAllVideos_Action);
  connect(m_conversions, &AddToTvConversions::StatusChanged, this,
          [this](const QString &video, quint64, qint64 status, const QString &message) {
            UpdStatusConversion(video, status, message);
          });
  connect(m_conversions, &AddToTvConversions::ProgressChanged, this,
          [this](const QString &video, quint64, const ConverterProgress &progress) {
            const int row = m_queue->Find(video);
            if (!m_queue->IsRow(row) || !oMetaConversions.contains(m_queue->Row(row).iVideo))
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
  connect(m_conversions, &AddToTvConversions::Ended, this, [this] { ProcFileDrop(); });
  connect(m_conversions, &AddToTvConversions::RunningChanged, this, [this] { UpdateStatusBar(); });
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
  const AddToTvQueueRow &video = m_queue->Row(row);
  structMetaDataConversion record;
  record.fiInputFile = video.sPath;
  record.sImdbID = video.sImdb;
  record.bStripHtml = bStripHtml;
  record.bStripSpaces = bStripSpaces;
  oMetaConversions.insert(video.iVideo, record);
  m_queue->SetStatus(row, M::kQueuedForConversion);
}

void cntAddToTV::StopConversion(int row)
{
  const qint64 status = m_queue->Row(row).iStatus;
  if (status == M::kQueuedForConversion) {
    // No run yet: the row simply goes back.
    oMetaConversions.remove(m_queue->Row(row).iVideo);
    m_queue->SetStatus(row, M::kLoaded);
  } else if (IsConverting(status)) {
    // The run reports 40 once its converter has ended.
    m_conversions->Stop(m_queue->Row(row).sPath);
  }
}

void cntAddToTV::ClearConversion(int row)
{
  // OK after a finished or failed conversion: the video may be converted
  // again.
  m_queue->SetStatus(row, M::kLoaded);
  oMetaConversions.remove(m_queue->Row(row).iVideo);
}

void cntAddToTV::btnConvertVideo_Action()
{
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row))
    return;
  const qint64 status = m_queue->Row(row).iStatus;
  if (status == M::kLoaded)
    QueueForConversion(row);
  else if (status == M::kConversionDone || status == M::kConversionError)
    ClearConversion(row);
  else
    StopConversion(row);
  ProcFileDrop();
  UpdMetaData();
}

void cntAddToTV::btnConvertAllVideos_Action()
{
  bool converting = false;
  for (int row = 0; row < m_queue->Count(); ++row)
    converting = converting || IsConverting(m_queue->Row(row).iStatus);
  for (int row = 0; row < m_queue->Count(); ++row) {
    if (converting)
      StopConversion(row);
    else if (m_queue->Row(row).iStatus == M::kLoaded)
      QueueForConversion(row);
  }
  ProcFileDrop();
  UpdMetaData();
}

// ---- The scheduler's conversions -----------------------------------------------------------

void cntAddToTV::StartQueuedConversions()
{
  m_conversions->SetMaxConcurrent(int(m_cntDetails->iMetaMaxConcurrentConvs));
  m_conversions->SetMoveToTrash(m_cntDetails->bMovetoTrash);
  for (int row = 0; row < m_queue->Count(); ++row) {
    if (m_conversions->SlotsHeld() >= m_cntDetails->iMetaMaxConcurrentConvs)
      return;
    const AddToTvQueueRow &video = m_queue->Row(row);
    if (video.iStatus != M::kQueuedForConversion || !m_conversions->CanStart(video.sPath))
      continue;
    // The job works from a copy taken now, on the main thread.
    ConversionSnapshot snapshot = ConversionSnapshot::FromCaches(oMetaConversions.value(video.iVideo));
    if (dicVidConversionInfo.contains(video.iVideo))
      snapshot.oConversionInfo = dicVidConversionInfo.value(video.iVideo);
    snapshot.sPrefEncoding = sPrefSyncEncodingOpen;
    snapshot.oSubtitles = ConversionSubtitlesOf(video.sPath);
    m_conversions->Start(snapshot);
  }
}

QList<ConversionSubtitle> cntAddToTV::ConversionSubtitlesOf(const QString &video) const
{
  QList<ConversionSubtitle> subtitles;
  for (const structMetaDataSubs &record : SubtitlesOf(video)) {
    // The content is the dump text as read; its bytes pass through as such.
    subtitles.append({record.oSubFile, record.oVidFile, record.sContent.toLatin1(), record.oValidEncodings,
                      record.sEncodingSelected, record.sLang639_1, record.sLangName});
  }
  return subtitles;
}

// ---- The pane's conversion controls ------------------------------------------------------------

void cntAddToTV::ShowConversionControls(int row)
{
  const qint64 status = m_queue->Row(row).iStatus;
  bool anyLoaded = false;
  bool anyConverting = false;
  for (int at = 0; at < m_queue->Count(); ++at) {
    anyLoaded = anyLoaded || m_queue->Row(at).iStatus == M::kLoaded;
    anyConverting = anyConverting || IsConverting(m_queue->Row(at).iStatus);
  }
  QPushButton *one = m_cntDetails->btnConvertVideo();
  QPushButton *all = m_cntDetails->btnConvertAllVideos();
  const bool ended = status == M::kConversionDone || status == M::kConversionError;
  one->setText(IsConverting(status) ? Loc::kAddToIStop() : status == M::kLoaded ? Loc::kAddToIStart() : Loc::kGenOK());
  const bool held = status == M::kLoaded && !IsReady(m_queue->Row(row));
  // Being added to the TV library cannot be stopped any more.
  one->setEnabled((status == M::kLoaded && !held) || (IsConverting(status) && status != M::kAddingToTv) || ended);
  all->setText(anyConverting ? Loc::kAddToIStopAll() : Loc::kAddToIStartAll());
  all->setEnabled(anyConverting || (anyLoaded && !held));

  const structMetaDataConversion record = oMetaConversions.value(m_queue->Row(row).iVideo);
  KxLabel *label = m_cntDetails->lblProgress();
  QString text;
  switch (status) {
  case M::kQueuedForConversion: text = Loc::kStsQueuedForConverting() + QStringLiteral("..."); break;
  case M::kPreparing: text = Loc::kAddToIPreparing() + QStringLiteral("..."); break;
  case M::kConverting:
    text = record.sProgressTxt.isEmpty() ? Loc::kAddToIStarting() + QStringLiteral("...") : record.sProgressTxt;
    break;
  case M::kAddingToTv: text = Loc::kAddToIAddingToTV() + QStringLiteral("..."); break;
  case M::kConversionDone: text = Loc::kStsConversionDone() + QStringLiteral("!"); break;
  case M::kConversionError:
    text = record.sProgressTxt.isEmpty() ? m_queue->Row(row).sStatusText : record.sProgressTxt;
    break;
  default: break;
  }
  label->setKxText(text);
  label->setVisible(!text.isEmpty());
  ShowConversionBar(status, record);
  m_cntDetails->sTimeRemaining = status == M::kConverting
                                   ? ConverterChunk::TimeRemainingText(record.sProgressTxt, record.iTicksRemaining)
                                   : QString();
  label->setKxToolTip(m_cntDetails->sTimeRemaining);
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
  QMenu *chapters = menu->addMenu(Loc::kAddToIAddChapters());
  chapters->menuAction()->setData(kSubmenu);
  chapters->setEnabled(editable);
  if (editable) {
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
  if (tag.toString() == kMoveToTrash) {
    m_cntDetails->bMovetoTrash = !m_cntDetails->bMovetoTrash;
  } else if (tag.toLongLong() == kExtract) {
    ExtractEmbedded(row);
  } else if (const qint64 number = tag.toLongLong(); number > kConcurrent && number <= kConcurrent + 5) {
    m_cntDetails->iMetaMaxConcurrentConvs = number - kConcurrent;
  } else if (m_queue->IsRow(row) && dicVidConversionInfo.contains(m_queue->Row(row).iVideo)) {
    QStringList &info = dicVidConversionInfo[m_queue->Row(row).iVideo];
    if (number == kOptimize && info.size() > 3) {
      // The item flips the video's own setting and the pane's default alike.
      m_cntDetails->bOptimize = !m_cntDetails->bOptimize;
      info[3] = info.at(3) == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    } else if (number >= kChapters && number <= kChapters + 30 && info.size() > 2) {
      info[2] = QString::number(number - kChapters);
    }
  }
  ProcFileDrop();
  UpdMetaData();
}

bool cntAddToTV::cvsAdvanced_MouseDown()
{
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row))
    return false;
  const std::unique_ptr<QMenu> menu = AdvancedMenu(row);
  if (m_cntDetails->lbxIMDbSearch()->isVisible())
    m_cntDetails->btnConvertVideo()->setFocus(Qt::OtherFocusReason);
  const quint64 video = m_queue->Row(row).iVideo;
  KxMouseTip::Hide();
  const QAction *chosen = menu->exec(QCursor::pos());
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
  g.setOpacity(m_cntDetails->bAdvIconHighlight ? 1.0 : 0.7);
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  g.drawImage(QRect(2, 2, button->width() - 4, button->height() - 4),
              CanvasButton::Silhouette(icon, button->devicePixelRatioF(), cArtTextColor1));
  // "!" while the selected video has embedded tracks not extracted yet.
  const int row = m_lbxFileDrop->ListIndex();
  if (!m_queue->IsRow(row) || !dicVidHasEmbededSubs.contains(m_queue->Row(row).iVideo))
    return;
  QFont bold = g.font();
  bold.setBold(true);
  bold.setPointSizeF(10.5);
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
  button->setAccessibleName(Loc::kGenAdvanced());
  button->fnPaint = [this](QPainter &g) { cvsAdvanced_Paint(g); };
  button->fnMouseDown = [this](const QPoint &) { return cvsAdvanced_MouseDown(); };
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
}

void cntAddToTV::ShowConversionBar(qint64 status, const structMetaDataConversion &record)
{
  // Counting while the converter reports; moving without a measure while the
  // copy is added to the library; full once the conversion has ended.
  QProgressBar *bar = m_cntDetails->pbProgress();
  const bool counting = status == M::kConverting && record.iProgressTotal > 0;
  const bool ended = status == M::kConversionDone || status == M::kConversionError;
  bar->setVisible(counting || status == M::kAddingToTv || ended);
  if (status == M::kAddingToTv) {
    bar->setRange(0, 0);
  } else {
    bar->setRange(0, 100);
    bar->setValue(ended ? 100
                        : int(qBound(qint64(0), record.iProgressDone * 100 / qMax<qint64>(1, record.iProgressTotal),
                                     qint64(100))));
  }
}
