// quoros: the stand-in service helper. Every run answers one request of the
// application, given as its argument vector, with "{|}"-separated records on
// standard output, from the catalogue named by QUOROS_CATALOGUE.
#include "GetRequest.h"
#include "HelperRun.h"
#include "IdentifyRequests.h"
#include "LoginRequest.h"
#include "MetaRequest.h"
#include "SearchRequests.h"
#include "ServiceContext.h"
#include "ServiceRequestForms.h"
#include "StartRequest.h"
#include "UploadRequests.h"
#include "shared/BuiltInDefaults.h"

#include <QCoreApplication>
#include <QHash>

#include <functional>

namespace {

using Handler = std::function<void(ServiceContext &)>;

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

void answer(const Request &request, AnswerWriter &out)
{
  if (request.word == QLatin1String("start")) {
    StartRequest::run(request, out);
    return;
  }
  ServiceContext context(request, out);
  if (context.loadCatalogue())
    handlers().value(request.word)(context);
}

} // namespace

int main(int argc, char *argv[])
{
  QCoreApplication app(argc, argv);
  const HelperRun::Helper quoros{"QUOROS", "QUOROS_CHECK_TEXT", BuiltInDefaults::kQuorosCheckText,
                                 ServiceRequestForms::forms(), "-d"};
  return HelperRun::run(app.arguments().mid(1), quoros, &answer);
}
