/*
 * Probes the video named by the first operand and answers one getinfo record, or the probe's
 * error.
 */
#include "GetInfoRequest.h"

#include "VideoInput.h"

#include <cmath>

namespace GetInfoRequest {

void run(const Request &request, AnswerWriter &out)
{
  VideoProbe probe;
  QString error;
  if (!VideoInput::probe(request.operand(0), probe, error)) {
    out.error(error);
    return;
  }
  // The duration is rounded to the nearest second, so 59.5 seconds is reported as 60.
  out.record({QStringLiteral("getinfo"), QString::number(probe.textTracks.size()),
              QString::number(probe.conversionKind()), QString::number(qint64(std::llround(probe.durationSeconds)))});
}

} // namespace GetInfoRequest
