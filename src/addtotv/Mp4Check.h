// Whether a file is an MP4 as the TV library takes it: its first box is
// "ftyp" and a "moov" box follows among its top-level boxes. Only the box
// headers are read, so the check is quick whatever the file's size.
#pragma once
#include <QString>

namespace Mp4Check {

bool IsMp4(const QString &path);

} // namespace Mp4Check
