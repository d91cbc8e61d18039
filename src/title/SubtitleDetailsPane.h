// What the details panes of the Download and the Search pages share: the
// group box with the eight rows of a subtitle found (subtitle found, saved
// as, best match, language, hearing impaired, IMDb id, uploader rank,
// number of downloads), the "Save Subtitle" button, their colours, their
// tooltips and what their links do. Each page's pane places the rows and
// adds its own; the page's refresh fills them with ShowValues.
//
//   class cntSearchDetails : public SubtitleDetailsPane { ... };
//   details->ShowValues(SubtitleDetailsValues::For(*result, {}, releaseText));
#pragma once

#include "controls/EdgeLocks.h"
#include "title/SubtitleDetailsValues.h"

#include <QAbstractButton>

#include <QWidget>

#include <functional>

class KxAutoSizeButton;
class KxLabel;
class QGroupBox;
class QLabel;
struct TitleArtState;

class SubtitleDetailsPane : public QWidget
{
  Q_OBJECT

public:
  explicit SubtitleDetailsPane(QWidget *parent = nullptr);

  // The page state whose colours SetColors applies; none: black values and
  // dark grey captions.
  void SetArtState(const TitleArtState *state) { m_art = state; }

  // Captions take cArtTextColor4, values cArtTextColor1, row by row.
  virtual void SetColors();

  // Writes the eight rows: texts, the saved file on both saved-as labels,
  // and the link look of the saved file and of the IMDb id.
  void ShowValues(const SubtitleDetailsValues::Values &values);

  QGroupBox *gbSubDetails() const { return m_gbSubDetails; }
  QLabel *lblDownLoads() const { return m_lblDownLoads; }
  QLabel *lblUploaderRank() const { return m_lblUploaderRank; }
  QLabel *lblHearingImpaired() const { return m_lblHearingImpaired; }
  QLabel *lblLanguage() const { return m_lblLanguage; }
  QLabel *lblBestMatch() const { return m_lblBestMatch; }
  QLabel *lblSubtitleFoundTxt() const { return m_lblSubtitleFoundTxt; }
  QLabel *lblBestMatchTxt() const { return m_lblBestMatchTxt; }
  QLabel *lblLanguageTxt() const { return m_lblLanguageTxt; }
  QLabel *lblHearingImpairedTxt() const { return m_lblHearingImpairedTxt; }
  QLabel *lblImdbIdTxt() const { return m_lblImdbIdTxt; }
  QLabel *lblUploaderRankTxt() const { return m_lblUploaderRankTxt; }
  QLabel *lblDownLoadsTxt() const { return m_lblDownLoadsTxt; }
  KxLabel *lblSubtitleSavedAs() const { return m_lblSubtitleSavedAs; }
  KxLabel *lblSubtitleSavedAsTxt() const { return m_lblSubtitleSavedAsTxt; }
  KxAutoSizeButton *btnSaveSubtitle() const { return m_btnSaveSubtitle; }
  KxLabel *lblSubtitleFound() const { return m_lblSubtitleFound; }
  KxLabel *lblImdbId() const { return m_lblImdbId; }

  // Gives a label the look of a link (bold, pointing hand over its text)
  // or of plain text.
  static void SetLink(KxLabel *label, bool link);

  // The labels of a details pane (the Upload details make theirs alike): a
  // plain one in the small system font, and a painted one that can link.
  static QLabel *PlainLabel(QWidget *parent, const QString &text);
  static KxLabel *LinkLabel(QWidget *parent, const QString &text);
  static void SetTextColor(QLabel *label, const QColor &color);
  // A value label: its full text as the tooltip while it is cut short.
  static void ValueLabel_MouseEnter(KxLabel *label);
  // A file link pressed: nothing for a file that is gone; a contextual
  // press (or a file that may not be opened) shows it in the file manager,
  // another opens it with its application: only one other than this program
  // while onlyOtherApps, else whatever the desktop picks.
  static void OpenOrShowFile(const QString &file, bool contextual, bool mayOpen, bool bringToFront,
                             bool onlyOtherApps = true);

signals:
  // "Save Subtitle" was clicked: the page saves the selected subtitle.
  void SaveSubtitle();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

  // Names the control, puts it at its place in the pane's design size and
  // locks it to those edges of its parent (EdgeLocks).
  template <class Control>
  Control *Add(Control *control, const char *name, const QRect &design, int edges);
  static KxAutoSizeButton *Button(QWidget *parent, const QString &text);
  QColor CaptionColor() const;
  QColor ValueColor() const;

  // Once the page's pane has made its controls: the colons of the captions,
  // the ellipsis and click-on-text of the values, and their handlers.
  void OpenSharedRows();
  // A file link: a contextual click shows the file in the file manager, a
  // click opens it (bringToFront). The saved subtitle, whose path comes from
  // a helper's answer, opens only as a subtitle file and is shown otherwise.
  void FileLink_MouseDown(KxLabel *label, bool bringToFront);
  // A caption label: the path of its file as the tooltip.
  static void CaptionLabel_MouseEnter(KxLabel *label);
  // A value a click acts on, to a screen reader: a link named by the value
  // it shows, whose press acts as a plain click on the text while it shows
  // one.
  void ExposeLink(KxLabel *label, std::function<void()> press);

  QGroupBox *m_gbSubDetails = nullptr;
  QLabel *m_lblDownLoads = nullptr;
  QLabel *m_lblUploaderRank = nullptr;
  QLabel *m_lblHearingImpaired = nullptr;
  QLabel *m_lblLanguage = nullptr;
  QLabel *m_lblBestMatch = nullptr;
  QLabel *m_lblSubtitleFoundTxt = nullptr;
  QLabel *m_lblBestMatchTxt = nullptr;
  QLabel *m_lblLanguageTxt = nullptr;
  QLabel *m_lblHearingImpairedTxt = nullptr;
  QLabel *m_lblImdbIdTxt = nullptr;
  QLabel *m_lblUploaderRankTxt = nullptr;
  QLabel *m_lblDownLoadsTxt = nullptr;
  KxLabel *m_lblSubtitleSavedAs = nullptr;
  KxLabel *m_lblSubtitleSavedAsTxt = nullptr;
  KxAutoSizeButton *m_btnSaveSubtitle = nullptr;
  KxLabel *m_lblSubtitleFound = nullptr;
  KxLabel *m_lblImdbId = nullptr;
  // Whether a plain click on the saved subtitle opens it only with an
  // application other than this program (the Download pane); the Search
  // pane hands it to the desktop's default, whichever that is.
  bool m_bSavedFileOnlyOtherApps = true;

private:
  void lblSubtitleSavedAs_MouseDown();
  void lblImdbId_MouseDown();

  const TitleArtState *m_art = nullptr;
  // The kind of the last press on a link label, seen before the label acts.
  bool m_bContextualPress = false;
};

template <class Control>
Control *SubtitleDetailsPane::Add(Control *control, const char *name, const QRect &design, int edges)
{
  control->setObjectName(QLatin1String(name));
  control->setGeometry(design);
  if (!qobject_cast<QAbstractButton *>(control))
    control->setFocusPolicy(Qt::NoFocus);
  EdgeLocks::Lock(control, edges);
  return control;
}
