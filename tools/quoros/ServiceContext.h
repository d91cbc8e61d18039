// What every request handler works with: the parsed request, the answer
// writer, the catalogue (with the uploads of the state file), the state file
// and the caller's account.
#pragma once
#include "AnswerWriter.h"
#include "Catalogue.h"
#include "MovieHash.h"
#include "Request.h"
#include "StateStore.h"

#include <memory>
#include <optional>

class ServiceContext
{
public:
  ServiceContext(const Request &request, AnswerWriter &out);

  const Request &request() const { return m_request; }
  AnswerWriter &out() { return m_out; }

  // Loads the catalogue named by QUOROS_CATALOGUE (or the demo catalogue);
  // on failure writes the error record and returns false.
  bool loadCatalogue();
  const Catalogue &catalogue() const { return m_catalogue; }
  StateStore &state() { return *m_state; }

  // The account of the caller: from the account options when given, else
  // from the session token when needsToken. "" is an anonymous session. On
  // failure writes "401 Unauthorized" and returns nothing.
  std::optional<QString> caller(bool needsToken);

  // The video's hash, or the subtitle file's bytes; on failure these write
  // the error record and return false.
  bool hashVideo(const QString &path, MovieHash &hash);
  bool readSubtitle(const QString &path, QByteArray &bytes);

  // The download quota left today for the account ("" for anonymous).
  int quotaLeft(const QJsonObject &state, const QString &user) const;
  int quotaLimit(const QString &user) const;

  // The address of the service's web site.
  QString site() const;

private:
  const Request &m_request;
  AnswerWriter &m_out;
  Catalogue m_catalogue;
  std::unique_ptr<StateStore> m_state;
};
