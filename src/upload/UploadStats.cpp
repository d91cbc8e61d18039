/*
 * Tallies row state codes into the page's counters in one pass. 20 raises both iNew and
 * iMissingVideo, and codes with no case, such as 0, 5 or 65, count nowhere.
 */
#include "upload/UploadStats.h"

#include "upload/UploadListModel.h"

UploadStats UploadStats::Count(const QList<qint64> &states)
{
  UploadStats s;
  for (const qint64 state : states) {
    switch (state) {
    case UploadListModel::kNeedsVideo: ++s.iNew; ++s.iMissingVideo; break;
    case UploadListModel::kWaitingImdb:
    case UploadListModel::kWaiting: ++s.iNew; ++s.iWaiting; break;
    case UploadListModel::kApproved: ++s.iNew; ++s.iApproved; break;
    case UploadListModel::kExistsTried:
    case UploadListModel::kExists: ++s.iExists; break;
    case UploadListModel::kCancelled: ++s.iCancelled; break;
    case UploadListModel::kError:
    case UploadListModel::kNoResults: ++s.iErrors; break;
    case UploadListModel::kUploaded: ++s.iUploaded; break;
    default: break;
    }
  }
  return s;
}
