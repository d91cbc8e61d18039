// The canvas behind a page's right side: the blurred poster while fancy
// colours are on (else the plain background), framed in the title's colour
// while metadata shows (else in light grey). The Download side also draws a
// separator line above its details pane.
#pragma once

#include <QSize>

#include <optional>

class QPainter;
struct TitleArtState;

namespace RightPanelPaint {

// separatorY: the height of the separator line, drawn only with the frame.
void Paint(QPainter &g, QSize size, const TitleArtState &state, std::optional<int> separatorY = std::nullopt);

} // namespace RightPanelPaint
