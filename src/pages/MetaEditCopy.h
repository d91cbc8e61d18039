// The edit copy of a title's record, which the metadata editor works on:
// the Add-to-TV page's edit button makes it and points the selected row at
// it, so that the record the service gave stays untouched under its own key.
//
//   const QString key = MetaEditCopy::Store(host.RowMetaKey(row));
//   host.SetRowMetaKey(row, key);
//
// Edit keys are "E" followed by a number counting down from 9999999: never
// a 7-digit IMDb id, so a title whose id is 9999999 cannot find an edit copy
// as its metadata, and never a web address, so no poster is fetched for one.
#pragma once

#include "state/records/structMetaData.h"

#include <QHash>
#include <QString>

#include <memory>

namespace MetaEditCopy {

inline constexpr QLatin1Char kKeyMark{'E'};
inline constexpr int kFirstNumber = 9999999;

// The first key, counting down, that the cache does not hold.
QString FreeKey(const QHash<QString, std::shared_ptr<structMetaData>> &cache);
// True for a key made by FreeKey.
bool IsEditKey(const QString &key);

// A copy of the source (an empty record when there is none) under the key:
// every field copied, except the id, which becomes the key, and an empty
// rating or vote count, which becomes "N/A".
std::shared_ptr<structMetaData> Make(const structMetaData *source, const QString &key);

// Makes the copy of the record under rowKey in Globals::dicGlbMetaData,
// stores it under a free key and returns that key.
QString Store(const QString &rowKey);

} // namespace MetaEditCopy
