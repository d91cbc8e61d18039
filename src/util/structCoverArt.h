// The cover-art cache entry of one poster, made once by the poster thread
// and kept in Globals::dicGlbCoverArt under the poster's address.
#pragma once
#include <QColor>
#include <QImage>

struct structCoverArt
{
  QImage oPosterImage;       // the poster fitted into 500 x 750
  QImage oPosterImageBlur;   // ImagePlay::Blur(oPosterImage, 23, 2, 4)
  QColor cColor1{0, 0, 0};   // text colours taken from the poster,
  QColor cColor2{0, 0, 0};   // brightness factors 1.4, 1.1, 1.2 and 0.8
  QColor cColor3{0, 0, 0};
  QColor cColor4{0, 0, 0};
  QImage oPosterImageShadow; // ImagePlay::MakeThumb(oPosterImage, true, 300, 600)
};
