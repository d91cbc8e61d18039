// The one shared tooltip window of the application.
#pragma once

class KxMouseTip
{
public:
  // Stops a pending show, clears the tip and closes the tooltip window; harmless
  // when no tip is shown.
  static void Hide();
};
