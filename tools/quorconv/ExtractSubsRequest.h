// "extractsubs": writes each text subtitle track of the video as a UTF-8 SRT
// file into the "-o" folder, named prefix + video base name + "." + track
// number + "." + two-letter language code (left out when the track has
// none) + ".srt", and answers extractsubs{|}saved{|}<path> for each, after
// all of them are written. A video without such tracks answers one
// extractsubs{|}none{|}<video> record, which the application ignores, so that
// the answer is never empty. When a track cannot be written, the files of
// this run are removed again and the answer is one error.
#pragma once
#include "AnswerWriter.h"
#include "Request.h"

namespace ExtractSubsRequest {

void run(const Request &request, AnswerWriter &out);

} // namespace ExtractSubsRequest
