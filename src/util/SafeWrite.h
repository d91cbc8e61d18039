// Writing a whole file so that a failure never leaves a truncated one: the
// bytes go to a new file beside the target, which replaces it only once
// they are all written. The Sync page's saves and the Add-to-TV page's Save
// As both write this way.
#pragma once

#include <QByteArray>
#include <QString>

namespace SafeWrite {

// False (with the reason) when the write failed; the target is then as it
// was, or absent when it did not exist.
bool Replace(const QString &target, const QByteArray &bytes, QString *error = nullptr);

}  // namespace SafeWrite
