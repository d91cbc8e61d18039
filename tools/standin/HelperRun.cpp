// One run of a stand-in helper: controls, command line, forced error, answer.
#include "HelperRun.h"

#include "CheckValue.h"
#include "TestControls.h"

#include <QThread>

#include <csignal>

namespace HelperRun {

int run(const QStringList &args, const Helper &helper, const Handler &handler)
{
  const TestControls controls(QLatin1String(helper.controlPrefix));
  controls.record(args);
  if (const int delay = controls.delayFor(args.value(0)))
    QThread::msleep(ulong(delay));
  controls.holdFor(args.value(0));

  const CheckValue check(helper.checkVariable, helper.checkText);
  const RequestParser parser(helper.forms, check, helper.delimiterOption);
  AnswerWriter out(parser.delimiterOf(args));
  controls.shape(out, args.value(0));
  Request request;
  QString error;
  if (!parser.parse(args, request, error)) {
    out.error(error);
    return 1;
  }
  const QString delimiterOption = QLatin1String(helper.delimiterOption);
  if (request.has(delimiterOption))
    out.setDelimiter(request.value(delimiterOption));
  const QString forced = controls.forcedErrorFor(request.word);
  if (!forced.isNull())
    out.error(forced);
  else
    handler(request, out);
  // A helper that dies after its answer: what it wrote is out (all of it,
  // or all but its last bytes), then it ends by a signal, as a crash does.
  if (controls.crashAfter(request.word)) {
    out.flushAllBut(size_t(controls.crashCutFor(request.word)));
    ::raise(SIGKILL);
  }
  return out.wroteError() ? 1 : 0;
}

} // namespace HelperRun
