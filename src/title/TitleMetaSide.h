// The title half of a page's right side: the two title lines, the metadata
// text and the cover state with its colours (TitleArtState), as the
// Download and the Search pages show a title. The pages decide when to show
// what; this class does the showing the same way for both.
//
//   TitleMetaSide side(artState, {page, cvsRightPanel, lblMetaData1, lblMetaData2, txtMetaData});
//   side.ResetColors();
//   if (meta) side.Show(*meta); else side.ShowNoTitle();
//
// The Make and Open functions build the controls with the look both pages
// give them: bold title lines cut with an ellipsis, and a plain text area
// without a background of its own over the painted right panel.
#pragma once

#include <QString>

class KxLabel;
class QAbstractScrollArea;
class QTextEdit;
class QWidget;
struct TitleArtState;
struct structMetaData;

class TitleMetaSide
{
public:
  struct Controls
  {
    QWidget *panel = nullptr;          // the page: the layout's coordinates
    QWidget *cvsRightPanel = nullptr;  // the canvas behind the right side
    KxLabel *lblMetaData1 = nullptr;
    KxLabel *lblMetaData2 = nullptr;
    QAbstractScrollArea *txtMetaData = nullptr;  // QTextEdit or QPlainTextEdit
  };

  TitleMetaSide(TitleArtState &state, const Controls &controls);

  // The plain colours, in the state only.
  void ResetColors();
  // No pictures, no cover shown.
  void ForgetPoster();
  // Title lines and text hidden, their texts kept.
  void HideTitle();
  // A title whose metadata is not known yet: no title lines, no text, no
  // cover and no frame colour of another title.
  void ShowNoTitle();
  // The cover (when cached) with its colours, the layout, the title lines
  // and the text of the record.
  void Show(const structMetaData &meta);

  // The controls, named and with their look; the text area (a MetaTextEdit:
  // read only, scrolled but never focused) hidden until a title shows.
  static KxLabel *MakeTitleLine(QWidget *parent, const QString &name, double pointSize);
  static QTextEdit *MakeMetaText(QWidget *parent);
  // A title line cut short shows its whole text as its tip.
  static void TitleLine_MouseEnter(KxLabel *label);
  // The text shows the painted side through it, with a scroller that floats.
  static void MetaText_Open(QTextEdit *text);

private:
  void TakeCover(const structMetaData &meta);
  void PlaceMetaControls();

  TitleArtState &m_state;
  Controls m_controls;
};
