/*
 * Gives the signed-on flag its behaviour and the shared colours their values. Assigning
 * bGlbVcConnected writes mbGlbVcConnected and then emits SessionState's ConnectedAssigned with the
 * new value, so listeners hear every assignment. Reading the flag returns the stored value.
 */
#include "state/Globals.h"

#include "state/SessionState.h"

namespace Globals {

VcConnectedFlag &VcConnectedFlag::operator=(bool value)
{
  mbGlbVcConnected = value;
  // The value is stored before the signal, so handlers that read the flag see the new value.
  emit SessionState::instance()->ConnectedAssigned(value);
  return *this;
}

VcConnectedFlag::operator bool() const
{
  return mbGlbVcConnected;
}

void InitColors()
{
  // Overwrites the black defaults; cGlbDistinctColors is not filled here.
  cGlbColorBlack = QColor(0, 0, 0);
  cGlbColorWhite = QColor(255, 255, 255);
  cGlbColorBlue = QColor(60, 150, 250);
  cGlbColorBlueDark = QColor(5, 50, 250);
  cGlbColorBlueLight = QColor(150, 200, 250);
  cGlbColorBrown = QColor(153, 87, 0);
  cGlbColorGrey = QColor(172, 172, 172);
  cGlbColorGreyDark = QColor(100, 100, 100);
  cGlbColorGreyDark1 = QColor(80, 80, 80);
  cGlbColorGreyLight = QColor(192, 192, 192);
  cGlbColorGreyLight1 = QColor(150, 150, 150);
  cGlbColorGreyLight2 = QColor(205, 205, 205);
  cGlbColorGreyLight3 = QColor(125, 125, 125);
  cGlbColorGreyLight4 = QColor(220, 220, 220);
  cGlbColorGreen = QColor(50, 200, 50);
  cGlbColorGreenLight = QColor(180, 255, 180);
  cGlbColorOrange = QColor(240, 158, 60);
  cGlbColorPurple = QColor(214, 143, 231);
  cGlbColorRed = QColor(255, 90, 90);
  cGlbColorRedDark = QColor(190, 70, 70);
  cGlbColorYellow = QColor(255, 220, 70);
  cGlbColorDefaultBackGround = QColor(250, 250, 250);
  cGlbColorAlternateRow = QColor(246, 246, 246);
}

} // namespace Globals
