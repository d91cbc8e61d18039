// quoros: the stand-in service helper. Every run answers one request of the
// application, given as its argument vector, with "{|}"-separated records on
// standard output, from the catalogue named by QUOROS_CATALOGUE.
#include "AnswerWriter.h"
#include "GetRequest.h"
#include "IdentifyRequests.h"
#include "LoginRequest.h"
#include "MetaRequest.h"
#include "RequestParser.h"
#include "SearchRequests.h"
#include "ServiceContext.h"
#include "StartRequest.h"
#include "TestControls.h"
#include "UploadRequests.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>

#include <functional>

namespace {

using Handler = std::function<void(ServiceContext &)>;

// Maps each request word, including two-part words such as "list -i", to its handler; the table is
// built once, on first use.
const QHash<QString, Handler> &handlers()
{
  static const QHash<QString, Handler> table = {
    {QStringLiteral("login"), &LoginRequest::run},
    {QStringLiteral("getbest"), &SearchRequests::getBest},
    {QStringLiteral("list"), &SearchRequests::listForVideo},
    {QStringLiteral("list -i"), &SearchRequests::listForImdb},
    {QStringLiteral("get"), &GetRequest::run},
    {QStringLiteral("meta"), &MetaRequest::run},
    {QStringLiteral("guessit"), &IdentifyRequests::guessIt},
    {QStringLiteral("info"), &IdentifyRequests::info},
    {QStringLiteral("info -i"), &IdentifyRequests::info},
    {QStringLiteral("ldetect"), &IdentifyRequests::detectLanguage},
    {QStringLiteral("chksubhash"), &UploadRequests::checkHash},
    {QStringLiteral("tryupload"), &UploadRequests::tryUpload},
    {QStringLiteral("upload"), &UploadRequests::upload},
  };
  return table;
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  // The program name is dropped, so args[0] is the request word.
  const QStringList args = app.arguments().mid(1);
  // Recording, delay and hold come before parsing, so they apply even to requests that fail to
  // parse.
  TestControls::record(args);
  if (const int delay = TestControls::delayFor(args.value(0)))
    QThread::msleep(ulong(delay));
  TestControls::holdFor(args.value(0));

  // The writer takes its delimiter from the raw arguments, so a parse error can already be
  // written.
  AnswerWriter out(RequestParser::delimiterOf(args));
  Request request;
  QString error;
  if (!RequestParser().parse(args, request, error)) {
    out.error(error);
    return 1;
  }
  // "start" is answered without the catalogue and is never subject to a forced error.
  if (request.word == QLatin1String("start")) {
    StartRequest::run(request, out);
    return out.wroteError() ? 1 : 0;
  }
  const QString forced = TestControls::forcedErrorFor(request.word);
  // A forced error replaces the answer before the catalogue is loaded.
  if (!forced.isNull()) {
    out.error(forced);
    return 1;
  }
  ServiceContext context(request, out);
  // When the catalogue does not load, no handler runs and the exit code follows wroteError.
  if (context.loadCatalogue())
    handlers().value(request.word)(context);
  // The exit code is 1 whenever an error record was written, 0 otherwise.
  return out.wroteError() ? 1 : 0;
}
