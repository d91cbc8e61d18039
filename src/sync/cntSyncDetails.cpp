// The Sync page's details of the selected file: shown for a loaded file
// (with or without its video, or being analysed), hidden otherwise. The
// subtitle's and video's names, the analysis result, whose suggestion
// presets the shift (the direction first, then its limit, then the amount,
// so the amount never passes the limit of its direction), Undo while a
// backup exists, and the colours and background taken from the title's
// blurred poster while fancy colours are on.
#include "sync/cntSync.h"

#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"
#include "sync/cntSyncLinearTimeSetter.h"

#include "helpers/TimeStamp.h"
#include "shared/WholeNumber.h"
#include "state/Globals.h"
#include "state/records/structMetaData.h"
#include "util/MethodsExtendsFiles.h"
#include "util/MethodsTools.h"
#include "util/structCoverArt.h"
#include "controls/AccessibleName.h"
#include "controls/Canvas.h"
#include "controls/FocusMoves.h"
#include "controls/KxAutoSizeButton.h"
#include "controls/KxLabel.h"
#include "controls/ListBox.h"
#include "i18n/Loc.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include <cmath>

namespace {

// The colour of a caption's text only: a radio button draws its dot in
// the palette's Text colour, which stays its own.
void SetTextColour(QWidget *widget, const QColor &colour)
{
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

// A name, a file name or a result: what a screen reader reads is what the
// label shows.
void ShowText(KxLabel *label, const QString &text)
{
  label->setKxText(text);
  AccessibleName::Follow(label, text);
}

void ShowCaption(QPushButton *button, const QString &caption)
{
  button->setText(caption);
  AccessibleName::Follow(button, caption);
}

// The leading decimal number of a text; 0 when it holds none.
double LeadingNumber(const QString &text)
{
  static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
  const QRegularExpressionMatch match = number.match(text);
  return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

} // namespace

void cntSync::ClrSyncDetails()
{
  for (KxLabel *label : {m_lblSubtitle, m_lblVideo}) {
    ShowText(label, Loc::kGenNotApplicableAbbreviation());
    label->setKxBold(false);
    label->kxMouseCursor = QCursor(Qt::ArrowCursor);
    label->kxMouseCursorOnText = false;
  }
  m_lblSubtitleTxt->setKxToolTip(QString());
  m_lblVideo->setKxToolTip(QString());
  ShowCaption(m_btnSelectVideo, Loc::kGenSelect() + QStringLiteral("..."));
}

void cntSync::SetColors()
{
  for (QLabel *caption : m_strongCaptions)
    SetTextColour(caption, cArtTextColor1);
  for (QLabel *caption : m_softCaptions)
    SetTextColour(caption, cArtTextColor4);
  for (QRadioButton *direction : {m_rbShiftUp, m_rbShiftDown})
    SetTextColour(direction, cArtTextColor4);
  for (KxLabel *label : {m_lblSubtitle, m_lblVideo, m_lblAnalyzeResult})
    label->setKxTextColor(cArtTextColor1);
  for (KxLabel *label : {m_lblSubtitleTxt, m_lblVideoTxt})
    label->setKxTextColor(cArtTextColor4);
  SetTextColour(m_lblShiftMs, m_cntTimeSetter->TimeInMs() != 0 ? cArtTextColor1 : cArtTextColor4);
  for (QLabel *caption : m_cntTimeSetter->Captions())
    SetTextColour(caption, cArtTextColor4);
  m_cvsFlipFpsArrow->update();
}

void cntSync::UpdSyncDetails()
{
  ClrSyncDetails();
  const int row = m_lbxFileDrop->ListIndex();
  const qint64 status = m_queue->IsRow(row) ? m_queue->Row(row).iStatus : -1;
  if (oSyncSubs.isEmpty()
      || (status != SyncQueueModel::kLoaded && status != SyncQueueModel::kLoadedWithVideo
          && status != SyncQueueModel::kAnalysing)) {
    m_cvsRightContainer->setVisible(false);
    return;
  }
  cArtTextColor1 = Globals::cGlbColorBlack;
  cArtTextColor4 = Globals::cGlbColorGreyDark1;
  cBorderColor = Globals::cGlbColorGreyLight;
  oCurrentPosterImageBlur = QImage();
  if (const std::shared_ptr<structSyncSubs> record = RecordOf(row)) {
    ShowFileNames(*record);
    ShowAnalysis(*record);
    FocusMoves::SetEnabledInPlace(m_btnUndoSave, !record->fiSubFileBackup.isEmpty());
    TakePosterColours(*record);
  }
  // The shift label always reads the time-entry control's amount, also for
  // a file without a video or a suggestion, which leave the amount as it is.
  UpdShift();
  SetColors();
  m_cvsRightContainer->setVisible(true);
  m_cvsRightPanel->update();
}

void cntSync::ShowFileNames(const structSyncSubs &record)
{
  const bool video = !record.fiVidFile.isEmpty();
  m_lblSubtitleTxt->kxFolderItemTag = record.fiSubFile;
  ShowText(m_lblSubtitle, QFileInfo(record.fiSubFile).fileName());
  m_lblSubtitle->kxFolderItemTag = record.fiSubFile;
  m_lblSubtitle->kxMouseCursor = QCursor(Qt::PointingHandCursor);
  m_lblSubtitle->kxMouseCursorOnText = true;
  m_lblSubtitle->setKxBold(true);
  m_lblVideoTxt->kxFolderItemTag = record.fiVidFile;
  ShowText(m_lblVideo, video ? QFileInfo(record.fiVidFile).fileName() : Loc::kGenNotApplicableAbbreviation());
  m_lblVideo->kxFolderItemTag = record.fiVidFile;
  m_lblVideo->kxMouseCursor = QCursor(video ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (video)
    m_lblVideo->kxMouseCursorOnText = true;
  ShowCaption(m_btnSelectVideo, (video ? Loc::kGenChange() : Loc::kGenSelect()) + QStringLiteral("..."));
  FocusMoves::SetEnabledInPlace(m_btnPlayVideo, video && MethodsExtends::fiFileHasDefaultApp(record.fiVidFile, true));
  FocusMoves::SetEnabledInPlace(m_btnCalcShift, video);
}

void cntSync::ShowAnalysis(const structSyncSubs &record)
{
  const auto show = [this](const QString &text, bool bold, bool italic = false) {
    ShowText(m_lblAnalyzeResult, text);
    m_lblAnalyzeResult->setKxItalic(italic);
    m_lblAnalyzeResult->setKxBold(bold);
  };
  if (record.fiVidFile.isEmpty()) {
    show(Loc::kGenNotApplicableAbbreviation(), false);
    return;
  }
  if (record.iStatus == SyncQueueModel::kAnalysing) {
    FocusMoves::SetEnabledInPlace(m_btnCalcShift, false);
    show(Loc::kSyncAnalyzingVideo() + QStringLiteral("... (")
           + MethodsTools::FormatByteCount(quint64(qMax<qint64>(0, QFileInfo(record.fiVidFile).size())))
           + QStringLiteral(")"),
         false, true);
    return;
  }
  FocusMoves::SetEnabledInPlace(m_btnCalcShift, true);
  if (record.sAutoCalculated.isEmpty()) {
    show(Loc::kGenNotApplicableAbbreviation(), false);
    return;
  }
  const double number = LeadingNumber(record.sAutoCalculated);
  // A suggestion no 64-bit amount can hold is no suggestion.
  const std::optional<qint64> whole = WholeNumber(number);
  if (number == 0) {
    show(Loc::kSyncCouldntFindABetterPosition() + QStringLiteral("."), false);
    m_cntTimeSetter->SetTimeInMs(0);
    m_cntTimeSetter->Ms2Fields();
  } else if (number == -1 || !whole) {
    show(Loc::kSyncUnableToDetermine(), false);
  } else {
    PresetSuggestion(record, *whole);
  }
}

void cntSync::PresetSuggestion(const structSyncSubs &record, qint64 shift)
{
  const bool up = shift >= 1;
  const QString sign = up ? QStringLiteral("+") : QStringLiteral("-");
  // The amount is within +-9.2e18 (WholeNumber), so its negation fits.
  const qint64 amount = up ? shift : -shift;
  // The direction first, then the limit of the file the suggestion is for:
  // its limit is in force before the amount is shown, also when the preview
  // of that file is not built yet.
  (up ? m_rbShiftUp : m_rbShiftDown)->setChecked(true);
  SetShiftLimit(record);
  ShowText(m_lblAnalyzeResult, sign + QString::number(amount) + QStringLiteral(" ms (") + sign
                                 + TimeStamp::MsToText(amount) + QStringLiteral(")"));
  m_lblAnalyzeResult->setKxItalic(false);
  m_lblAnalyzeResult->setKxBold(true);
  m_cntTimeSetter->SetTimeInMs(amount);
  m_cntTimeSetter->Ms2Fields();
  UpdShift();
}

void cntSync::TakePosterColours(const structSyncSubs &record)
{
  if (record.sIdImdb.isEmpty() || !Globals::dicGlbMetaData.contains(record.sIdImdb))
    return;
  const std::shared_ptr<structMetaData> meta = Globals::dicGlbMetaData.value(record.sIdImdb);
  if (!meta)
    return;
  const QString address = !meta->sSeriesPosterUrlSquared.isEmpty() ? meta->sSeriesPosterUrlSquared
                          : !meta->sSeriesPosterUrl.isEmpty()      ? meta->sSeriesPosterUrl
                                                                   : meta->sPosterUrl;
  const std::shared_ptr<structCoverArt> art = Globals::dicGlbCoverArt.value(address);
  if (!art)
    return;
  oCurrentPosterImageBlur = art->oPosterImageBlur;
  if (Globals::bGlbShowFancyColors) {
    cArtTextColor1 = art->cColor1;
    cArtTextColor4 = art->cColor2;
    cBorderColor = art->cColor4;
  }
}

void cntSync::cvsRightPanel_Paint(QPainter &g)
{
  const QRect area = m_cvsRightPanel->rect();
  g.fillRect(area, Globals::cGlbColorDefaultBackGround);
  g.setPen(QPen(Globals::cGlbColorGreyLight, 1));
  g.drawRect(area.adjusted(0, 0, -1, -1));
}

void cntSync::cvsRightContainer_Paint(QPainter &g)
{
  const QRect area = m_cvsRightContainer->rect();
  if (Globals::bGlbShowFancyColors && !oCurrentPosterImageBlur.isNull())
    g.drawImage(area, oCurrentPosterImageBlur);
  else
    g.fillRect(area, Globals::cGlbColorDefaultBackGround);
  g.setPen(QPen(cBorderColor, 1));
  g.drawRect(area.adjusted(0, 0, -1, -1));
  // The separators of the five sections.
  for (int y : {84, 144, 225, 317})
    g.drawLine(10, y, area.width() - 10, y);
}
