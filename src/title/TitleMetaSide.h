// The metadata side of a page's right panel: the two title lines, the
// metadata text and the cover state of one title, placed right of the cover
// thumbnail and coloured from the poster when fancy colours are on. The
// Download and Upload pages fill their right sides with it; each decides
// when a title shows and what else its side holds.
//
//   TitleMetaSide side(*this, {this, cvsRightPanel, lblMetaData1, lblMetaData2, txtMetaData});
//   side.ResetColors();
//   if (meta) side.ShowMetaData(*meta); else side.HideMetaData();
#pragma once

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
    QWidget *panel = nullptr;          // the page
    QWidget *cvsRightPanel = nullptr;  // the canvas behind the right side
    KxLabel *lblMetaData1 = nullptr;
    KxLabel *lblMetaData2 = nullptr;
    QAbstractScrollArea *txtMetaData = nullptr;  // QTextEdit or QPlainTextEdit
  };

  TitleMetaSide(TitleArtState &state, const Controls &controls);

  // The plain colours, in the state only.
  void ResetColors();
  // Forgets the cover: no pictures, no cover shown.
  void ForgetPoster();
  // The title's lines and text, its cover when cached (with the poster's
  // colours while fancy colours are on) and the frame.
  void ShowMetaData(const structMetaData &meta);
  // No title: lines and text hidden, no cover, no frame.
  void HideMetaData();

  // Set-up of the controls, once: the text area is a read-only plain text
  // in the small font that lets the painted side show through and floats a
  // thin scroller; a title line is bold and cut with an
  // ellipsis at that pixel size.
  static void SetUpTextArea(QTextEdit *txtMetaData);
  static void SetUpTitleLine(KxLabel *label, int size);
  // On entering a title line: its whole text as its tip when it is cut.
  static void ShowTitleTip(KxLabel *label);

private:
  void TakeCover(const structMetaData &meta);
  void PlaceMetaControls();

  TitleArtState &m_state;
  Controls m_controls;
};
