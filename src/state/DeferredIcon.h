// An icon whose pictures are looked up only when something first asks for
// them (a paint, a size, a pixmap): an icon that the first frame does not
// show costs no file read, no image decoder and no plugin before it.
#pragma once

#include <QIcon>

#include <functional>

namespace DeferredIcon {

// The icon that `make` gives, made on the first question and kept; `make`
// runs on the thread that asks, at most once per icon and its copies. It
// answers what is asked of a drawn icon (pictures, sizes, painting); adding
// pictures to it is not supported.
QIcon Make(std::function<QIcon()> make);

} // namespace DeferredIcon
