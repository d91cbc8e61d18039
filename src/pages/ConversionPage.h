// What only the page that converts videos (Add to TV) offers the window: its
// running conversions, its subtitle dialog and its conversion settings. The
// window asks a page for it with dynamic_cast; other pages do not have it.
#pragma once

#include <QtGlobal>

class QObject;

class ConversionPage
{
public:
  virtual ~ConversionPage() = default;

  // The number of conversions whose converter process runs at this moment,
  // counted afresh (not a figure remembered from the last progress report).
  virtual qint64 RunningConversions() const = 0;
  // Selects the first video that is being prepared, converted or added to
  // the TV library, if any.
  virtual void SelectFirstConverting() = 0;
  // The open dialog of subtitles for the selected video.
  virtual void AddMediaDialogSub() = 0;
  // Holder of the conversion settings, as Qt properties:
  // iMetaChapterMinutes, iMetaMaxConcurrentConvs (qint64), bOptimize, bMovetoTrash (bool).
  virtual QObject *ConversionSettings() const = 0;
};
