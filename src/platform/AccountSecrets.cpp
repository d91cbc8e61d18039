/*
 * accountSecrets hands out the store kept in a ServiceSlot and gives the slot a maker of the
 * keychain store with its file fallback; setAccountSecrets puts another store in the slot.
 */
#include "platform/AccountSecrets.h"

#include "platform/KeychainSecretStore.h"
#include "platform/ServiceSlot.h"

namespace Platform {
namespace {
ServiceSlot<AccountSecretStore> g_accountSecrets;
}

AccountSecretStore &accountSecrets()
{
  return g_accountSecrets.get([] {
    return std::make_unique<KeychainSecretStore>(QStringLiteral("Quorlight"), FileSecretStore::defaultFilePath());
  });
}

void setAccountSecrets(std::unique_ptr<AccountSecretStore> store)
{
  g_accountSecrets.set(std::move(store));
}

} // namespace Platform
