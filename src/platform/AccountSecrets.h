// The store of the service account's secret in use. By default the desktop
// keyring with its owner-only file fallback, created on first use; tests
// install a fake.
#pragma once

#include <memory>

class AccountSecretStore;

namespace Platform {

AccountSecretStore &accountSecrets();
void setAccountSecrets(std::unique_ptr<AccountSecretStore> store);

} // namespace Platform
