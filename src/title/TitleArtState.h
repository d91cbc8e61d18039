// What a page's right side (Download, Search, Upload, Add to TV) shows of
// its title: the cover pictures, whether the metadata side is shown, and
// the colours of its texts and frame. The page's refresh (UpdMetaData, through TitleMetaSide)
// writes it; the details pane, the right panel's painting and the cover
// thumbnail read it.
#pragma once

#include <QColor>
#include <QImage>

struct TitleArtState
{
  QImage oCurrentPosterImage;      // the cover thumbnail shown; null: none
  QImage oCurrentPosterImageBlur;  // the blurred poster behind the right side
  bool bCoverShown = false;        // a cached cover is shown for the selection
  bool bShowBorder = false;        // the metadata side is shown
  QColor cArtTextColor4{0, 0, 0};  // captions of the details pane
  QColor cArtTextColor3{0, 0, 0};  // metadata text
  QColor cArtTextColor2{0, 0, 0};  // second title line
  QColor cArtTextColor1{0, 0, 0};  // first title line, values of the details pane
  QColor cBorderColor{0, 0, 0};    // frame and separator of the right panel
  bool bMouseOver = false;         // the pointer is over the cover thumbnail
};
