// How the Add-to-TV page reaches the metadata editor, which lives in a folder
// the page may not include. The composition root installs the editor's two
// entry points; a page (or a test) calls them:
//
//   MetaEditorLink::Open(this);        // last step of the edit button
//   MetaEditorLink::RepaintEditor();   // in UpdMetaData, while an edit is open
//
// Nothing happens while nothing is installed.
#pragma once

#include <functional>

class MetaEditorHost;

namespace MetaEditorLink {

using Opener = std::function<void(MetaEditorHost *host)>;
using Repainter = std::function<void()>;

void Install(Opener open, Repainter repaint);

// Opens the editor on the host's selected row (one editor at a time).
void Open(MetaEditorHost *host);
// Repaints the open editor's frame and cover; nothing when none is open.
void RepaintEditor();

} // namespace MetaEditorLink
