/*
 * Handles the convert request. Test controls may end it first; otherwise the tools, the job file,
 * the files it names and the input video are checked in that order, and the conversion runs only
 * when every check passes. A failure in preparation or in the conversion is written as one error
 * chunk.
 */
#include "ConvertRequest.h"

#include "Conversion.h"
#include "ConvertControls.h"
#include "ConversionJob.h"
#include "KillSafety.h"
#include "ToolRun.h"
#include "VideoInput.h"

#include <csignal>

#include <unistd.h>

namespace ConvertRequest {
namespace {

// A job that can be converted, or the error text that answers it.
bool prepare(const Request &request, ConversionJob &job, VideoProbe &probe, QString &error)
{
  // The checks stop at the first failure, which leaves its text in error; the probe runs only
  // after the job has passed its checks.
  return ToolRun::toolsPresent(error) && ConversionJob::read(request.operand(0), job, error) && job.check(error)
         && VideoInput::probe(job.input, probe, error);
}

} // namespace

void run(const Request &request, AnswerWriter &out)
{
  // SIGKILL cannot be caught, so no output and no last words leave the process.
  if (ConvertControls::failsAt("crash"))
    ::kill(::getpid(), SIGKILL);
  if (ConvertControls::failsAt("nothing"))
    return;
  if (ConvertControls::failsAt("chatter")) {  // text no progress row knows
    out.record({QStringLiteral("all went well")});
    return;
  }
  // _exit skips destructors and flushing, so the status is 1 and nothing is written.
  if (ConvertControls::failsAt("status"))
    ::_exit(1);
  // The last words are set only after the test exits above, so they are written only when a
  // running conversion is ended.
  KillSafety::setLastWords(ConvertControls::lastWords());
  const ProgressOutput progress;
  ConversionJob job;
  VideoProbe probe;
  QString error;
  if (prepare(request, job, probe, error)) {
    Conversion conversion(job, probe, progress);
    // A successful run writes nothing more here, because the progress chunks come from the
    // conversion itself.
    if (conversion.run(error))
      return;
  }
  out.error(error);
  out.flush();
}

} // namespace ConvertRequest
