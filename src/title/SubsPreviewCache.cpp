/*
 * Finds and appends entries of the global preview list. Both lookups share one front-to-back scan
 * that returns the earliest entry whose id matches ignoring case, and it can skip entries whose
 * content is empty. Append adds new entries at the end, so earlier entries keep being found first.
 */
#include "title/SubsPreviewCache.h"

#include "state/Globals.h"
#include "state/records/structSubsPreview.h"

namespace SubsPreviewCache {
namespace {

std::shared_ptr<structSubsPreview> first(const QString &subtitleId, bool needsText)
{
  for (const auto &entry : Globals::oGlbSubPreviews) {
    if (entry->sSubtitleID.compare(subtitleId, Qt::CaseInsensitive) != 0)
      continue;
    // When needsText is set, entries of the id with empty content are passed over and the scan
    // goes on to later ones.
    if (!needsText || !entry->sContent.isEmpty())
      return entry;
  }
  return nullptr;
}

} // namespace

std::shared_ptr<structSubsPreview> FirstEntry(const QString &subtitleId)
{
  return first(subtitleId, false);
}

std::shared_ptr<structSubsPreview> EntryWithText(const QString &subtitleId)
{
  return first(subtitleId, true);
}

std::shared_ptr<structSubsPreview> Append(const QString &subtitleId, const QString &lang639_1)
{
  // The content is left empty, so EntryWithText does not find this entry until its text is filled
  // in.
  auto entry = std::make_shared<structSubsPreview>();
  entry->sSubtitleID = subtitleId;
  entry->sLang639_1 = lang639_1;
  Globals::oGlbSubPreviews.append(entry);
  return entry;
}

} // namespace SubsPreviewCache
