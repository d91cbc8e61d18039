// "suggest": by how much a subtitle must move to match its video. It reads
// the temporary SRT that the application wrote (what its preview shows) and
// compares its cue starts with those of the video's timing reference in the
// catalogue. Answers "suggestresult" with the shift in milliseconds, "0" when
// the subtitle is in sync and "-1" when no shift can be determined; a video
// under 10,240,000 bytes is too small to analyze. It never deletes the
// temporary SRT and writes nothing outside the cache folder ("-c"), which
// must be a writable folder.
#pragma once
#include <QtGlobal>

class AnswerWriter;
struct Request;

namespace SuggestRequest {

inline constexpr qint64 kMinVideoSize = 10240000;

void run(const Request &request, AnswerWriter &out);

} // namespace SuggestRequest
