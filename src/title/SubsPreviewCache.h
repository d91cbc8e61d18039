// The cache of subtitle preview texts of this run, Globals::oGlbSubPreviews:
// one entry per preview asked for, in the order of the requests. Several
// entries may carry one subtitle file id (a request that failed leaves its
// entry without text, and the next opening adds another); the first entry
// of an id is the one an answer fills. Ids compare ignoring case.
#pragma once

#include <QString>

#include <memory>

struct structSubsPreview;

namespace SubsPreviewCache {

// The first entry of the id, with or without text; null when none.
std::shared_ptr<structSubsPreview> FirstEntry(const QString &subtitleId);

// The first entry of the id that holds text; null when none.
std::shared_ptr<structSubsPreview> EntryWithText(const QString &subtitleId);

// Appends a waiting entry (no text yet) for the id and language.
std::shared_ptr<structSubsPreview> Append(const QString &subtitleId, const QString &lang639_1);

} // namespace SubsPreviewCache
