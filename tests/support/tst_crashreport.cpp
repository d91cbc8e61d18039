// The crash report window: Report mails the crash text, both buttons quit.
#include "common/TestMain.h"

#include "app/App.h"
#include "mainwindow/frmMain.h"
#include "support/frmCrashReport.h"

#include <QDesktopServices>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrlQuery>

class MailRecorder : public QObject
{
  Q_OBJECT
public:
  QList<QUrl> urls;
public slots:
  void open(const QUrl &url) { urls.append(url); }
};

class TestCrashReport : public QObject
{
  Q_OBJECT

  MailRecorder m_mail;
  QList<int> m_quits;

  void showAndPress(QPushButton *frmCrashReport::*button)
  {
    QTimer::singleShot(0, [button] { (frmCrashReport::instance()->*button)->click(); });
    frmCrashReport::instance()->ShowModal();
  }

private slots:
  void initTestCase()
  {
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_mail, "open");
    App::QuitHandler = [this](int code) { m_quits.append(code); };
    App::instance()->sCrashStack = QStringLiteral("v3.3.1.667\nStageC: 3\nOS: Debian\n0\nboom & more?\nE");
  }

  void cleanupTestCase() { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }

  void reportMailsTheCrashText()
  {
    frmMain::instance()->show();
    showAndPress(&frmCrashReport::btnReport);
    QCOMPARE(m_mail.urls.size(), 1);
    const QUrl url = m_mail.urls.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QString::fromLatin1(frmCrashReport::kSupportAddress));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Crash Report"));
    const QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    QVERIFY(body.startsWith(QStringLiteral("Hello,")));
    QVERIFY(body.endsWith(QStringLiteral("\r\nStack Info:\r\n") + App::instance()->sCrashStack));
    QVERIFY(!frmMain::instance()->isVisible());
    QCOMPARE(m_quits, QList<int>{0});
  }

  void quitOnlyQuits()
  {
    frmMain::instance()->show();
    m_mail.urls.clear();
    m_quits.clear();
    showAndPress(&frmCrashReport::btnQuit);
    QVERIFY(m_mail.urls.isEmpty());
    QVERIFY(!frmMain::instance()->isVisible());
    QVERIFY(!frmCrashReport::instance()->isVisible());
    QCOMPARE(m_quits, QList<int>{0});
  }

  void windowShowsTheText()
  {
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
