// A feature panel for tests of the main window: the controls and preference
// properties of the real panel of its page (its splitter bars between named
// neighbours, its left part, metadata text area, save-type popup and details
// pane), a queue of the files it accepts, and a log of every call the window
// makes. Install one per page before the window is built:
//
//   FakeFeaturePanel::InstallOnAllPages();
//   frmMain *window = frmMain::instance();
//   FakeFeaturePanel::Calls();   // "Download.StopAll", "Upload.StopAll", ...
#pragma once

#include "pages/ConversionPage.h"
#include "pages/FeaturePanel.h"

#include <QStringList>

class KxSplitter;
class QComboBox;
class QListWidget;
class QPlainTextEdit;

// The Add-to-TV panel's conversion settings.
class FakeDetailsPane : public QObject
{
  Q_OBJECT
  Q_PROPERTY(qint64 iMetaChapterMinutes MEMBER iMetaChapterMinutes)
  Q_PROPERTY(bool bOptimize MEMBER bOptimize)
  Q_PROPERTY(bool bMovetoTrash MEMBER bMovetoTrash)
  Q_PROPERTY(qint64 iMetaMaxConcurrentConvs MEMBER iMetaMaxConcurrentConvs)
public:
  using QObject::QObject;
  qint64 iMetaChapterMinutes = -7;
  bool bOptimize = false;
  bool bMovetoTrash = true;
  qint64 iMetaMaxConcurrentConvs = -7;
};

class FakeFeaturePanel : public FeaturePanel
{
  Q_OBJECT
  Q_PROPERTY(QStringList sPrefWatchFolders MEMBER sPrefWatchFolders)
  Q_PROPERTY(qint64 iPrefHI MEMBER iPrefHI)
  Q_PROPERTY(QString sPrefSyncEncodingOpen MEMBER sPrefSyncEncodingOpen)
  Q_PROPERTY(bool bStripHtml MEMBER bStripHtml)
  Q_PROPERTY(bool bStripSpaces MEMBER bStripSpaces)
public:
  FakeFeaturePanel(int page, QWidget *parent);

  // Registers a fake for each of the pages 0 to 4.
  static void InstallOnAllPages();
  // Every call of the window on any fake, as "<panel>.<operation>[ <path>]",
  // in order; and emptying that log.
  static QStringList &Calls();
  static QString PanelName(int page);

  void FillFileDrop(const QString &path) override;
  void RemoveFileDropItem(const QString &path) override;
  void ProcFileDrop() override;
  void UpdLbxHeaders() override;
  void ClearAll() override;
  void StopAll() override;
  void AddMediaDialog() override;
  void UpdMetaData() override;
  void AdjustColumnWidths() override;
  void NewWorkDictionaries() override;
  void CancelPendingUpdates() override;
  int RunningHelpers() const override { return iRunningHelpers; }
  qint64 SubtitlesFound() const override { return iFound; }
  qint64 SubtitlesSaved() const override { return iSaved; }
  qint64 SubtitlesLoaded() const override { return iLoaded; }
  bool IsWorking() const override { return bWorking || FeaturePanel::IsWorking(); }

  QTimer *tmrProcessUploads() const override { return oUploads; }
  KxSplitter *cvsSplitter(int number) const override;
  QWidget *cvsLeftPanel() const override { return oLeft; }
  QAbstractScrollArea *txtMetaData() const override;
  QComboBox *popSaveType() const override { return oSaveType; }

  // The files queued, in order.
  QStringList sRows;
  // What the status bar counts of this panel.
  int iRunningHelpers = 0;
  qint64 iFound = 0;
  qint64 iSaved = 0;
  qint64 iLoaded = 0;
  bool bWorking = false;
  // Converter processes running now, and the figure the panel last noted.
  qint64 iRunningConversions = 0;
  qint64 iActiveConversions = 0;

  // Preference mirrors, away from their defaults until loaded.
  QStringList sPrefWatchFolders{QStringLiteral("/unloaded")};
  qint64 iPrefHI = -7;
  QString sPrefSyncEncodingOpen = QStringLiteral("unloaded");
  bool bStripHtml = true;
  bool bStripSpaces = true;

  QListWidget *lbxSubsFound = nullptr;

protected:
  void resizeEvent(QResizeEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void Log(const QString &operation, const QString &path = QString()) const;

  FakeDetailsPane *oDetails = nullptr;

private:
  bool Accepts(const QString &path) const;
  KxSplitter *MakeBar(QWidget *parent, int number, const QString &before, const QString &after, QRect frame);

  int iPage;
  QWidget *oLeft = nullptr;
  QWidget *oRight = nullptr;
  QList<KxSplitter *> oBars;
  QPlainTextEdit *oMetaData = nullptr;
  QComboBox *oSaveType = nullptr;
  QTimer *oUploads = nullptr;
};

// The fake of the page that converts (Add to TV).
class FakeConversionPanel : public FakeFeaturePanel, public ConversionPage
{
  Q_OBJECT
public:
  using FakeFeaturePanel::FakeFeaturePanel;

  qint64 RunningConversions() const override { return iRunningConversions; }
  void SelectFirstConverting() override;
  void AddMediaDialogSub() override;
  QObject *ConversionSettings() const override { return oDetails; }
};
