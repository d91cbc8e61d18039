// The cover-art thumbnail at the top left of a page's right side (Download,
// Search, Upload, Add to TV): the selected title's poster, or a faded
// placeholder; an eye badge while the pointer is over a poster. A click
// opens the full-size poster (on the badge, or a contextual click) or the
// title's IMDb page. Two keys of the page do what the two clicks do: a
// click (the title page) and a contextual click (the poster).
//
// The panel forwards the canvas's events:
//
//   void cntDownload::cvsCoverArtThumb_Paint(QPainter &g)
//   { oCoverThumb->Paint(g); }
//   bool cntDownload::cvsCoverArtThumb_MouseDown(const QPoint &pos)
//   { return oCoverThumb->MouseDown(pos); }
#pragma once

#include <QImage>
#include <QKeyCombination>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <utility>

class Canvas;
class QPainter;
class QWidget;
struct TitleArtState;

class CoverThumb : public QObject
{
  Q_OBJECT

public:
  // The thumbnail is drawn this wide, 4 right of and 7 below the right
  // panel's top-left corner.
  static constexpr int kWidth = 160;
  // From anywhere on the thumbnail's page: what a click does (the IMDb
  // title page), and what a contextual click does (the full-size poster).
  static constexpr QKeyCombination kTitlePageKeys{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_T};
  static constexpr QKeyCombination kFullPosterKeys{Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_P};

  // selectionKey: the 7-digit IMDb id of the title shown; empty when no
  // title may be opened.
  CoverThumb(QWidget *canvas, QWidget *cvsRightPanel, TitleArtState &state,
                     std::function<QString()> selectionKey);

  // A click opens the title only while the metadata cache knows the key at
  // the moment of the click, not by the cursor set when the pointer came.
  void DecideClicksByCache() { m_bClicksByCache = true; }
  // Entering asks for a repaint at once (Download), so a thumbnail that
  // comes to lie under a pointer at rest shows its badge without a move.
  void RepaintOnEnter() { m_bRepaintOnEnter = true; }
  // The pointing hand follows the poster (Upload): entering or moving over
  // a poster whose cover shows takes the hand, and every paint ends by
  // setting the cursor again (the hand under the pointer over such a
  // poster, the arrow without a poster), so a poster that arrives under a
  // pointer at rest takes clicks.
  void HandFollowsPoster() { m_bHandFollowsPoster = true; }

  // Hands the canvas's paint and pointer events to this thumbnail.
  void ConnectCanvas(Canvas *canvas);

  void Paint(QPainter &g);
  void MouseEnter();
  void MouseExit();
  void MouseMove();
  // A press of the mouse: it acts while the cursor is the pointing hand (or,
  // on a page that decides by the cache, while the cache knows the title).
  // Always false: the press is not claimed.
  bool MouseDown(int x, int y, Qt::MouseButton button);
  // The press the canvas is handling, taken once. A press of the mouse
  // keeps its button (any contextual click reads as the secondary button).
  // One that comes without a mouse (assistive technology) is a primary
  // one, and acts as a click of a pointer that has just come would: no
  // pointer rests on the thumbnail to have given it the pointing hand.
  bool MouseDown(const QPoint &pos);

  // The shared pictures, built on first use.
  static QImage PlaceHolder();
  // Starts making the placeholder on a worker, once, when it does not exist
  // yet: PlaceHolder() then takes the worker's picture.
  static void PreparePlaceHolder();
  // The placeholder's size, without waiting for the worker's picture.
  static QSize PlaceHolderSize();
  static QImage EyeBadge();
  // The badge made from an eye picture: eye width + 2 by eye width - 6 in
  // points, with as many pixels a point as the eye.
  static QImage MakeEyeBadge(const QImage &eye);
  // What a press at x, y with the button opens: the full-size poster of the
  // record under posterKey when a poster shows and the press is on the eye
  // badge or contextual, else the IMDb page of pageId.
  void OpenAt(int x, int y, Qt::MouseButton button, const QString &posterKey, const QString &pageId) const;
  // The button of the press the canvas is handling, taken once: a press
  // that comes without a mouse (assistive technology) is a primary one.
  Qt::MouseButton TakePressButton()
  {
    m_bMousePress = false;
    return std::exchange(m_pressButton, Qt::LeftButton);
  }
  // The address of the full-size poster: "_V1_SX..." addresses lose their
  // size part, and the image host's "_500" becomes "_1280".
  static QString FullSizePosterAddress(const QString &address);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool m_bClicksByCache = false;
  bool m_bRepaintOnEnter = false;
  bool m_bHandFollowsPoster = false;
  // A poster is held and its cover shown.
  bool PosterShown() const;
  // Whether a pointer that came now would get the pointing hand.
  bool HandOnEnter(const QString &key) const;
  bool Press(int x, int y, Qt::MouseButton button, bool byMouse);
  // The cursor at the end of a paint, for a hand that follows the poster.
  void CursorByPoster();
  // The poster, or the placeholder while there is none.
  QImage Picture() const;
  // Its size, known before the placeholder's drawing is done.
  QSize PictureSize() const;
  // Where the canvas goes for the picture, at the canvas's present width.
  QRect PlaceFor(const QSize &picture) const;
  // Before the canvas shows: the place its paints would settle on.
  void Settle();
  // Whether a press at x, y lies on the eye badge's area, which is larger
  // than the badge drawn; before the badge exists, no press is on it.
  static bool OverBadge(int x, int y);
  // A press made by a key: the canvas's own press, with that button, at
  // that place.
  void PressByKey(Qt::MouseButton button, const QPoint &at);
  // Opens the full-size poster of the title record under the key, if it has one.
  static void OpenFullSizePoster(const QString &key);

  QWidget *m_canvas;
  QWidget *m_rightPanel;
  TitleArtState &m_state;
  std::function<QString()> m_selectionKey;
  Qt::MouseButton m_pressButton = Qt::LeftButton;
  // The press the canvas is handling came from the mouse.
  bool m_bMousePress = false;
};
