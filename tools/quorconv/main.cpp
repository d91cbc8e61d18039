// quorconv: the stand-in converter. Every run answers one request of the
// application, given as its argument vector: "getinfo" probes a video,
// "extractsubs" writes its text subtitle tracks as SRT files, "convert" runs a
// conversion job into an MP4 and imports it into the TV library. The work is
// done by Debian's ffmpeg and ffprobe, found on the PATH.
#include "ConvRequestForms.h"
#include "ConvertRequest.h"
#include "ExtractSubsRequest.h"
#include "GetInfoRequest.h"
#include "HelperRun.h"
#include "KillSafety.h"
#include "shared/BuiltInDefaults.h"

#include <QCoreApplication>

namespace {

void answer(const Request &request, AnswerWriter &out)
{
  if (request.word == QLatin1String("getinfo"))
    GetInfoRequest::run(request, out);
  else if (request.word == QLatin1String("extractsubs"))
    ExtractSubsRequest::run(request, out);
  else
    ConvertRequest::run(request, out);
}

} // namespace

int main(int argc, char *argv[])
{
  KillSafety::install();
  QCoreApplication app(argc, argv);
  const HelperRun::Helper quorconv{"QUORCONV", "QUORCONV_CHECK_TEXT", BuiltInDefaults::kQuorconvCheckText,
                                   ConvRequestForms::forms(), "-d"};
  return HelperRun::run(app.arguments().mid(1), quorconv, &answer);
}
