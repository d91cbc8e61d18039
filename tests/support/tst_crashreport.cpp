// The crash report window: Report mails the crash text to the support
// address (cut to a length mail programs take), both buttons quit.
#include "common/MainWindowFixture.h"
#include "common/TestMain.h"
#include "mock/UrlOpenerFake.h"

#include "app/App.h"
#include "mainwindow/frmMain.h"
#include "platform/DesktopServices.h"
#include "services/DesktopOpen.h"
#include "services/WebHosts.h"
#include "state/KxPrefs.h"
#include "support/frmCrashReport.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>

namespace {

QString bodyOf(const QUrl &message)
{
  // Fully decoding the body lets it be compared with the plain crash text, including its & and ?
  // characters.
  return QUrlQuery(message).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
}

} // namespace

class TestCrashReport : public QObject
{
  Q_OBJECT

  MainWindowFixture f;
  UrlOpenerFake *m_mail = nullptr;
  // Each exit code passed to App::QuitHandler is recorded here, so the test process itself never
  // quits.
  QList<int> m_quits;

  void showAndPress(QPushButton *frmCrashReport::*button)
  {
    // ShowModal runs its own event loop and does not return until the window closes, so the press
    // is queued on a zero-delay timer that fires inside that loop.
    QTimer::singleShot(0, [button] { (frmCrashReport::instance()->*button)->click(); });
    frmCrashReport::instance()->ShowModal();
  }

private slots:
  void initTestCase()
  {
    f.Install();
    auto opener = std::make_unique<UrlOpenerFake>();
    m_mail = opener.get();
    Platform::setUrlOpener(std::move(opener));
    // The report test expects this address as the mailto path, which shows that the address is
    // read from the preferences.
    f.Prefs().SaveKey(QString::fromLatin1(WebHosts::kSupportAddressKey), QStringLiteral("help@makers.test"));
    App::QuitHandler = [this](int code) { m_quits.append(code); };
    // & and ? delimit query items, so the sample text shows whether the body is encoded and
    // decoded whole.
    App::instance()->sCrashStack = QStringLiteral("v3.3.1.667\nStageC: 3\nOS: Debian\n0\nboom & more?\nE");
  }

  void reportMailsTheCrashText()
  {
    frmMain::instance()->show();
    showAndPress(&frmCrashReport::btnReport);
    QCOMPARE(m_mail->opened.size(), 1);
    const QUrl url = m_mail->opened.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("help@makers.test"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Crash Report"));
    const QString body = bodyOf(url);
    QVERIFY(body.startsWith(QStringLiteral("Hello,")));
    // Only the line before the stack uses CR LF; the stack itself keeps its own line feeds
    // unchanged.
    QVERIFY(body.endsWith(QStringLiteral("\r\nStack Info:\r\n") + App::instance()->sCrashStack));
    QVERIFY(!frmMain::instance()->isVisible());
    QCOMPARE(m_quits, QList<int>{0});
  }

  void quitOnlyQuits()
  {
    frmMain::instance()->show();
    m_mail->opened.clear();
    m_quits.clear();
    showAndPress(&frmCrashReport::btnQuit);
    QVERIFY(m_mail->opened.isEmpty());
    QVERIFY(!frmMain::instance()->isVisible());
    QVERIFY(!frmCrashReport::instance()->isVisible());
    QCOMPARE(m_quits, QList<int>{0});
  }

  // A long crash text (with characters that take several bytes) is cut to
  // what mail programs take, keeping its start whole.
  void longCrashTextKeepsItsStart()
  {
    // ö and ß take two bytes in UTF-8, ✓ takes three, and 𝄞 takes four and a surrogate pair in
    // UTF-16; 2000 copies make the text far longer than the limit.
    const QString stack = QStringLiteral("v3.3.1.667\nStageC: 3\n") + QStringLiteral("Größe ✓ 𝄞 & ?\n").repeated(2000);
    const QUrl url = frmCrashReport::ReportMailUrl(stack);
    QVERIFY(url.toEncoded().size() <= DesktopOpen::kMaxMailAddressChars);
    const QString body = bodyOf(url);
    // "\r\nStack Info:\r\n" is 2 + 11 + 2 = 15 characters; if the marker is missing, indexOf gives
    // -1, so stackStart becomes 14 and the next check fails.
    const qsizetype stackStart = body.indexOf(QStringLiteral("\r\nStack Info:\r\n")) + 15;
    QVERIFY(stackStart > 15);
    const QString kept = body.mid(stackStart);
    // The cut must leave a real part of the stack, not just the heading.
    QVERIFY(kept.size() > 200);
    QVERIFY(stack.startsWith(kept));
    // A trailing high surrogate would mean that 𝄞 was split in half.
    QVERIFY(!kept.back().isHighSurrogate());
  }

  void windowShowsTheText()
  {
    // The checks run on a timer inside the modal loop, and the click on Quit ends that loop.
    QTimer::singleShot(0, [] {
      auto *text = frmCrashReport::instance()->findChild<QPlainTextEdit *>();
      QVERIFY(text);
      QCOMPARE(text->toPlainText(), App::instance()->sCrashStack);
      frmCrashReport::instance()->btnQuit->click();
    });
    frmCrashReport::instance()->ShowModal();
  }
};

QUOR_TEST_MAIN(TestCrashReport)
#include "tst_crashreport.moc"
