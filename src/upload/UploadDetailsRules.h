// What the Upload page's two detail panes decide without pixels: which pane
// an item's state shows and how, the duration and resolution texts, the
// IMDb id as typed and as kept, the attention marks and the address of an
// existing subtitle's page.
#pragma once

#include <QString>

struct structUpload;

namespace UploadDetailsRules {

// The details pane for an item state.
struct Layout
{
  bool bShown = false;          // the details pane shows (20, 40, 50, 60)
  bool bApprovalShown = false;  // the approval box and its caption (40, 50, 60)
  bool bApproved = false;       // the box checked (60)
  bool bEditable = false;       // editors rather than read-only values (all but 60)
  bool bNeedsVideo = false;     // the video's attention mark (20)
  bool bImdbEditable = false;   // the id field and the title search (50)
};
Layout LayoutFor(qint64 status);

// Whether the existing-subtitle pane shows instead (70, 98, 99).
bool ShowsExisting(qint64 status);

// "N/A" for 0, else minutes ":" seconds " min" (5423000 gives "90:23 min").
QString DurationText(qint64 ms);
// "N/A" when either is 0, else "1920x1080", with " (HD)" from 720 up.
QString ResolutionText(qint64 width, qint64 height);

// The id as the item keeps it: an 8-digit text with a leading zero in its
// 7-digit form, anything else as typed.
QString StoredImdb(const QString &typed);
// The mark by the id field: enabled, and the text not an id that the
// approval takes.
bool ImdbNeedsMark(bool fieldEnabled, const QString &text);
// The mark by the language: the popup has no language chosen.
bool LanguageNeedsMark(int selectedRow);

// The page of the subtitle on the service: the address the upload answered
// with, else the page of its file id on the service's site, else none.
QString ExistingPageAddress(const structUpload &item);

} // namespace UploadDetailsRules
