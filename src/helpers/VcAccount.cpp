#include "helpers/VcAccount.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "helpers/DebugLog.h"
#include "platform/AccountSecretStore.h"
#include "platform/AccountSecrets.h"

#include <QCryptographicHash>

namespace VcAccount {

QString PasswordDigest(const QString &password)
{
  return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

void Load()
{
  const QString name = Globals::oGlbPrefs ? Globals::oGlbPrefs->LoadKey(QLatin1String(kUsernameKey), QString())
                                          : QString();
  Globals::sGlbVcUsername = name;
  Globals::sGlbVcPassword = name.isEmpty() ? QString() : Platform::accountSecrets().secret(name);
  DebugLog::NoteSecrets();
}

bool Save(const QString &username, const QString &passwordDigest)
{
  const QString digest = username.isEmpty() ? QString() : passwordDigest;
  AccountSecretStore &secrets = Platform::accountSecrets();
  if (!Globals::sGlbVcUsername.isEmpty() && Globals::sGlbVcUsername != username)
    secrets.removeSecret(Globals::sGlbVcUsername);
  const bool kept = username.isEmpty() || secrets.setSecret(username, digest);
  if (Globals::oGlbPrefs) {
    Globals::oGlbPrefs->SaveKey(QLatin1String(kUsernameKey), username);
    Globals::oGlbPrefs->RemoveKey(QLatin1String(kPasswordKey));
  }
  Globals::sGlbVcUsername = username;
  Globals::sGlbVcPassword = digest;
  DebugLog::NoteSecrets();
  return kept;
}

} // namespace VcAccount
