// The bytes of a subtitle file as quorsync reads its cues: a UTF-8
// byte-order mark is dropped, UTF-16 and UTF-32 text (known by its
// byte-order mark) becomes UTF-8, since the answer's records need
// ASCII-compatible bytes; every other file stays byte for byte as it is.
#pragma once
#include <QByteArray>

namespace SubtitleBytes {

QByteArray forCues(const QByteArray &bytes);

} // namespace SubtitleBytes
