// The Upload page's details pane: what an upload item needs before the user
// approves it. The subtitle group holds the subtitle file (a link), its
// language, the hearing-impaired flag and a comment; the video group holds
// the video file (a link) with the button that chooses it, the IMDb id with
// a title search that suggests ids, the duration and the resolution.
// Attention marks point at what is still missing.
//
// Every edit is written into the selected item at once, and the page shows
// the item again. The refresh (UpdUploadDetails, called only by the page's
// UpdMetaData) fills the controls while their change handlers stand still,
// so one item's values never reach another. An approved item is shown
// read-only: value labels take the editors' places.
//
// Files (cntUploadDetails*.cpp): the construction here, the refresh, reset
// and colours in cntUploadDetailsView.cpp, the handlers in
// cntUploadDetailsEdit.cpp.
#pragma once

#include "services/TitleSuggestions.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class Canvas;
class KxLabel;
class ListBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QTimer;
class SuggestionListModel;
class cntUpload;
struct structUpload;

class cntUploadDetails : public QWidget
{
  Q_OBJECT
public:
  static constexpr int kDesignWidth = 534;
  static constexpr int kDesignHeight = 182;

  cntUploadDetails(cntUpload &page, QWidget *parent);

  // ---- State -----------------------------------------------------------
  QString sImdbOriginal;  // the id the service first reported for the item shown
  bool bVideoAtt = false; // the item shown still needs a video

  // ---- Controls --------------------------------------------------------
  QGroupBox *gbSubtitle() const { return m_gbSubtitle; }
  QLineEdit *txtComment() const { return m_txtComment; }
  QLabel *lblCommentTxt() const { return m_lblCommentTxt; }
  QCheckBox *cbHI() const { return m_cbHI; }
  QLabel *lblHiTxt() const { return m_lblHiTxt; }
  QComboBox *popLang() const { return m_popLang; }
  QLabel *lblSubLanguageTxt() const { return m_lblSubLanguageTxt; }
  Canvas *cvsAttLang() const { return m_cvsAttLang; }
  KxLabel *lblSubtitle() const { return m_lblSubtitle; }
  KxLabel *lblSubtitleTxt() const { return m_lblSubtitleTxt; }
  QLabel *lblComment() const { return m_lblComment; }
  QLabel *lblHi() const { return m_lblHi; }
  QLabel *lblSubLanguage() const { return m_lblSubLanguage; }
  QGroupBox *gbVideo() const { return m_gbVideo; }
  QLabel *lblVideoDurationTxt() const { return m_lblVideoDurationTxt; }
  QLabel *lblVideoResTxt() const { return m_lblVideoResTxt; }
  QLabel *lblIMDbTxt() const { return m_lblIMDbTxt; }
  QLineEdit *txtIMDb() const { return m_txtIMDb; }
  QLabel *lblVideoRes() const { return m_lblVideoRes; }
  QLabel *lblVideoDuration() const { return m_lblVideoDuration; }
  Canvas *cvsAttVideo() const { return m_cvsAttVideo; }
  Canvas *cvsAttIMDb() const { return m_cvsAttIMDb; }
  QPushButton *btnSelectVideo() const { return m_btnSelectVideo; }
  QLineEdit *txtIMDbSearch() const { return m_txtIMDbSearch; }
  QLabel *lblIMDbSearchTxt() const { return m_lblIMDbSearchTxt; }
  KxLabel *lblVideo() const { return m_lblVideo; }
  ListBox *lbxIMDbSearch() const { return m_lbxIMDbSearch; }
  KxLabel *lblIMDb() const { return m_lblIMDb; }
  KxLabel *lblVideoTxt() const { return m_lblVideoTxt; }
  QTimer *tmrHideLbxImdbSearch() const { return m_tmrHideLbxImdbSearch; }
  SuggestionListModel *SuggestionRows() const { return m_suggestions; }
  TitleSuggestions *SuggestClient() const { return m_suggestClient; }

  // ---- Methods -----------------------------------------------------------
  // Hides the pane and the approval box and puts the links, the video
  // button, the duration and the resolution back to their empty forms.
  void ClrUploadDetails();
  // Shows the selected row's item: which layout, and every value. A pane
  // that stays shown takes the values in place, so a control holding the
  // focus keeps it, with its caret and undo history.
  void UpdUploadDetails();
  // Captions take the page's caption colour, values its value colour.
  void SetColors();
  // The selected suggestion's id into the id field; without suggestions the
  // id first reported.
  void UpdImdbSearchSelection();

