// The video a request names, probed, or the error text that answers the
// request instead: a missing tool, a missing file, a file that is no video.
#pragma once
#include "VideoProbe.h"

#include <QString>

namespace VideoInput {

bool probe(const QString &path, VideoProbe &probe, QString &error);

} // namespace VideoInput
