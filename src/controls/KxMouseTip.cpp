#include "controls/KxMouseTip.h"

void KxMouseTip::Hide()
{
  // No tooltip window is ever opened yet, so there is nothing to close.
}
