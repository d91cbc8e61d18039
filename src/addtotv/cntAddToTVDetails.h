// The details pane of the Add-to-TV page, at the bottom of its right side.
// For now it holds the conversion settings that the window loads and saves
// (as Qt properties) and the Start and Start All buttons, which stay
// disabled until conversions can be started; the conversion control, the
// Advanced menu and the IMDb fields come with the conversions.
#pragma once

#include <QWidget>

class QPushButton;

class cntAddToTVDetails : public QWidget
{
  Q_OBJECT
  Q_PROPERTY(qint64 iMetaMaxConcurrentConvs MEMBER iMetaMaxConcurrentConvs)
  Q_PROPERTY(qint64 iMetaChapterMinutes MEMBER iMetaChapterMinutes)
  Q_PROPERTY(bool bOptimize MEMBER bOptimize)
  Q_PROPERTY(bool bMovetoTrash MEMBER bMovetoTrash)

public:
  explicit cntAddToTVDetails(QWidget *parent = nullptr);

  qint64 iMetaMaxConcurrentConvs = 1;  // 1 to 5
  qint64 iMetaChapterMinutes = 0;      // 0: no chapters
  bool bOptimize = false;
  bool bMovetoTrash = false;

  QPushButton *btnConvertVideo() const { return m_btnConvertVideo; }
  QPushButton *btnConvertAllVideos() const { return m_btnConvertAllVideos; }

private:
  QPushButton *m_btnConvertVideo = nullptr;
  QPushButton *m_btnConvertAllVideos = nullptr;
};
