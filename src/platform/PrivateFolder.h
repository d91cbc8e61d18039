// Folders that only this user can enter: created with mode 0700, and used
// only when they are real folders (no link) owned by this user.
#pragma once
#include <QString>

namespace PrivateFolder {

// Makes sure the folder exists and is private; true when it may be used.
// An existing folder of ours with wider rights is narrowed to 0700; one
// owned by another user, a link or a file is refused and left alone.
bool ensure(const QString &path);

// The per-user base of the working folders: "quorlight" inside the user's
// cache folder, so that cache files outlive a session. Empty when it cannot
// be made private.
QString base();

} // namespace PrivateFolder
