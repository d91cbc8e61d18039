// The service account: its user name is a preference ("sVcUsername"), the
// digest of its password lives in the account secret store (the desktop
// keyring), never in the preferences. Globals::sGlbVcUsername and
// Globals::sGlbVcPassword mirror them while the application runs.
#pragma once

#include <QString>

namespace VcAccount {

inline constexpr const char *kUsernameKey = "sVcUsername";
// The preference that once held the digest; it is never written.
inline constexpr const char *kPasswordKey = "sVcPassword";

// The password's digest as the service expects it: MD5 of its UTF-8 bytes,
// 32 upper-case hexadecimal digits. The password itself is never kept.
QString PasswordDigest(const QString &password);

// Loads the user name into Globals at once, and its password digest once the
// keyring answers, without waiting for it: a keyring may take its time or
// ask the user. Until it has answered (or kKeyringPatienceMs have passed,
// after which the digest counts as not found and the sign-on text says that
// the password could not be read), IsLoading is true and no log-in with the
// account is sent. SessionState::AccountLoaded tells when it is done.
void Load();
bool IsLoading();
inline int iKeyringPatienceMs = 30000;

// Keeps the account and puts it into Globals. An empty user name clears both
// values. False when the secret store could not keep the digest.
bool Save(const QString &username, const QString &passwordDigest);

// Keeps the account at quit, from its mirrors. The user name is always
// saved; the secret store is written only when this run knows what it
// holds (the keyring gave the digest, or this run saved one) or the
// account changed. An empty digest that merely stands for a keyring that
// has not answered, could not be read or ran out of patience would
// otherwise replace the stored one, and the next start could not sign on.
void SaveAtQuit(const QString &username, const QString &passwordDigest);

} // namespace VcAccount
