/*
 * Maps each upload state code to the row's localized text, its painted badge and the status
 * strip's colours, and sets a row's state and text together. Append starts a row at kQueued with
 * that state's text. SetStatus passes a text only for a code that has a badge and is not kError,
 * while SetError passes its message; both go through ApplyStatus. StripStyle falls back to Badge,
 * so any code with a badge gets at least a grey band. FindItem finds a row again from its upload
 * item's pointer.
 */
#include "upload/UploadListModel.h"

#include "i18n/Loc.h"
#include "state/Globals.h"

#include <algorithm>

UploadListModel::UploadListModel(QObject *parent) : FileQueueModel(parent) {}

// Caps the count at three: a base count of 4 gives 3, and one of 2 stays 2.
int UploadListModel::columnCount(const QModelIndex &parent) const
{
  // The hidden third column only holds the row's help text (kept with the
  // row): like every list's unshown columns it is left out.
  return std::min(3, ListBoxModel::columnCount(parent));
}

// Paired codes share one text (10 and 30, 40 and 50, 98 and 99), and the states still in progress
// get three dots appended; kError and unlisted codes fall to the empty default.
QString UploadListModel::StatusText(qint64 status)
{
  const QString dots = QStringLiteral("...");
  switch (status) {
  case kQueued: return Loc::kStsQueuedWaitingToBeProcessed() + dots;
  case kSearching: return Loc::kUpldSearchingMatchingVideo() + dots;
  case kChecking:
  case kTrying: return Loc::kStsWaitingForVc() + dots;
  case kNeedsVideo: return Loc::kUpldNewSubtitleSelectMatchingVideo();
  case kWaitingImdb:
  case kWaiting: return Loc::kUpldNewSubtitleWaitingForApproval();
  case kApproved: return Loc::kUpldSubtitleApprovedReadyForUpload();
  case kUploading: return Loc::kStsUploading() + dots;
  case kUploaded: return Loc::kUpldUploadDoneThankYou();
  case kCancelled: return Loc::kStsCancelledProcessing();
  case kNoResults: return Loc::kStsNoResults();
  case kExistsTried:
  case kExists: return Loc::kUpldSubtitleAlreadyExists();
  default: return QString();
  }
}

// Unlike StatusText, kError has an entry here and shares the red glyph with kNoResults; only the
// glyph of 5, 10, 30 and 65 sets its fourth field true.
std::optional<StatusBadge::Glyph> UploadListModel::Badge(qint64 status)
{
  using Glyph = StatusBadge::Glyph;
  const QColor white = Globals::cGlbColorWhite, black = Globals::cGlbColorBlack;
  switch (status) {
  case kQueued: return Glyph{Globals::cGlbColorGrey, "Q", 10, false, 13, 4, white};
  case kSearching:
  case kChecking:
  case kTrying:
  case kUploading: return Glyph{black, "Vc", 8, true, 11, 5, white};
  case kNeedsVideo: return Glyph{Globals::cGlbColorYellow, "V", 10, false, 14, 4, black};
  case kWaitingImdb:
  case kWaiting: return Glyph{Globals::cGlbColorGreenLight, "w", 13, false, 12, 4, black};
  case kApproved: return Glyph{Globals::cGlbColorBlue, "A", 10, false, 14, 4, white};
  case kUploaded: return Glyph{Globals::cGlbColorGreen, "D", 11, false, 13, 4, white};
  case kCancelled: return Glyph{Globals::cGlbColorGrey, "C", 11, false, 13, 4, white};
  case kError:
  case kNoResults: return Glyph{Globals::cGlbColorRed, "!", 13, false, 15, 3, white};
  case kExistsTried:
  case kExists: return Glyph{Globals::cGlbColorGrey, "X", 10, false, 14, 4, white};
  default: return std::nullopt;
  }
}

// Example: 80 has no case here, but Badge(80) gives a glyph, so it takes the light grey band with
// black text; 1 has no glyph and gets no band.
StatusStrip::Style UploadListModel::StripStyle(qint64 status)
{
  const QColor white = Globals::cGlbColorWhite, black = Globals::cGlbColorBlack;
  switch (status) {
  case kNeedsVideo: return {true, Globals::cGlbColorYellow, black};
  case kWaitingImdb:
  case kWaiting: return {true, Globals::cGlbColorGreenLight, black};
  case kApproved: return {true, Globals::cGlbColorBlue, white};
  case kUploaded: return {true, Globals::cGlbColorGreen, white};
  case kError:
  case kNoResults: return {true, Globals::cGlbColorRed, white};
  default:
    if (Badge(status))
      return {true, Globals::cGlbColorGreyLight, black};
    return {false, QColor(), white};
  }
}

// kError counts as finished even though it has no text of its own; 60 and 65 do not count.
bool UploadListModel::IsFinished(qint64 status)
{
  return status == kUploaded || status == kCancelled || status == kError || status == kNoResults
         || status == kExistsTried || status == kExists;
}

int UploadListModel::Append(const QString &path)
{
  UploadListRow row = NewRow(path);
  row.sStatusText = StatusText(kQueued);
  return AppendRow(row);
}

// Example: 70 passes its text, while 83 and 1 pass null. The pointer is to a local, so it holds
// only for the call.
void UploadListModel::SetStatus(int row, qint64 status)
{
  const QString text = StatusText(status);
  ApplyStatus(row, status, status != kError && Badge(status) ? &text : nullptr);
}

void UploadListModel::SetError(int row, const QString &message)
{
  ApplyStatus(row, kError, &message);
}

void UploadListModel::SetItem(int row, std::shared_ptr<structUpload> item)
{
  if (IsRow(row))
    oRows[row].oItem = std::move(item);
}

// Compares pointers. A null item gives -1 without scanning, and the first matching row wins.
int UploadListModel::FindItem(const structUpload *item) const
{
  for (int i = 0; item && i < oRows.size(); ++i) {
    if (oRows.at(i).oItem.get() == item)
      return i;
  }
  return -1;
}
