// "getinfo": probes a video and answers getinfo{|}<text subtitle tracks>{|}
// <conversion kind 1 to 4>{|}<duration in whole seconds>.
#pragma once
#include "AnswerWriter.h"
#include "Request.h"

namespace GetInfoRequest {

void run(const Request &request, AnswerWriter &out);

} // namespace GetInfoRequest
