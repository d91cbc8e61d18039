// "convert": runs the conversion job that the job file describes and reports
// its progress in chunks: "ffmpeg: done/total" (milliseconds of the video)
// while the video and audio are written, "mp4track: n/total" for each
// subtitle track, "mp4tags: setting tags", when optimising "MP4Box:
// optimizing file" and "ISO File Writing: (NN/100)", "osascript: Adding to
// TV" before the import into the TV library, and "done". Any failure ends
// with one error chunk and leaves neither the output file nor anything in the
// library behind.
#pragma once
#include "AnswerWriter.h"
#include "Request.h"

namespace ConvertRequest {

void run(const Request &request, AnswerWriter &out);

} // namespace ConvertRequest
