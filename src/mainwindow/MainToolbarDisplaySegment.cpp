/*
 * Lays four exclusive, checkable tool buttons side by side in a fixed 180 by 24 control. Their
 * group ids 0 to 3 double as the segment numbers used for selection, tool tips and lookups.
 * ApplyImages draws the symbols from the palette at build time and again on every palette or style
 * change. A user click goes through Event_Action, which closes the subtitle preview before
 * emitting Action.
 */
#include "mainwindow/MainToolbarDisplaySegment.h"

#include "state/Pictures.h"
#include "i18n/Loc.h"
#include "controls/PageButtonAccessible.h"
#include "mainwindow/MainToolbarButton.h"
#include "mainwindow/ToolbarIcons.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

MainToolbarDisplaySegment::MainToolbarDisplaySegment(QWidget *parent)
  : QWidget(parent), oGroup(new QButtonGroup(this))
{
  setObjectName(QStringLiteral("display"));
  setFixedSize(kControlSize);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The stretches on both sides centre the 160 pixels of segments in the 180 pixel control,
  // leaving 10 pixels on each side.
  row->addStretch(1);
  oGroup->setExclusive(true);
  for (int i = 0; i < kSegmentCount; ++i) {
    auto *segment = new QToolButton(this);
    segment->setObjectName(QStringLiteral("segment%1").arg(i));
    segment->setCheckable(true);
    segment->setAutoRaise(false);
    segment->setFocusPolicy(Qt::NoFocus);
    segment->setToolButtonStyle(Qt::ToolButtonIconOnly);
    segment->setFixedSize(kSegmentWidth, kControlSize.height());
    // The id given here is the segment number that selectedSegment, setSelectedSegment and
    // segmentButton use.
    oGroup->addButton(segment, i);
    PageButtonAccessible::Mark(segment);
    row->addWidget(segment);
  }
  row->addStretch(1);
  ApplyImages();
  // setChecked does not send idClicked, so selecting segment 0 while building raises no Action.
  setSelectedSegment(0);
  // idClicked fires on each click, also on the segment already checked, which the exclusive group
  // leaves checked.
  connect(oGroup, &QButtonGroup::idClicked, this, [this] { Event_Action(); });
}

int MainToolbarDisplaySegment::selectedSegment() const
{
  return oGroup->checkedId();
}

void MainToolbarDisplaySegment::setSelectedSegment(int segment)
{
  if (QAbstractButton *button = oGroup->button(segment))
    button->setChecked(true);
}

QToolButton *MainToolbarDisplaySegment::segmentButton(int segment) const
{
  return qobject_cast<QToolButton *>(oGroup->button(segment));
}

void MainToolbarDisplaySegment::setToolTipForSegment(int segment, const QString &tip)
{
  if (QToolButton *button = segmentButton(segment))
    button->setToolTip(tip);
}

QString MainToolbarDisplaySegment::toolTipForSegment(int segment) const
{
  QToolButton *button = segmentButton(segment);
  return button ? button->toolTip() : QString();
}

QSize MainToolbarDisplaySegment::ImageSize(int segment)
{
  return segment == 3 ? QSize(30, 28) : QSize(16, 16);
}

QString MainToolbarDisplaySegment::SegmentTitle(int segment)
{
  switch (segment) {
  case 0: return Loc::kTitleDownloadSubtitles();
  case 1: return Loc::kTitleUploadSubtitles();
  case 2: return Loc::kTitleSynchronizeSubtitles();
  case 3: return Loc::kTitleAddToTV();
  default: return QString();
  }
}

QStringList MainToolbarDisplaySegment::GoMenuItemNames()
{
  return {QStringLiteral("GoDownloadSubtitles"), QStringLiteral("GoUploadSubtitles"),
          QStringLiteral("GoSynchronizeSubtitles"), QStringLiteral("GoAddtoTV")};
}

QByteArray MainToolbarDisplaySegment::ImageData(int segment)
{
  switch (segment) {
  case 0: return Pictures::pDownload();
  case 1: return Pictures::pUpload();
  case 2: return Pictures::pSync();
  case 3: return Pictures::pTV();
  default: return QByteArray();
  }
}

void MainToolbarDisplaySegment::ApplyImages()
{
  // A symbol larger than its segment is scaled down to fit, keeping its shape.
  const QSize room(kSegmentWidth - 8, kControlSize.height() - 4);
  for (int i = 0; i < kSegmentCount; ++i) {
    // The room is 32 by 20. Only the 30 by 28 Add to TV symbol exceeds it, in height, so that
    // symbol is the one scaled down.
    const QSize size = ToolbarIcons::FitInto(ImageSize(i), room);
    QToolButton *segment = segmentButton(i);
    segment->setIconSize(size);
    segment->setIcon(ToolbarIcons::TemplateIcon(ImageData(i), size, palette()));
  }
}

void MainToolbarDisplaySegment::Event_Action()
{
  MainToolbarButton::ClosePreviewIfOpen();
  emit Action();
}

void MainToolbarDisplaySegment::changeEvent(QEvent *event)
{
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
    ApplyImages();
  QWidget::changeEvent(event);
}
