#include "platform/AccountSecrets.h"

#include "platform/KeychainSecretStore.h"

namespace Platform {
namespace {
std::unique_ptr<AccountSecretStore> g_accountSecrets;
}

AccountSecretStore &accountSecrets()
{
  if (!g_accountSecrets)
    g_accountSecrets = std::make_unique<KeychainSecretStore>(QStringLiteral("Quorlight"),
                                                             FileSecretStore::defaultFilePath());
  return *g_accountSecrets;
}

void setAccountSecrets(std::unique_ptr<AccountSecretStore> store)
{
  g_accountSecrets = std::move(store);
}

} // namespace Platform
