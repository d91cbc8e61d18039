// The canvas behind a page's right side, as the Download and the Search
// pages paint it: the blurred poster with fancy colours (else the plain
// background), and a frame with a separator line above the details pane
// while a title is shown.
#pragma once

#include <QSize>

#include <optional>

class QPainter;
struct TitleArtState;

namespace TitleSidePaint {

// The blurred poster stretched over the whole size with fancy colours,
// else the plain background.
void PaintBackground(QPainter &g, QSize size, const TitleArtState &state);

// separatorY: where the line above the details pane runs, in the canvas's
// coordinates; none: no line.
void PaintRightPanel(QPainter &g, QSize size, const TitleArtState &state, std::optional<int> separatorY);

} // namespace TitleSidePaint
