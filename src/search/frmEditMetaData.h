// The metadata editor: a dialog over the main window in which the user
// corrects a title's metadata before the Add-to-TV page converts the video.
// It edits the edit copy that the page made (MetaEditCopy) on the row it was
// opened for, on two pages (a TV episode; a movie or show), and ends with
// OK (keep the page, or drop an unchanged copy), Cancel (drop the copy) or
// Reload (ask the service for the title again). A picture chosen with
// "Change..." or dropped on the cover becomes the copy's cover.
//
// The page reaches it through MetaEditorLink and is reached through
// MetaEditorHost; one editor exists at a time, and a closed one is gone.
#pragma once

#include "pages/MetaEditorHost.h"
#include "search/MetaEditForm.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>

class Canvas;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

class frmEditMetaData : public QDialog
{
  Q_OBJECT
public:
  static constexpr int kWidth = 600;
  static constexpr int kHeight = 400;
  static constexpr int kCoverWidth = 150;

  // Opens the editor on the host's selected row, window-modal to the host's
  // window, unless one is open already.
  static void Open(MetaEditorHost *host);
  // The open editor; null when none is open.
  static frmEditMetaData *instance();
  // Places and repaints the open editor's frame and cover (the page calls it
  // through MetaEditorLink when it refreshes while an edit is open).
  static void RepaintOpen();

  // The open-file dialog of the Change button: the chosen file, or empty.
  // Tests put their own here.
  static inline std::function<QString(QWidget *parent, const QString &folder, const QString &filter)>
    fnChoosePicture;

  // The key of the edited record in Globals::dicGlbMetaData.
  QString IMDb() const { return m_imdb; }
  // The picture the cover shows: the page's poster, else the placeholder.
  QImage CoverPicture() const;

  // The fields of both pages as they stand.
  MetaEditValues ReadFields() const;

  // A control by its name ("txtMMovieTitle", "btnOK", ...).
  template <class T>
  T *control(const QString &name) const
  {
    return findChild<T *>(name);
  }

  void LoadMetaData();
  void SaveMetaData(bool bKeepCopy);
  void ChangeArtwork(const QString &path);

  void btnOK_Action();
  void btnCancel_Action();
  void btnReload_Action();
  void btnChangeArtwork_Action();
  void cvsCoverArtThumb_DropObject(const QStringList &files);

protected:
  // Escape is Cancel.
  void reject() override;
  // Only the editor's buttons end an edit; the window manager cannot close it.
  void closeEvent(QCloseEvent *event) override;

private:
  // The controls of one page that both pages have.
  struct PageFields
  {
    QLineEdit *title = nullptr;
    QLineEdit *day = nullptr;
    QComboBox *month = nullptr;
    QComboBox *year = nullptr;
    QLineEdit *genre = nullptr;
    QLineEdit *actors = nullptr;
    QLineEdit *directors = nullptr;
    QLineEdit *writers = nullptr;
    QPlainTextEdit *plot = nullptr;
  };

  frmEditMetaData(MetaEditorHost *host, QWidget *parent);

  void CreateControls();
  QGroupBox *CreatePage(const QString &name, int index);
  void CreateMoviePage();
  void CreateEpisodePage();
  void CreateCommonRows(QGroupBox *group, QChar letter, int releasedTop, PageFields &p);
  void SetUpDateFields();
  void CreateButtons();
  void SetTabOrder();
  void SetColors();
  void WriteFields(const MetaEditValues &values);
  void PlaceCover();
  void cvsBackGround_Paint(QPainter &g) const;
  void cvsCoverArtThumb_Paint(QPainter &g) const;
  // Ends the edit: the window closes and is gone.
  void Finish();

  // Builders of the controls, at window coordinates.
  void Place(QWidget *control, int left, int top, int width, int height) const;
  QLabel *Caption(QWidget *parent, const QString &name, const QString &text, int left, int top, int width = 100);
  QLineEdit *TextField(QWidget *parent, const QString &name, const QString &caption, QRect frame, int limit);
  QComboBox *Popup(QWidget *parent, const QString &name, const QString &caption, int left, int top);
  QPlainTextEdit *PlotArea(QWidget *parent, const QString &name, const QString &caption, QRect frame);
  QPushButton *Button(const QString &name, const QString &text, QRect frame);

  MetaEditorHost *m_host;
  std::optional<MetaEditorHost::RowHandle> m_row;
  QString m_imdb;
  // What the controls showed after loading, and the record they showed.
  MetaEditValues m_loaded;
  structMetaData m_loadedFrom;
  QList<QLabel *> m_captions;

  Canvas *m_cvsBackGround = nullptr;
  Canvas *m_cvsCoverArtThumb = nullptr;
  QPushButton *m_btnChangeArtwork = nullptr;
  QStackedWidget *m_pnlMain = nullptr;
  PageFields m_movie;
  PageFields m_episode;
  QLineEdit *m_txtEEpisodeTitle = nullptr;
  QLineEdit *m_txtESeason = nullptr;
  QLineEdit *m_txtEEpisode = nullptr;
  QRadioButton *m_rbMovie = nullptr;
  QRadioButton *m_rbTVEpisode = nullptr;
  QPushButton *m_btnReload = nullptr;
  QPushButton *m_btnOK = nullptr;
  QPushButton *m_btnCancel = nullptr;

  static inline QPointer<frmEditMetaData> s_open;
};
