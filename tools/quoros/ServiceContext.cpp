/*
 * Gives every request handler one place for the parsed request, the answer writer, the loaded
 * catalogue and the state file, plus checks that write their own error record when they fail. The
 * request and the writer are held by reference and must outlive the context. loadCatalogue must
 * succeed before state() or a token check in caller, since the state store is made only there.
 */
#include "ServiceContext.h"

#include "CatalogueSource.h"
#include "InputFiles.h"
#include "SessionTokens.h"

#include <cstdio>

ServiceContext::ServiceContext(const Request &request, AnswerWriter &out)
  : m_request(request)
  , m_out(out)
{
}

bool ServiceContext::loadCatalogue()
{
  QString error;
  if (!CatalogueSource::load(m_catalogue, error)) {
    std::fprintf(stderr, "quoros: %s\n", qPrintable(error));
    m_out.error(QStringLiteral("Error Code 5: the service catalogue cannot be read"));
    return false;
  }
  // The state file's place follows from the catalogue's folder.
  m_state = std::make_unique<StateStore>(StateStore::pathFor(m_catalogue.folder()));
  return true;
}

std::optional<QString> ServiceContext::caller(bool needsToken)
{
  const QString unauthorized = QStringLiteral("401 Unauthorized");
  if (m_request.hasAccount) {
    const Account *account = m_catalogue.account(m_request.user);
    // An unknown user and a wrong password give the same answer; the stored passwordMd5 is
    // compared with the "-p" text without regard to case.
    if (!account || account->passwordMd5.compare(m_request.password, Qt::CaseInsensitive) != 0) {
      m_out.error(unauthorized);
      return std::nullopt;
    }
    // The catalogue's spelling of the name is returned.
    return account->user;
  }
  // Without account options and without needsToken the caller is anonymous.
  if (!needsToken)
    return QString();
  QString error;
  const QString secret = m_state->secret(error);
  // An empty secret counts as a failure, answered with the text secret() set.
  if (secret.isEmpty()) {
    m_out.error(error);
    return std::nullopt;
  }
  const std::optional<QString> user = SessionTokens::verify(m_request.value(QStringLiteral("-t")), secret);
  if (!user)
    m_out.error(unauthorized);
  return user;
}

bool ServiceContext::hashVideo(const QString &path, MovieHash &hash)
{
  QString error;
  if (InputFiles::hashVideo(path, hash, error))
    return true;
  m_out.error(error);
  return false;
}

bool ServiceContext::readSubtitle(const QString &path, QByteArray &bytes)
{
  QString error;
  if (InputFiles::readSubtitle(path, bytes, error))
    return true;
  m_out.error(error);
  return false;
}

int ServiceContext::quotaLimit(const QString &user) const
{
  // An empty or unknown user gets the anonymous quota.
  const Account *account = user.isEmpty() ? nullptr : m_catalogue.account(user);
  return account ? account->quota : m_catalogue.anonymousQuota();
}

int ServiceContext::quotaLeft(const QJsonObject &state, const QString &user) const
{
  // Clamped so a day's use beyond the limit reads as 0.
  return qMax(0, quotaLimit(user) - StateStore::quotaUsedToday(state, user));
}

QString ServiceContext::site() const
{
  const QString named = qEnvironmentVariable("QUOROS_SITE");
  return named.isEmpty() ? m_catalogue.site() : named;
}
