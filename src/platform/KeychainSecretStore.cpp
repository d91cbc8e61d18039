#include "platform/KeychainSecretStore.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

namespace {

// How long a keyring may take to answer before it counts as unavailable.
constexpr int kPatienceMs = 10000;

// Runs the job to its end (or until the keyring stops answering).
QKeychain::Error run(QKeychain::Job &job)
{
  job.setAutoDelete(false);
  QEventLoop loop;
  bool finished = false;
  QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
    finished = true;
    loop.quit();
  });
  QTimer::singleShot(kPatienceMs, &loop, &QEventLoop::quit);
  job.start();
  if (!finished)
    loop.exec();
  return finished ? job.error() : QKeychain::NoBackendAvailable;
}

// Errors after which the secret goes to the file: there is no keyring to
// use. A refusal by the user is not one of them.
bool keyringMissing(QKeychain::Error error)
{
  return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented
         || error == QKeychain::OtherError;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, QString fallbackFilePath)
  : sService(std::move(service)), oFallback(std::move(fallbackFilePath))
{
}

QString KeychainSecretStore::secret(const QString &account)
{
  QKeychain::ReadPasswordJob job(sService);
  job.setKey(account);
  if (run(job) == QKeychain::NoError)
    return job.textData();
  // Not in the keyring (or no keyring): it may have been kept in the file.
  return oFallback.secret(account);
}

void KeychainSecretStore::requestSecret(const QString &account, std::function<void(const QString &)> done)
{
  // The keyring's own job runs without a loop of ours; it deletes itself.
  auto *job = new QKeychain::ReadPasswordJob(sService);
  job->setKey(account);
  job->setAutoDelete(true);
  QObject::connect(job, &QKeychain::Job::finished, job, [fallback = oFallback, job, account, done = std::move(done)]() mutable {
    // Not in the keyring (or no keyring): it may have been kept in the file.
    done(job->error() == QKeychain::NoError ? job->textData() : fallback.secret(account));
  });
  job->start();
}

bool KeychainSecretStore::setSecret(const QString &account, const QString &secret)
{
  QKeychain::WritePasswordJob job(sService);
  job.setKey(account);
  job.setTextData(secret);
  const QKeychain::Error error = run(job);
  if (error == QKeychain::NoError)
    return oFallback.removeSecret(account);
  return keyringMissing(error) && oFallback.setSecret(account, secret);
}

bool KeychainSecretStore::removeSecret(const QString &account)
{
  QKeychain::DeletePasswordJob job(sService);
  job.setKey(account);
  const QKeychain::Error error = run(job);
  const bool keyringClear = error == QKeychain::NoError || error == QKeychain::EntryNotFound || keyringMissing(error);
  return oFallback.removeSecret(account) && keyringClear;
}
