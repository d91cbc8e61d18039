#include "helpers/VcAccount.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "helpers/DebugLog.h"
#include "platform/AccountSecretStore.h"
#include "platform/AccountSecrets.h"
#include "state/SessionState.h"
#include "i18n/Loc.h"

#include <QCoreApplication>
#include <QTimer>

#include <QCryptographicHash>
#include <QStringList>

namespace VcAccount {

QString PasswordDigest(const QString &password)
{
  return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}

namespace {

// The load whose answer is awaited; a newer load or a save makes an older
// answer stale.
quint64 g_load = 0;
bool g_loading = false;
// The account whose secret this run last loaded or saved, and whether the
// digest mirrored for it is what the secret store holds.
QString g_account;
bool g_digestKnown = false;

void Finish(quint64 load, const QString &name, const QString &digest, bool timedOut)
{
  if (load != g_load || !g_loading)
    return;
  g_loading = false;
  if (Globals::sGlbVcUsername == name)
    Globals::sGlbVcPassword = digest;
  // A store that could not be read answers as one that keeps nothing: only
  // a digest given is known to be the stored one.
  g_digestKnown = !timedOut && !digest.isEmpty();
  DebugLog::NoteSecrets();
  if (timedOut) {
    Globals::sGlbLoginError = Loc::kErrorKeyringUnreadable();
    emit SessionState::instance()->SignonStatusChanged();
  }
  emit SessionState::instance()->AccountLoaded();
}

} // namespace

void Load()
{
  const QString name = Globals::oGlbPrefs ? Globals::oGlbPrefs->LoadKey(QLatin1String(kUsernameKey), QString())
                                          : QString();
  Globals::sGlbVcUsername = name;
  Globals::sGlbVcPassword.clear();
  DebugLog::NoteSecrets();
  const quint64 load = ++g_load;
  g_account = name;
  g_digestKnown = name.isEmpty();
  if (name.isEmpty()) {
    g_loading = false;
    return;
  }
  g_loading = true;
  Platform::accountSecrets().requestSecret(name, [load, name](const QString &digest) {
    Finish(load, name, digest, false);
  });
  QTimer::singleShot(iKeyringPatienceMs, QCoreApplication::instance(),
                     [load, name] { Finish(load, name, QString(), true); });
}

bool IsLoading()
{
  return g_loading;
}

bool Save(const QString &username, const QString &passwordDigest)
{
  // What is saved now wins over a keyring answer still awaited.
  ++g_load;
  g_loading = false;
  const QString digest = username.isEmpty() ? QString() : passwordDigest;
  AccountSecretStore &secrets = Platform::accountSecrets();
  // The account whose secret is kept is the one last stored, whatever the
  // globals say by now: Reset All and the account page change them before
  // they save. An account left behind keeps no secret.
  QStringList leftBehind;
  if (Globals::oGlbPrefs)
    leftBehind << Globals::oGlbPrefs->LoadKey(QLatin1String(kUsernameKey), QString());
  leftBehind << Globals::sGlbVcUsername;
  leftBehind.removeDuplicates();
  for (const QString &old : std::as_const(leftBehind)) {
    if (!old.isEmpty() && old != username)
      secrets.removeSecret(old);
  }
  const bool kept = username.isEmpty() || secrets.setSecret(username, digest);
  if (Globals::oGlbPrefs) {
    Globals::oGlbPrefs->SaveKey(QLatin1String(kUsernameKey), username);
    Globals::oGlbPrefs->RemoveKey(QLatin1String(kPasswordKey));
  }
  Globals::sGlbVcUsername = username;
  Globals::sGlbVcPassword = digest;
  DebugLog::NoteSecrets();
  g_account = username;
  g_digestKnown = kept;
  return kept;
}

void SaveAtQuit(const QString &username, const QString &passwordDigest)
{
  const bool sameAccount = username == g_account;
  if (!sameAccount || g_digestKnown || !passwordDigest.isEmpty()) {
    Save(username, passwordDigest);
    return;
  }
  // The digest was never read: the stored one stays as it is.
  if (Globals::oGlbPrefs) {
    Globals::oGlbPrefs->SaveKey(QLatin1String(kUsernameKey), username);
    Globals::oGlbPrefs->RemoveKey(QLatin1String(kPasswordKey));
  }
}

} // namespace VcAccount