  // ---- Handlers ------------------------------------------------------------
  void txtComment_TextChange();
  void cbHI_Action();
  void popLang_Open();
  void popLang_Change();
  void lblSubtitle_MouseDown();
  void txtIMDb_TextChange();
  void btnSelectVideo_Action();
  void lblVideo_MouseDown();
  void lblIMDb_MouseDown();
  void txtIMDbSearch_TextChange();
  void txtIMDbSearch_GotFocus();
  bool txtIMDbSearch_KeyDown(QKeyEvent *key);
  void lbxIMDbSearch_Change();
  bool lbxIMDbSearch_KeyDown(QKeyEvent *key);
  void lbxIMDbSearch_CellClick(int row);
  void tmrHideLbxImdbSearch_Action();

  // A group box without a caption, widening with the pane (the
  // existing-subtitle pane has one too).
  static QGroupBox *NewGroup(QWidget *pane, const char *name, const QRect &place);

  // Test hook: the video dialog (the file chosen, empty when cancelled).
  std::function<QString(const QString &folder, const QString &filter, const QString &prompt)> fnChooseVideo;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  // The suggestion list, a child of the video group, is closed with the
  // pane, so that it never shows again on its own with the pane.
  void hideEvent(QHideEvent *event) override;

private:
  void BuildSubtitleGroup();
  void BuildVideoGroup();
  void BuildSuggestions();
  QLabel *Caption(QWidget *group, const char *name, const QString &text, const QRect &place);
  KxLabel *Link(QWidget *group, const char *name, const QString &text, const QRect &place, int edges);
  void ExposeLink(KxLabel *label, void (cntUploadDetails::*press)());
  QLineEdit *Field(QWidget *group, const char *name, const QString &hint, int maxLength, const QRect &place,
                   int edges);
  Canvas *Mark(QWidget *group, const char *name, const QRect &place, std::function<bool()> needed);
  // Places a control given in the pane's coordinates inside its group.
  static void Place(QWidget *control, const QRect &place, int edges);

  // The reset's values of the labels (no control that takes the focus).
  void ResetValues();
  // False when the row has no item yet.
  bool FillValues(int row);
  void SetVideoButton(bool enabled, const QString &caption);
  static void SetFieldText(QLineEdit *field, const QString &text);
  void ShowEditable(bool editable, const structUpload &item);
  void ShowImdb(const structUpload &item);
  void ShowSuggestions(const QList<TitleSuggestions::Suggestion> &rows);
  void ShowSuggestionList(bool show);
  void PlaceSuggestionList();
  void FocusAtEnd(QLineEdit *field);
  bool FocusAllowsSuggestions() const;

  cntUpload &m_page;
  // True while the refresh fills the controls: the change handlers then
  // write nothing, since they would write into the item shown.
  bool m_bFilling = false;
  // The kind of the last press on a link label, seen before the label acts.
  bool m_bContextualPress = false;

  QGroupBox *m_gbSubtitle = nullptr;
  QLineEdit *m_txtComment = nullptr;
  QLabel *m_lblCommentTxt = nullptr;
  QCheckBox *m_cbHI = nullptr;
  QLabel *m_lblHiTxt = nullptr;
  QComboBox *m_popLang = nullptr;
  QLabel *m_lblSubLanguageTxt = nullptr;
  Canvas *m_cvsAttLang = nullptr;
  KxLabel *m_lblSubtitle = nullptr;
  KxLabel *m_lblSubtitleTxt = nullptr;
  QLabel *m_lblComment = nullptr;
  QLabel *m_lblHi = nullptr;
  QLabel *m_lblSubLanguage = nullptr;
  QGroupBox *m_gbVideo = nullptr;
  QLabel *m_lblVideoDurationTxt = nullptr;
  QLabel *m_lblVideoResTxt = nullptr;
  QLabel *m_lblIMDbTxt = nullptr;
  QLineEdit *m_txtIMDb = nullptr;
  QLabel *m_lblVideoRes = nullptr;
  QLabel *m_lblVideoDuration = nullptr;
  Canvas *m_cvsAttVideo = nullptr;
  Canvas *m_cvsAttIMDb = nullptr;
  QPushButton *m_btnSelectVideo = nullptr;
  QLineEdit *m_txtIMDbSearch = nullptr;
  QLabel *m_lblIMDbSearchTxt = nullptr;
  KxLabel *m_lblVideo = nullptr;
  ListBox *m_lbxIMDbSearch = nullptr;
  KxLabel *m_lblIMDb = nullptr;
  KxLabel *m_lblVideoTxt = nullptr;
  QTimer *m_tmrHideLbxImdbSearch = nullptr;
  // The item the newest title search was asked for.
  std::weak_ptr<structUpload> m_suggestFor;
  SuggestionListModel *m_suggestions = nullptr;
  TitleSuggestions *m_suggestClient = nullptr;
};
