// The Sync page's frame-rate conversion: two popups of the nine rates, the
// arrow between them that swaps the two, and Convert, which rescales every
// cue time of the selected file by target over source. A conversion that
// would carry a time out of the range of time texts is refused as a whole.
#include "sync/cntSync.h"

#include "sync/SyncCues.h"
#include "sync/SyncFrameRates.h"
#include "sync/SyncPreviewModel.h"
#include "sync/SyncQueueModel.h"

#include "helpers/HelperAnswer.h"
#include "state/Pictures.h"
#include "controls/Canvas.h"
#include "controls/CanvasButton.h"
#include "controls/ListBox.h"

#include <QComboBox>
#include <QImage>
#include <QPainter>

void cntSync::FillFrameRatePopups()
{
  for (QComboBox *popup : {m_popFromFPS, m_popToFPS})
    for (const SyncFrameRates::Rate &rate : SyncFrameRates::Rates())
      popup->addItem(rate.sText, rate.sTag);
  m_popFromFPS->setCurrentIndex(SyncFrameRates::kInitialFrom);
  m_popToFPS->setCurrentIndex(SyncFrameRates::kInitialTo);
}

void cntSync::cvsFlipFpsArrow_Paint(QPainter &g)
{
  const QImage arrow = Pictures::pFlip();
  if (arrow.isNull())
    return;
  // The arrow's shape in the strong text colour.
  const QImage tinted = CanvasButton::Silhouette(arrow, 1.0, cArtTextColor1);
  g.setOpacity(bFlipFprsArrowHighLight ? 0.95 : 0.70);
  // The picture is drawn at twice its size, so that it stays sharp on a
  // screen of two pixels a point; at half its pixels it fills the canvas.
  g.setRenderHint(QPainter::SmoothPixmapTransform);
  g.drawImage(QRect(-4, 0, tinted.width() / 2, tinted.height() / 2), tinted);
}

void cntSync::cvsFlipFpsArrow_MouseDown()
{
  const QString from = m_popFromFPS->currentText();
  const QString to = m_popToFPS->currentText();
  m_popFromFPS->setCurrentIndex(m_popFromFPS->findText(to));
  m_popToFPS->setCurrentIndex(m_popToFPS->findText(from));
}

void cntSync::btnConvertFPS_Action()
{
  if (m_previewRows->Count() == 0 || m_lbxFileDrop->ListIndex() < 0 || oSyncSubs.isEmpty())
    return;
  if (!bIsFullyLoaded || m_popFromFPS->currentIndex() == m_popToFPS->currentIndex()) {
    Refuse();
    return;
  }
  const std::shared_ptr<structSyncSubs> record = RecordToEdit();
  if (!record)
    return;
  if (!record->sContent.trimmed().isEmpty()) {
    const double factor =
      SyncFrameRates::Factor(m_popFromFPS->currentData().toString(), m_popToFPS->currentData().toString());
    const std::optional<QByteArray> converted =
      SyncCues::Rescale(record->sContent, HelperAnswer::Delimiter().toUtf8(), factor);
    if (!converted) {
      Refuse();
      return;
    }
    record->sContent = *converted;
    record->sAutoCalculated.clear();
    SetCueSpan(*record);
  }
  ShowStatus(QStringLiteral("Subtitle Converted From: ") + m_popFromFPS->currentText() + QStringLiteral(" To: ")
             + m_popToFPS->currentText());
  RefreshAfterEdit();
}
