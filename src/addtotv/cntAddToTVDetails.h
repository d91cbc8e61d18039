// The details pane of the Add-to-TV page, at the bottom of its right side:
// the selected video's name, its IMDb id field and the title search, the
// episode popup, the four conversion facts, the progress and the Start
// buttons. It carries the conversion settings that the window loads and
// saves (as Qt properties). The page fills it for the selected video
// (cntAddToTV::UpdMetaData) and handles what its controls report; the pane
// itself keeps only the look of its labels (SetColors).
#pragma once

#include "addtotv/AddToTvFacts.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class KxLabel;
class ListBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class Canvas;
struct TitleArtState;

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
  // The selected video's id as the page last loaded it into the id field:
  // an emptied field falls back to it.
  QString sImdbOriginal;
  QString sTimeRemaining;
  bool bPopEpisodesIsFilling = false;  // the popup is being refilled: its changes are not the user's
  bool bAdvIconHighlight = false;      // the pointer is over the Advanced button

  QGroupBox *gbVideo() const { return m_gbVideo; }
  QLabel *lblIMDbTxt() const { return m_lblIMDbTxt; }
  QLineEdit *txtIMDb() const { return m_txtIMDb; }
  QLineEdit *txtIMDbSearch() const { return m_txtIMDbSearch; }
  ListBox *lbxIMDbSearch() const { return m_lbxIMDbSearch; }
  QLabel *lblIMDbSearchTxt() const { return m_lblIMDbSearchTxt; }
  QLabel *lblEpisodeTxt() const { return m_lblEpisodeTxt; }
  KxLabel *lblVideo() const { return m_lblVideo; }
  KxLabel *lblVideoTxt() const { return m_lblVideoTxt; }
  QComboBox *popEpisodes() const { return m_popEpisodes; }
  QProgressBar *pbProgress() const { return m_pbProgress; }
  Canvas *cvsAdvanced() const { return m_cvsAdvanced; }
  QPushButton *btnConvertVideo() const { return m_btnConvertVideo; }
  QPushButton *btnConvertAllVideos() const { return m_btnConvertAllVideos; }
  QLabel *lblConvSpeed() const { return m_lblConvSpeed; }
  QLabel *lblFileSize() const { return m_lblFileSize; }
  QLabel *lblChapters() const { return m_lblChapters; }
  QLabel *lblOptimization() const { return m_lblOptimization; }
  KxLabel *lblProgress() const { return m_lblProgress; }

  // Captions take the caption colour of the page's state, values the value
  // colour; nothing else changes.
  void SetColors(const TitleArtState &colours);
  // The four facts' texts.
  void ShowFacts(const AddToTvFacts::Facts &facts);
  // Not shown: no progress, "Start" and "Start All" disabled, no episodes.
  void ResetConversionControls();
  // A conversion button's caption; its accessible name follows it.
  static void SetCaption(QPushButton *button, const QString &caption);
  // Escape in the id field empties it (the page then restores the original).
  bool txtIMDb_KeyDown(int key);
  // Asks the service helper to identify the video by three texts of the
  // caller's ("info" with "-i"); nothing while signed off. The answer comes
  // to the page like the answer of its own identification.
  void ShellLaunchGetImdb(quint64 video, const QString &path, const QString &first, const QString &second,
                          const QString &third);
  // The page's runner for the pane's request: starts the arguments for the
  // video with the service helper and recounts the status bar.
  std::function<void(quint64 video, const QStringList &args)> fnSubmitToRunner;

signals:
  // The id field's text changed, typed or set by code.
  void ImdbTextChanged();
  // A press on the video's name; contextual: reveal instead of open.
  void VideoPressed(bool contextual);
  // The popup was clicked or focused (reached), or the pointer entered it.
  void EpisodesReached();
  void EpisodesEntered();
  // A mouse press on Start/Stop or Start All/Stop All, before its click.
  void ConvertButtonPressed(QPushButton *button);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void lbxIMDbSearch_Open();
  QLabel *MakeLabel(const QString &name, const QString &text, const QRect &place, int edges);
  KxLabel *MakeKxLabel(const QString &name, const QRect &place, int edges);
  void BuildIdRow();
  void BuildFacts();
  void BuildConversionControls();

  QGroupBox *m_gbVideo = nullptr;
  QLabel *m_lblIMDbTxt = nullptr;
  QLineEdit *m_txtIMDb = nullptr;
  QLineEdit *m_txtIMDbSearch = nullptr;
  ListBox *m_lbxIMDbSearch = nullptr;
  QLabel *m_lblIMDbSearchTxt = nullptr;
  QLabel *m_lblEpisodeTxt = nullptr;
  KxLabel *m_lblVideo = nullptr;
  KxLabel *m_lblVideoTxt = nullptr;
  QComboBox *m_popEpisodes = nullptr;
  QProgressBar *m_pbProgress = nullptr;
  Canvas *m_cvsAdvanced = nullptr;
  QPushButton *m_btnConvertVideo = nullptr;
  QPushButton *m_btnConvertAllVideos = nullptr;
  QLabel *m_lblConvSpeedTxt = nullptr;
  QLabel *m_lblFileSizeTxt = nullptr;
  QLabel *m_lblOptimizationTxt = nullptr;
  QLabel *m_lblChaptersTxt = nullptr;
  QLabel *m_lblConvSpeed = nullptr;
  QLabel *m_lblFileSize = nullptr;
  QLabel *m_lblChapters = nullptr;
  QLabel *m_lblOptimization = nullptr;
  KxLabel *m_lblProgress = nullptr;
  bool m_bContextualPress = false;  // the last press on the video's name
};
