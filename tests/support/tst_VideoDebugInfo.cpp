// The video debug information window on small generated videos: the movie
// hash, ffprobe's report and, for MP4 files only, MP4Box's listing, read in
// the background; a helper that hangs is stopped without holding up the
// window; Copy and the mail link carry the text.
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "common/TinyVideos.h"
#include "mock/UrlOpenerFake.h"

#include "helpers/VideoDebugProbe.h"
#include "platform/DesktopServices.h"
#include "services/DesktopOpen.h"
#include "support/frmVideoDebugInfo.h"
#include "util/MethodsTools.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

// Qt Test runs the private slots in the order they are declared, so the folder and videos made in
// initTestCase and the fake opener stay in place for every later slot.
class TestVideoDebugInfo : public QObject
{
  Q_OBJECT
  QTemporaryDir m_dir;
  // Not owned: the fake passes to the platform layer in initTestCase, and this pointer only reads
  // the URLs it recorded.
  UrlOpenerFake *m_opened = nullptr;

  static QString shownText() { return frmVideoDebugInfo::instance()->txtInfo->toPlainText(); }
  // The tests poll this instead of sleeping, so they go on as soon as the window's probe has no
  // helper left running.
  static bool reading() { return frmVideoDebugInfo::instance()->oProbe->IsRunning(); }

private slots:
  void initTestCase()
  {
    QVERIFY(m_dir.isValid());
    // An empty return means the video was made; any other return fails the comparison and is
    // printed.
    QCOMPARE(TinyVideos::MakeM4v(m_dir.filePath(QStringLiteral("Film.m4v"))), QString());
    QCOMPARE(TinyVideos::MakeMkv(m_dir.filePath(QStringLiteral("Film.mkv"))), QString());
    auto opener = std::make_unique<UrlOpenerFake>();
    m_opened = opener.get();
    // Every later call that opens a URL goes to this fake, so no mail program is started.
    Platform::setUrlOpener(std::move(opener));
  }

  void showsHashAndReports_data()
  {
    QTest::addColumn<QString>("name");
    // True only for the MP4-family file, whose report must also hold the MP4Box lines; for the MKV
    // file those lines must be absent.
    QTest::addColumn<bool>("listed");
    QTest::newRow("converted m4v") << "Film.m4v" << true;
    QTest::newRow("mkv") << "Film.mkv" << false;
  }

  void showsHashAndReports()
  {
    QFETCH(QString, name);
    QFETCH(bool, listed);
    const QString file = m_dir.filePath(name);
    frmVideoDebugInfo::GetvideoDebugInfo(file);
    // These checks run before any event is handled, so they show that the window opens at once
    // with a placeholder and a disabled Copy button while the helpers still run.
    QVERIFY(frmVideoDebugInfo::instance()->isVisible());
    QVERIFY(reading());
    QVERIFY(shownText().startsWith(QStringLiteral("Reading ")));
    QVERIFY(!frmVideoDebugInfo::instance()->btnCopy->isEnabled());
    // Runs the event loop until the probe ends, for at most kWaitMs.
    QTRY_VERIFY_WITH_TIMEOUT(!reading(), TestSupport::kWaitMs);
    const QString text = shownText();
    const QString hash = MethodsTools::GetVcHash(file);
    QVERIFY(!hash.isEmpty());
    // Fixes the order of the text: the hash line, a blank line, then ffprobe's first stream
    // section.
    QVERIFY2(text.startsWith(QStringLiteral("Vc Hash: ") + hash + QStringLiteral("\n\n[STREAM]\n")), qPrintable(text));
    // The MP4-family name is matched only as a prefix, while the matroska name must end the line.
    QVERIFY(text.contains(QStringLiteral("\nformat_name=") + (listed ? "mov,mp4,m4a" : "matroska,webm\n")));
    // Comparing with listed checks both sides: present for the m4v file, absent for the mkv file.
    QCOMPARE(text.contains(QStringLiteral("* Movie Info * ") + file), listed);
    QCOMPARE(text.contains(QStringLiteral("- Handler sbtl - Codec tx3g - Language eng")), listed);
    QCOMPARE(text.contains(QRegularExpression(QStringLiteral("\nCover: png, \\d+ bytes\n"))), listed);
    QVERIFY(frmVideoDebugInfo::instance()->btnCopy->isEnabled());
  }

  // A helper that never ends is stopped after the time-out; meanwhile the
  // window keeps answering.
  void hangingHelperIsStopped()
  {
    QTemporaryDir helpers;
    QFile script(helpers.filePath(QStringLiteral("ffprobe")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // exec replaces the shell with sleep, so stopping the started process stops the sleep itself
    // and no orphan is left behind.
    script.write("#!/bin/sh\necho partial\nexec sleep 120\n");
    script.close();
    // Without the owner's execute bit the script could not be started as a helper.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray realHelpers = qgetenv("QUORLIGHT_HELPERS");
    qputenv("QUORLIGHT_HELPERS", QFile::encodeName(helpers.path()));
    VideoDebugProbe::iTimeoutMs = 500;
    frmVideoDebugInfo::GetvideoDebugInfo(m_dir.filePath(QStringLiteral("Film.m4v")));
    // The old value comes back straight after the call, so the test relies on the helper path
    // being chosen while GetvideoDebugInfo starts the reading.
    qputenv("QUORLIGHT_HELPERS", realHelpers);
    bool answered = false;
    // A zero-delay timer fires only when the event loop turns, so its firing shows that the
    // hanging helper does not block the window.
    QTimer::singleShot(0, [&answered] { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, TestSupport::kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!reading(), TestSupport::kWaitMs);
    // Puts back the default, so later slots get the normal time-out.
    VideoDebugProbe::iTimeoutMs = VideoDebugProbe::kTimeoutMs;
    // 500 ms shows as "0.5 s".
    QVERIFY2(shownText().endsWith(QStringLiteral("ffprobe was stopped after 0.5 s.\n")), qPrintable(shownText()));
    // Even though the file is an m4v, no MP4Box listing follows once ffprobe was stopped.
    QVERIFY(!shownText().contains(QStringLiteral("Movie Info")));
  }

  void copyAndMailCarryTheText()
  {
    frmVideoDebugInfo::GetvideoDebugInfo(m_dir.filePath(QStringLiteral("Film.mkv")));
    QTRY_VERIFY_WITH_TIMEOUT(!reading(), TestSupport::kWaitMs);
    frmVideoDebugInfo *window = frmVideoDebugInfo::instance();
    window->btnCopy->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), shownText());
    // Clears the recorder so that only the URL opened by this link is counted.
    m_opened->opened.clear();
    // Emitting the label's signal directly stands for a click on its link.
    emit window->lblMail->linkActivated(QStringLiteral("mail"));
    QCOMPARE(m_opened->opened.size(), 1);
    const QUrl message = m_opened->opened.first();
    QCOMPARE(message.scheme(), QStringLiteral("mailto"));
    QCOMPARE(message.path(), QStringLiteral("support@quorlight.com"));
    // The limit covers the whole encoded URL, not just the body.
    QVERIFY(message.toEncoded().size() <= DesktopOpen::kMaxMailAddressChars);
    const QUrlQuery query(message);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Video Debug Info"));
    const QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    QVERIFY(body.startsWith(QStringLiteral("Vc Hash: ")));
    // The body must be a prefix of the shown text: it may be cut, but only at its end.
    QVERIFY(shownText().startsWith(body));
    window->close();
  }
};

QUOR_TEST_MAIN(TestVideoDebugInfo)
#include "tst_VideoDebugInfo.moc"
