// Qt keeps the resize of a hidden widget until it is shown. The main window
// lays its contents out while it is hidden (when it opens, and when its
// default layout is restored) and keeps its hidden pages in step with the
// shown one; this delivers those kept resizes at once.
#pragma once

class QWidget;

namespace PendingResize {

// Lays the widget out at its current size and delivers its kept resize
// event, then does the same for its children that kept one.
void Deliver(QWidget *widget);

} // namespace PendingResize
