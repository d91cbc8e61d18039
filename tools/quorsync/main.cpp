// quorsync: the stand-in subtitle sync helper. Every run answers one request
// of the application, given as its argument vector: "dump" reads a subtitle
// file into cue records, "suggest" finds by how much a subtitle must move to
// match its video, measured against the catalogue that QUOROS_CATALOGUE names.
#include "DumpRequest.h"
#include "HelperRun.h"
#include "SuggestRequest.h"
#include "SyncRequestForms.h"
#include "shared/BuiltInDefaults.h"

#include <QCoreApplication>

namespace {

void answer(const Request &request, AnswerWriter &out)
{
  if (request.word == QLatin1String("dump"))
    DumpRequest::run(request, out);
  else
    SuggestRequest::run(request, out);
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  const HelperRun::Helper quorsync{"QUORSYNC", "QUORSYNC_CHECK_TEXT", BuiltInDefaults::kQuorsyncCheckText,
                                   SyncRequestForms::forms(), "-l"};
  return HelperRun::run(app.arguments().mid(1), quorsync, &answer);
}
