// The MethodsTools functions that measure or dress a widget: the widget-free
// rest of MethodsTools is in util/MethodsTools.h, below the widgets.
#pragma once

class QAbstractScrollArea;
class QLabel;

namespace MethodsTools {

// Width of the label's text in the label's font family and size, rounded up.
int GetLabelWidth(const QLabel *label);

// Gives the text area a thin vertical scroller with a dark knob that floats
// over the text. Its horizontal scroller is left alone.
void SetOverlayScroller(QAbstractScrollArea *area);

} // namespace MethodsTools
