// The preferences file: typed JSON written atomically (a write that fails
// keeps the file), and a bad file kept aside instead of being overwritten.
#include "common/FileSizeLimit.h"
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "state/KxPrefs.h"
#include "platform/JsonPreferencesStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

// Each slot makes its own QTemporaryDir, so no slot ever sees a preferences file left by another.
class TestJsonPreferencesStore : public QObject
{
  Q_OBJECT

  static QByteArray readAll(const QString &path)
  {
    QFile f(path);
    // A file that cannot be opened (missing, or a folder at that path) reads as an empty array, so
    // comparisons fail instead of stopping the test.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

private slots:
  void valuesSurviveARestart()
  {
    QTemporaryDir dir;
    // The "quorlight" folder does not exist yet, so the flush below can only succeed if the store
    // creates the missing folder before writing.
    const QString path = dir.filePath(QStringLiteral("quorlight/preferences.json"));
    {
      JsonPreferencesStore store(path);
      // KxPrefs reads and writes every key through the store passed as its second argument, so the
      // file on disk reflects its SaveKey calls.
      KxPrefs prefs(true, &store);
      // On disk -1 appears as 4294967295, which is 2^32 - 1, the unsigned 32-bit form; reading it
      // back turns it into -1 again.
      prefs.SaveKey(QStringLiteral("iWinTop"), -1);
      prefs.SaveKey(QStringLiteral("sSearchLangs"), QStringList{QStringLiteral("ger")});
      prefs.SaveKey(QStringLiteral("bAutoSave"), false);
      // 1.5e9 is saved as a double, and the later read must return exactly 1.5e9.
      prefs.SaveKey(QStringLiteral("iNextVersionCheck"), 1.5e9);
      QVERIFY(store.flush());
    }
    // The file is parsed directly, bypassing the store, so the JSON form itself is checked.
    const QJsonObject onDisk = QJsonDocument::fromJson(readAll(path)).object();
    QCOMPARE(onDisk.value(QStringLiteral("iWinTop")), QJsonValue(4294967295.0));
    // A string list is kept as a JSON array of strings.
    QCOMPARE(onDisk.value(QStringLiteral("sSearchLangs")), QJsonValue(QJsonArray{QStringLiteral("ger")}));
    // Masking keeps only the group and others read bits; the result must be empty, so only the
    // owner may read the file.
    QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

    // A second store on the same path stands for a restart: everything it returns must come from
    // the file.
    JsonPreferencesStore again(path);
    KxPrefs prefs(true, &again);
    // The stored 4294967295 must come back as qint64 -1, so the read undoes the unsigned form
    // written above.
    QCOMPARE(prefs.LoadKey(QStringLiteral("iWinTop"), 0), qint64(-1));
    QCOMPARE(prefs.LoadKey(QStringLiteral("sSearchLangs"), QStringList()), QStringList{QStringLiteral("ger")});
    QCOMPARE(prefs.LoadKey(QStringLiteral("bAutoSave"), true), false);
    QCOMPARE(prefs.LoadKey(QStringLiteral("iNextVersionCheck"), 0.0), 1.5e9);
  }

  // Changes reach the disk by themselves, without an explicit flush.
  void changesAreWrittenSoon()
  {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    JsonPreferencesStore store(path);
    store.setValue(QStringLiteral("sAppTitle"), QStringLiteral("Vellum Catalog"));
    // There is no flush here: QTRY polls the file until the store's own write lands or kWaitMs
    // runs out.
    QTRY_VERIFY_WITH_TIMEOUT(readAll(path).contains("Vellum Catalog"), TestSupport::kWaitMs);
    // A removal must also reach the disk by itself.
    store.remove(QStringLiteral("sAppTitle"));
    QTRY_VERIFY_WITH_TIMEOUT(!readAll(path).contains("Vellum Catalog"), TestSupport::kWaitMs);
  }

  void badFileIsKeptAside_data()
  {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("asFolder");
    // This JSON is cut short, so it does not parse.
    QTest::newRow("not JSON") << QByteArray("{\"bAutoSave\": tru") << false;
    // This JSON parses, but its top level is an array, not an object.
    QTest::newRow("a JSON list") << QByteArray("[1, 2]") << false;
    // Here a folder sits at the file's path, so it cannot be read as a file; the content column is
    // unused.
    QTest::newRow("unreadable") << QByteArray() << true;
  }

  void badFileIsKeptAside()
  {
    QFETCH(QByteArray, content);
    QFETCH(bool, asFolder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    if (asFolder) {
      // mkpath turns the preferences path itself into a directory.
      QVERIFY(QDir().mkpath(path));
    } else {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(content);
    }

    JsonPreferencesStore store(path);
    KxPrefs prefs(true, &store);
    // Nothing is taken from the bad file: the default true is what comes back.
    QCOMPARE(prefs.LoadKey(QStringLiteral("bAutoSave"), true), true);
    QVERIFY(!store.setAsidePath().isEmpty());
    // The bad file was moved aside to a name made of the path plus ".bad-" and a suffix.
    QVERIFY(store.setAsidePath().startsWith(path + QStringLiteral(".bad-")));
    if (!asFolder)
      QCOMPARE(readAll(store.setAsidePath()), content);

    // After the move, a new file is written at the original path, and the set-aside copy must
    // still hold the old bytes afterwards.
    prefs.SaveKey(QStringLiteral("bAutoSave"), false);
    QVERIFY(store.flush());
    QCOMPARE(QJsonDocument::fromJson(readAll(path)).object().value(QStringLiteral("bAutoSave")), QJsonValue(false));
    if (!asFolder)
      QCOMPARE(readAll(store.setAsidePath()), content);
  }

  // A write that fails on the way (a full disk) leaves the file as it was
  // and the changes pending: the next write with room has them.
  void fullDiskKeepsTheFileAndTheChanges()
  {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    JsonPreferencesStore store(path);
    store.setValue(QStringLiteral("sAppTitle"), QStringLiteral("Vellum Catalog"));
    QVERIFY(store.flush());
    const QByteArray before = readAll(path);
    // 400 characters make the new content much larger than the file already written.
    const QString longer(400, QLatin1Char('x'));
    store.setValue(QStringLiteral("sAppTitle"), longer);
    bool written = true;
    {
      // While fullDisk is in scope, files may grow no larger than the old file, so the longer
      // content cannot be written; the limit ends with the block.
      const FileSizeLimit fullDisk(before.size());
      QVERIFY(fullDisk.isSet());
      // This declares the warning as expected, so it is not printed, and the test fails if it
      // never comes.
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Preferences could not be written to ")));
      written = store.flush();
    }
    QVERIFY(!written);
    // The old file must be unchanged byte for byte, so a failed write never replaces it.
    QCOMPARE(readAll(path), before);
    // With the limit gone, the same pending change is written, so the failed flush did not drop
    // it.
    QVERIFY(store.flush());
    QCOMPARE(QJsonDocument::fromJson(readAll(path)).object().value(QStringLiteral("sAppTitle")), QJsonValue(longer));
  }

  void pendingChangesAreWrittenOnDestruction()
  {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preferences.json"));
    {
      JsonPreferencesStore store(path);
      // The value is set and never flushed; only the destructor at the end of this block can write
      // it.
      store.setValue(QStringLiteral("iProcessDelay"), 100);
    }
    QCOMPARE(QJsonDocument::fromJson(readAll(path)).object().value(QStringLiteral("iProcessDelay")), QJsonValue(100));
  }
};

QUOR_TEST_MAIN(TestJsonPreferencesStore)
#include "tst_jsonpreferencesstore.moc"
