// The segmented control of the main toolbar: four checkable buttons in an
// exclusive group, one per feature page (0 Download, 1 Upload, 2 Sync,
// 3 Add to TV). Only their symbols show. A click on a segment, also on the one
// already selected, raises Action; setting the selection from code does not.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QWidget>

class QButtonGroup;
class QToolButton;

class MainToolbarDisplaySegment : public QWidget
{
  Q_OBJECT
public:
  static constexpr int kSegmentCount = 4;
  static constexpr int kSegmentWidth = 40;
  static constexpr QSize kControlSize{180, 24};

  explicit MainToolbarDisplaySegment(QWidget *parent = nullptr);

  int segmentCount() const { return kSegmentCount; }
  // The selected segment, -1 when none is.
  int selectedSegment() const;
  // Selects a segment (0 to 3) without raising Action; another value
  // changes nothing.
  void setSelectedSegment(int segment);

  void setToolTipForSegment(int segment, const QString &tip);
  QString toolTipForSegment(int segment) const;
  QToolButton *segmentButton(int segment) const;

  // The segment's symbol size: 16 by 16, the Add to TV symbol 30 by 28.
  static QSize ImageSize(int segment);
  // The localized title of a segment's page, its tool tip.
  static QString SegmentTitle(int segment);
  // Names of the Go menu items that the segments make visible.
  static QStringList GoMenuItemNames();

signals:
  // A click on a segment.
  void Action();

protected:
  void changeEvent(QEvent *event) override;

private:
  static QByteArray ImageData(int segment);
  void Event_Action();
  void ApplyImages();

  QButtonGroup *oGroup = nullptr;
};
