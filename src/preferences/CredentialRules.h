// What closing the preferences window makes of the account fields: whether
// the credentials changed (which forces a new log-in) and what is kept. Only
// the digest of a typed password is ever kept, never the password.
#pragma once

#include <QString>

struct CredentialOutcome
{
  QString username;
  QString passwordDigest;
  bool changed = false;
};

namespace CredentialRules {

// The fields as typed against the account as stored. A typed password counts
// as a change when its digest differs from the stored one (ignoring case);
// otherwise only a user name that differs (ignoring case) is a change. An
// empty user name clears both name and digest, whatever was typed.
CredentialOutcome Apply(const QString &typedName, const QString &typedPassword, const QString &storedName,
                        const QString &storedDigest);

} // namespace CredentialRules
