// The style the application draws with, seen beneath the proxies that only
// change some of its answers: a proxy style starts from a fresh copy of it.
#pragma once

#include <QString>

class QStyle;

namespace DrawingStyle {

// The drawing style's name, beneath any proxy over it.
QString Name();

// A fresh copy of the drawing style, for a proxy to take over; null when the
// style factory does not know it.
QStyle *NewCopy();

} // namespace DrawingStyle
