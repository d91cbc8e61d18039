/*
 * Checks that ErrorParser::Parse turns a helper's error text into the message shown to the user,
 * and that some matches take the session offline by clearing Globals::bGlbVcConnected. The data
 * rows follow the parser's table in order, and several rows pair texts that could match more than
 * one entry, so they pin which entry wins. init marks the session connected before each row, so a
 * row's offline column reflects only that row's own parse. A last test runs the parser on a worker
 * thread and watches SessionState::ConnectedAssigned to see which thread applies the offline
 * change.
 */
#include "common/TestMain.h"
#include "common/TestWait.h"

#include "state/Globals.h"
#include "state/SessionState.h"
#include "helpers/ErrorParser.h"

#include <QThread>

// Each test function starts from a connected session and checks whether a parse disconnects it.
class tst_ErrorParser : public QObject
{
  Q_OBJECT

private slots:
  void init() { Globals::bGlbVcConnected = true; }

  // The whole table in its order, with the edge cases of its test texts.
  void messages_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("offline");
    // The two messages that many table entries share.
    const QString connection = QStringLiteral("Connection Error.");
    const QString timeout = QStringLiteral("Connection Timeout Error.");
    QTest::newRow("1 maintenance") << "The service seems to be down." << "Vellumcatalog doing Maintenance. Waiting..." << true;
    QTest::newRow("2 shut down") << "write: connection is shut down" << connection << true;
    QTest::newRow("3 status 503") << "BAD STATUS CODE - 503" << connection << true;
    QTest::newRow("4 no such host") << "dial tcp: no such host" << connection << true;
    QTest::newRow("5 reset by peer") << "read: connection reset by peer" << connection << true;
    QTest::newRow("6 EOF") << "unexpected EOF" << connection << true;
    // "none thereof" is expected to match the EOF entry, so that entry matches "eof" inside a word
    // and regardless of case.
    QTest::newRow("6 eof in a word") << "none thereof" << connection << true;
    QTest::newRow("7 unknown") << "Unknown Error while communicating with Vc." << connection << true;
    QTest::newRow("8 info.") << "Couldn't retrieve info." << connection << true;
    // "bad status code 500" has lowercase words yet matches the status-code entry; "Couldn't
    // retrieve subtitle info" further down lacks the trailing period, so it reaches entry 13
    // rather than entry 8.
    QTest::newRow("9 status code") << "bad status code 500" << connection << true;
    QTest::newRow("10 respone") << "Invalid respone code: 418" << connection << true;
    QTest::newRow("11 timeout") << "i/o Timeout" << timeout << true;
    // A text containing both "timeout" and "401 Unauthorized" gives the timeout message, so entry
    // 11 is tried before entry 14.
    QTest::newRow("11 before 14") << "timeout after 401 Unauthorized" << timeout << true;
    QTest::newRow("12 timed out") << "operation timed out" << timeout << true;
    QTest::newRow("13 subtitle info") << "Couldn't retrieve subtitle info" << "The Search Returned an Unknown Error." << false;
    QTest::newRow("14 unauthorized") << "401 Unauthorized" << "Authentication Failure." << true;
    QTest::newRow("15 no period") << "Error Code 5: bad check value" << "External Application Command Error" << false;
    QTest::newRow("16 helper") << "Unable to locate helper executable: quorsync" << "External Application Not Found." << false;
    QTest::newRow("17 format") << "Invalid Format? Unable to parse Subtitle File: a.srt" << "Subtitle Format Not Support." << false;
    QTest::newRow("18 srt") << "This doesn't seem to be a valid .srt" << "Subtitle Format Not Support." << false;
    QTest::newRow("19 probe") << "Unable to probe info from Video File." << "Video Format Not Supported." << false;
    QTest::newRow("20 get info") << "Unable to get info from file: a.mkv" << "Video Format Not Supported." << false;
    QTest::newRow("21 video") << "Unable to locate video file a.mkv" << "Video File could not be Found." << false;
    QTest::newRow("22 subtitle") << "Unable to locate subtitle file a.srt" << "Subtitle File could not be Found." << false;
    // The three upload rows cover a bare "uploaderror:" in lowercase (generic message), code 402
    // (the text after the code) and any other code (the text returned unchanged).
    QTest::newRow("23 upload alone") << "uploaderror:" << "Unknown Error while Uploading. Please try again." << false;
    QTest::newRow("23 upload 402") << "UploadError: 402 Subtitle already exists" << "Subtitle already exists" << false;
    QTest::newRow("23 other code") << "UploadError: 500 broken" << "UploadError: 500 broken" << false;
    // An empty text and a text that matches nothing both give an empty message and leave the
    // session connected.
    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("no match") << "nothing found" << "" << false;
  }

  void messages()
  {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(bool, offline);
    QCOMPARE(ErrorParser::Parse(text), message);
    QCOMPARE(bool(Globals::bGlbVcConnected), !offline);
  }

  // Called on a worker thread, the parser takes the session offline on the
  // main thread, where the login indicator lives.
  void offlineFromWorkerThread()
  {
    // The handler records the thread it runs on; Qt::DirectConnection runs it in the emitting
    // thread, so this shows where ConnectedAssigned was emitted.
    QThread *repaintedOn = nullptr;
    const QMetaObject::Connection watch = connect(SessionState::instance(), &SessionState::ConnectedAssigned, this,
                                                  [&repaintedOn] { repaintedOn = QThread::currentThread(); },
                                                  Qt::DirectConnection);
    QString message;
    // The worker writes message and the test reads it only after wait() returns, so the read sees
    // the finished write.
    std::unique_ptr<QThread> worker(QThread::create([&message] { message = ErrorParser::Parse("reset by peer"); }));
    worker->start();
    QVERIFY(worker->wait(TestSupport::kWaitMs));
    QCOMPARE(message, QStringLiteral("Connection Error."));
    // The offline change arrives later on the main thread, so QTRY keeps processing events until
    // the flag drops or the wait times out.
    QTRY_VERIFY_WITH_TIMEOUT(!Globals::bGlbVcConnected, TestSupport::kWaitMs);
    // The emission must have happened on the test's own thread, not on the worker.
    QCOMPARE(repaintedOn, QThread::currentThread());
    // Disconnecting stops later emissions from writing to the local repaintedOn after this
    // function returns.
    disconnect(watch);
  }
};

QUOR_TEST_MAIN(tst_ErrorParser)
#include "tst_ErrorParser.moc"
