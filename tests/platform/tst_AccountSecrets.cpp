/*
 * Checks where account secrets are kept: a file store readable only by its owner, a keychain store
 * that falls back to that file when no keyring service is reachable, and account saving that puts
 * the user name in preferences but the password digest only in the secret store. The last test
 * swaps in fake preference and secret stores through the globals and the platform layer, and
 * resets the global preferences when it ends.
 */
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "state/Globals.h"
#include "state/KxPrefs.h"
#include "helpers/VcAccount.h"
#include "mock/AccountSecretStoreFake.h"
#include "platform/AccountSecrets.h"
#include "platform/FileSecretStore.h"
#include "platform/KeychainSecretStore.h"
#include "mock/PreferencesStoreFake.h"

#include <QFileInfo>
#include <QJsonDocument>

class tst_AccountSecrets : public QObject
{
  Q_OBJECT

private slots:
  // Runs once before any test, so the keychain store in keychainFallsBackToTheFile finds no bus to
  // use.
  void initTestCase()
  {
    // No keyring service: the tests must never reach the user's keyring.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
  }

  // The file keeps each account's secret where only the user can read it.
  void fileStoreIsOwnerOnly()
  {
    QTemporaryDir dir;
    // The path's folders do not exist yet, so the checks below also cover the folder the store
    // makes.
    const QString path = dir.filePath("conf/quorlight/secrets.json");
    FileSecretStore store(path);
    QVERIFY(store.setSecret("alice", "A1"));
    QVERIFY(store.setSecret("bob", "B2"));
    QCOMPARE(store.secret("alice"), QStringLiteral("A1"));
    // Every group and other bit; neither the file nor its folder may have any of them set.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(path).permissions() & others, QFileDevice::Permissions());
    QVERIFY(QFileInfo(path).permissions().testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(QFileInfo(QFileInfo(path).absolutePath()).permissions() & others, QFileDevice::Permissions());
    QVERIFY(store.removeSecret("alice"));
    QCOMPARE(store.secret("alice"), QString());
    QCOMPARE(store.secret("bob"), QStringLiteral("B2"));

    // A file that others can read is not trusted.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    QCOMPARE(store.secret("bob"), QString());
  }

  // Without a keyring the secret goes to the owner-only file, and comes back.
  void keychainFallsBackToTheFile()
  {
    QTemporaryDir dir;
    const QString path = dir.filePath("secrets.json");
    KeychainSecretStore store(QStringLiteral("Quorlight test"), path);
    QVERIFY(store.setSecret("alice", "D1G3ST"));
    QCOMPARE(store.secret("alice"), QStringLiteral("D1G3ST"));
    // A separate file store at the same path reads the value, which shows the keychain store wrote
    // it there.
    QCOMPARE(FileSecretStore(path).secret("alice"), QStringLiteral("D1G3ST"));
    QVERIFY(store.removeSecret("alice"));
    QCOMPARE(store.secret("alice"), QString());
  }

  // The account's name is a preference; its password digest never is.
  void accountDigestStaysOutOfPreferences()
  {
    auto *prefsStore = new PreferencesStoreFake;
    auto *secrets = new AccountSecretStoreFake;
    // The platform layer receives the fake as a unique_ptr; the raw pointer is kept for inspecting
    // what was stored.
    Platform::setAccountSecrets(std::unique_ptr<AccountSecretStore>(secrets));
    Globals::oGlbPrefs = std::make_shared<KxPrefs>(true, prefsStore);
    // A stale password preference is put in first so that Save can be seen to drop it.
    prefsStore->values.insert(VcAccount::kPasswordKey, "OLD");
    const QString digest = VcAccount::PasswordDigest("open sesame");
    QCOMPARE(digest, QStringLiteral("54EF36EC71201FDF9D1423FD26F97F6B"));

    QVERIFY(VcAccount::Save("alice", digest));
    QCOMPARE(Globals::sGlbVcUsername, QStringLiteral("alice"));
    QCOMPARE(Globals::sGlbVcPassword, digest);
    QCOMPARE(secrets->secrets.value("alice"), digest);
    const QByteArray prefs = QJsonDocument(prefsStore->values).toJson();
    QVERIFY(prefs.contains("alice"));
    // The digest's text must appear nowhere in the serialized preferences, under any key.
    QVERIFY(!prefs.contains(digest.toLatin1()));
    QVERIFY(!prefsStore->values.contains(VcAccount::kPasswordKey));

    Globals::sGlbVcUsername.clear();
    Globals::sGlbVcPassword.clear();
    VcAccount::Load();
    // Load completes later, so the check waits until it no longer reports loading before reading
    // the password.
    QTRY_VERIFY_WITH_TIMEOUT(!VcAccount::IsLoading(), TestSupport::kWaitMs);
    QCOMPARE(Globals::sGlbVcPassword, digest);

    QVERIFY(VcAccount::Save("bob", VcAccount::PasswordDigest("x")));  // the old account's secret goes
    QVERIFY(!secrets->secrets.contains("alice"));
    QVERIFY(VcAccount::Save("", digest));  // no account: nothing kept
    QCOMPARE(Globals::sGlbVcPassword, QString());
    QVERIFY(secrets->secrets.isEmpty());
    Globals::oGlbPrefs.reset();
  }
};

QUOR_TEST_MAIN(tst_AccountSecrets)
#include "tst_AccountSecrets.moc"
