// Shared utility functions.
#pragma once

#include <QString>

namespace MethodsTools {

// The working folders of this build: "com.quorlight.quorlight.<build>.temp" and
// ".cache", in a base folder private to the user (mode 0700, owned by the user).
// The Item functions name the folder without creating it; empty when the
// private base folder cannot be had.
QString TempFolderItem();
QString CacheFolderItem();

// Make sure the folder exists and store it in Globals::fiGlbTempFolder or
// Globals::fiGlbCacheFolder. Errors are dropped; the global is only ever set
// to the complete folder path.
void TempFolderCreate();
void CacheFolderCreate();

// Delete the folder with everything in it. Links are deleted, never followed.
// Returns 0, or the first error code of a failed deletion; with goOnAfterErrors
// false the walk stops at the first error. An empty or missing folder gives 0.
qint64 TempFolderDelete(const QString &folder, bool goOnAfterErrors);
// Like TempFolderDelete, but deletes only files at least `ageHours` old; the
// folder itself goes only when nothing is left in it.
qint64 CacheFolderDelete(const QString &folder, bool goOnAfterErrors, qint64 ageHours);

} // namespace MethodsTools
