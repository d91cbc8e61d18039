/*
 * Runs the notifier against a fake notification service carried by a private message-bus daemon:
 * the daemon starts once, the fake is exported on it from its own thread, and each test opens its
 * own named client connection. The tests check which text and hints reach the service under each
 * offered capability, when the application plays the alert sound itself, and that a slow
 * capability answer neither blocks Notify nor reorders notifications. The fake's recorded calls
 * grow over the whole run, so each test counts from the size it sees at its start.
 */
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "mock/AlertSoundFake.h"
#include "platform/DesktopServices.h"
#include "platform/FreedesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QMutex>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QThread>

namespace {

// Stands in for the desktop's notification service on a private bus.
class FakeNotificationService : public QObject
{
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
  // One received Notify, without the replaced id and the actions list, which the fake ignores.
  struct Call
  {
    QString app, icon, summary, body;
    QVariantMap hints;
    int timeout;
  };

  // Returns a copy under the lock, since the service thread appends while the test thread reads.
  QList<Call> calls()
  {
    QMutexLocker l(&lock);
    return received;
  }
  void setMarkup(bool on)
  {
    QMutexLocker l(&lock);
    markup = on;
  }
  // A service that shows notifications without their sounds.
  void setSound(bool on)
  {
    QMutexLocker l(&lock);
    sound = on;
  }
  // A slow service: its capability answer takes this long.
  void setAnswerDelay(int ms)
  {
    QMutexLocker l(&lock);
    delayMs = ms;
  }

public slots:
  // Sleeps outside the lock, so the test thread can still read calls or change settings during a
  // slow answer; the list always holds "body" and adds the others according to the flags.
  QStringList GetCapabilities()
  {
    int delay = 0;
    {
      QMutexLocker l(&lock);
      delay = delayMs;
    }
    QThread::msleep(ulong(delay));
    QMutexLocker l(&lock);
    QStringList offered{"body"};
    if (markup)
      offered << "body-markup";
    if (sound)
      offered << "sound";
    return offered;
  }
  uint Notify(const QString &app, uint, const QString &icon, const QString &summary,
              const QString &body, const QStringList &, const QVariantMap &hints, int timeout)
  {
    QMutexLocker l(&lock);
    received.append({app, icon, summary, body, hints, timeout});
    // The returned id is the number of calls so far, so ids run 1, 2, 3 across the whole run.
    return uint(received.size());
  }

private:
  QMutex lock;
  QList<Call> received;
  bool markup = true;
  bool sound = true;
  int delayMs = 0;
};

// A question to the bus itself on that connection has come back.
bool AnswersBack(const QDBusConnection &bus)
{
  // GetId is asked of the bus daemon itself, which answers whether or not a notification service
  // is registered.
  QDBusPendingCallWatcher watcher(bus.asyncCall(QDBusMessage::createMethodCall(
    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
    QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"))));
  QSignalSpy finished(&watcher, &QDBusPendingCallWatcher::finished);
  // False on a timeout or on an error reply.
  return finished.wait(TestSupport::kWaitMs) && !watcher.isError();
}

} // namespace

class tst_FreedesktopNotifier : public QObject
{
  Q_OBJECT

  QProcess daemon;
  QString address;
  QThread serviceThread;
  FakeNotificationService *service = nullptr;
  // Kept so that tests can read and clear what was played.
  AlertSoundFake *sounds = nullptr;  // owned by the platform layer

private slots:
  void initTestCase()
  {
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (exe.isEmpty())
      QSKIP("dbus-daemon is not installed");
    sounds = new AlertSoundFake;
    Platform::setAlertSound(std::unique_ptr<AlertSound>(sounds));
    // --print-address=1 makes the daemon write its address as the first line of standard output,
    // which is read next.
    daemon.start(exe, {"--session", "--nofork", "--print-address=1"});
    QVERIFY(daemon.waitForStarted(TestSupport::kWaitMs));
    // Polls in steps of up to 100 ms until a whole line is available.
    QTRY_VERIFY_WITH_TIMEOUT(daemon.canReadLine() || daemon.waitForReadyRead(100), TestSupport::kWaitMs);
    address = QString::fromUtf8(daemon.readLine()).trimmed();
    QVERIFY(!address.isEmpty());

    // The service answers on its own thread, as a real one in its own
    // process would.
    serviceThread.start();
    service = new FakeNotificationService;
    // Moved before it is exported, so its slots run on the service thread and a sleeping
    // GetCapabilities does not stall the test's event loop.
    service->moveToThread(&serviceThread);
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("service"));
    QVERIFY(bus.isConnected());
    QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), service,
                               QDBusConnection::ExportAllSlots));
    QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.Notifications")));
  }

  void cleanupTestCase()
  {
    // Deletion is posted to the service's own thread rather than done from this one.
    if (service)
      QMetaObject::invokeMethod(service, &QObject::deleteLater);
    serviceThread.quit();
    serviceThread.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("service"));
    QDBusConnection::disconnectFromBus(QStringLiteral("client"));
    if (daemon.state() != QProcess::NotRunning) {
      daemon.terminate();
      daemon.waitForFinished(TestSupport::kWaitMs);
    }
  }

  void sendsTheTextsAsData_data()
  {
    QTest::addColumn<bool>("markup");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QVariant>("hintValue");

    // Title and subtitle carry markup characters: a plain service gets subtitle and message as
    // written, joined by a newline, and a markup service gets them escaped; sound names are sent
    // as hints under other names, as Purr becomes complete here.
    QTest::newRow("plain service") << false << "Breaking <Bad> & \"Co\"" << "S01E02"
                                   << "Purr" << "Breaking <Bad> & \"Co\"\nS01E02"
                                   << "sound-name" << QVariant("complete");
    QTest::newRow("markup service") << true << "Breaking <Bad> & \"Co\"" << "S01E02"
                                    << "Submarine"
                                    << "Breaking &lt;Bad&gt; &amp; &quot;Co&quot;\nS01E02"
                                    << "sound-name" << QVariant("dialog-error");
    // An empty subtitle leaves only the message in the body, and an empty sound sends the
    // suppress-sound hint instead of a sound name.
    QTest::newRow("silent, empty subtitle") << true << "" << "Unable to Convert Video" << ""
                                            << "Unable to Convert Video"
                                            << "suppress-sound" << QVariant(true);
  }

  void sendsTheTextsAsData()
  {
    QFETCH(bool, markup);
    QFETCH(QString, subtitle);
    QFETCH(QString, message);
    QFETCH(QString, sound);
    QFETCH(QString, body);
    QFETCH(QString, hint);
    QFETCH(QVariant, hintValue);

    service->setMarkup(markup);
    const qsizetype before = service->calls().size();
    // A connection named "client" is reused by later rows and closed in cleanupTestCase.
    FreedesktopNotifier notifier(QDBusConnection::connectToBus(address, QStringLiteral("client")),
                                 QStringLiteral("Quorlight"), TestSupport::kWaitMs);
    const QString title = QStringLiteral("Conversion <Done> \"now\"");
    notifier.Notify({title, subtitle, message, sound});

    QTRY_COMPARE_WITH_TIMEOUT(service->calls().size(), before + 1, TestSupport::kWaitMs);
    const FakeNotificationService::Call call = service->calls().last();
    QCOMPARE(call.app, QStringLiteral("Quorlight"));
    // The title goes out unescaped even to a markup service.
    QCOMPARE(call.summary, title);
    QCOMPARE(call.body, body);
    QCOMPARE(call.hints.value(hint), hintValue);
    // Exactly one hint: either the sound name or the suppress flag.
    QCOMPARE(call.hints.size(), 1);
    // -1 leaves the display time to the service.
    QCOMPARE(call.timeout, -1);
  }

  // The sound goes with the notification on every desktop: a service that
  // plays none leaves it to the application's alert sounds, one that plays
  // it gets it only as the hint; a silent notification sounds nowhere, and
  // neither does one that no service takes.
  void soundIsHeardWithTheNotification_data()
  {
    QTest::addColumn<bool>("onBus");
    QTest::addColumn<bool>("serviceSound");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<QStringList>("played");

    QTest::newRow("service without sounds") << true << false << "Submarine" << QStringList{"Submarine"};
    QTest::newRow("service without sounds, conversion done") << true << false << "Purr" << QStringList{"Purr"};
    QTest::newRow("service without sounds, silent") << true << false << "" << QStringList();
    QTest::newRow("service with sounds") << true << true << "Pop" << QStringList();
    QTest::newRow("no service on the bus") << false << false << "Submarine" << QStringList();
  }

  void soundIsHeardWithTheNotification()
  {
    QFETCH(bool, onBus);
    QFETCH(bool, serviceSound);
    QFETCH(QString, sound);
    QFETCH(QStringList, played);

    // Set before the notifier is made, since the notifier asks the service what it offers.
    service->setSound(serviceSound);
    sounds->played.clear();
    QDBusConnection serviceBus(QStringLiteral("service"));
    const QString name = QStringLiteral("org.freedesktop.Notifications");
    // Unregistering the name while the fake stays exported leaves the bus with no notification
    // service.
    if (!onBus)
      QVERIFY(serviceBus.unregisterService(name));
    // Runs when the test leaves, also after a failed check, so later rows see the service with
    // sounds and its name back.
    const auto restore = qScopeGuard([&] {
      service->setSound(true);
      serviceBus.registerService(name);
      QDBusConnection::disconnectFromBus(QStringLiteral("sound client"));
    });
    const qsizetype before = service->calls().size();
    QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("sound client"));
    FreedesktopNotifier notifier(client, QStringLiteral("Quorlight"), TestSupport::kWaitMs);
    // The second notification leaves once the service is known (or known
    // to be missing), and sounds the same way.
    QStringList heard;
    // The first pass has a subtitle and the second none; on a service, the second pass expects one
    // more call.
    for (const QString &subtitle : {QStringLiteral("Unable to Convert Video"), QString()}) {
      notifier.Notify({QStringLiteral("Conversion Error"), subtitle, QString(), sound});
      heard += played;
      if (onBus) {
        // With before = 4, the first pass waits for 5 calls and the second for 6.
        QTRY_COMPARE_WITH_TIMEOUT(service->calls().size(), before + 1 + (subtitle.isEmpty() ? 1 : 0),
                                  TestSupport::kWaitMs);
      } else {
        // The bus answers in order: once two questions asked after the
        // notification have come back, its failure has come back too.
        QVERIFY(AnswersBack(client));
        QVERIFY(AnswersBack(client));
      }
      // heard grows by played on each pass, so a row expecting one sound checks one play, then
      // two.
      QTRY_COMPARE_WITH_TIMEOUT(sounds->played, heard, TestSupport::kWaitMs);
    }
    // Without a service, no call arrives at all.
    QCOMPARE(service->calls().size(), before + (onBus ? 2 : 0));
  }

  // A service slow to say what it reads holds up nobody: the notifications
  // given meanwhile leave when it answers, in their order.
  void slowServiceDoesNotHoldUpTheCaller()
  {
    // Three seconds of delay against a limit of half that for the two Notify calls.
    constexpr int kSlowMs = 3000;
    service->setMarkup(true);
    service->setAnswerDelay(kSlowMs);
    const qsizetype before = service->calls().size();
    FreedesktopNotifier notifier(QDBusConnection::connectToBus(address, QStringLiteral("slow client")),
                                 QStringLiteral("Quorlight"), TestSupport::kWaitMs);
    QElapsedTimer clock;
    clock.start();
    notifier.Notify({QStringLiteral("First"), QString(), QStringLiteral("a < b"), QString()});
    notifier.Notify({QStringLiteral("Second"), QString(), QStringLiteral("two"), QString()});
    const qint64 spent = clock.elapsed();
    // Both calls must return in under 1500 ms, so neither waited for the 3000 ms answer.
    QVERIFY2(spent < kSlowMs / 2, qPrintable(QStringLiteral("%1 ms").arg(spent)));
    // The wait is stretched by the delay, since both notifications leave only after the answer
    // arrives.
    QTRY_COMPARE_WITH_TIMEOUT(service->calls().size(), before + 2, TestSupport::kWaitMs + kSlowMs);
    // Reset so that later tests get their capability answer at once.
    service->setAnswerDelay(0);
    QCOMPARE(service->calls().at(before).summary, QStringLiteral("First"));
    // The first notification was held until the answer said markup is read, and was escaped then.
    QCOMPARE(service->calls().at(before).body, QStringLiteral("a &lt; b"));
    QCOMPARE(service->calls().at(before + 1).summary, QStringLiteral("Second"));
    // Asked once: a later notification leaves at once.
    notifier.Notify({QStringLiteral("Third"), QString(), QStringLiteral("three"), QString()});
    QTRY_COMPARE_WITH_TIMEOUT(service->calls().size(), before + 3, TestSupport::kWaitMs);
    QDBusConnection::disconnectFromBus(QStringLiteral("slow client"));
  }
};

QUOR_TEST_MAIN(tst_FreedesktopNotifier)
#include "tst_FreedesktopNotifier.moc"
