// The account fields' rules at the close of the preferences window.
#include "preferences/CredentialRules.h"

#include "helpers/VcAccount.h"

namespace CredentialRules {

CredentialOutcome Apply(const QString &typedName, const QString &typedPassword, const QString &storedName,
                        const QString &storedDigest)
{
  CredentialOutcome out{storedName, storedDigest, false};
  // An empty typed password keeps the stored digest instead of setting an empty one.
  const QString digest = typedPassword.isEmpty() ? QString() : VcAccount::PasswordDigest(typedPassword);
  if (!digest.isEmpty() && digest.compare(storedDigest, Qt::CaseInsensitive) != 0)
    out.changed = true;
  else
    out.changed = typedName.compare(storedName, Qt::CaseInsensitive) != 0;
  if (!digest.isEmpty())
    out.passwordDigest = digest;
  // Applied last, so an empty name clears the digest even after a typed password, while changed
  // keeps the result of the comparison above.
  if (typedName.isEmpty()) {
    out.username.clear();
    out.passwordDigest.clear();
  } else {
    out.username = typedName;
  }
  return out;
}

} // namespace CredentialRules
