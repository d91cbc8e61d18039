// The window at its smallest size: a value cut to fit keeps its whole text
// in the tip that the pointer brings up.
#include "common/MainWindowFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"

#include "mainwindow/frmMain.h"
#include "pages/PageId.h"
#include "addtotv/cntAddToTV.h"
#include "upload/cntUpload.h"

#include "controls/EncodingPopup.h"
#include "controls/KxLabel.h"
#include "controls/KxMouseTip.h"
#include "state/Globals.h"
#include "state/records/structVcUserInfo.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>

class tst_SmallestWindow : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

private slots:
  void initTestCase()
  {
    f.Install();
    RealPages::Register();
  }

  void cleanup()
  {
    KxMouseTip::Hide();
    Globals::oGlbVcUserInfo.reset();
    f.Close();
  }

  // The Upload page's account name, cut at the smallest width.
  void cutAccountNameShowsWhole()
  {
    const QString name = QStringLiteral("Demo Viewer of Many Subtitles");
    frmMain *window = f.Open();
    Globals::oGlbVcUserInfo = std::make_shared<structVcUserInfo>();
    Globals::oGlbVcUserInfo->UserNickName = name;
    window->show();
    window->resize(1, 1);
    window->ShowPage(PageId::Upload);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->size(), QSize(900, 551));
    auto *page = qobject_cast<cntUpload *>(window->FindPage(PageId::Upload));
    QVERIFY(page);
    page->UpdUploadStats();
    KxLabel *label = page->lblVcUserName();
    QCOMPARE(label->kxText(), name);
    QTRY_VERIFY(label->kxIsEllipsed);

    const QPoint at(5, label->height() / 2);
    QEnterEvent enter(at, label->mapTo(window, at), label->mapToGlobal(at));
    QCoreApplication::sendEvent(label, &enter);
    QMouseEvent move(QEvent::MouseMove, at, label->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(label, &move);
    QCOMPARE(KxMouseTip::tipText(), name);
  }

  // The Add-to-TV encoding row: its caption whole, the help button and the
  // popup beside it, not over it.
  void encodingCaptionWhole()
  {
    frmMain *window = f.Open();
    window->show();
    window->ShowPage(PageId::AddToTV);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto *page = qobject_cast<cntAddToTV *>(window->FindPage(PageId::AddToTV));
    QVERIFY(page);
    // Filled for a subtitle with long labels, then the window at its least.
    bool filling = false;
    EncodingPopup::Fill(page->popEncodings(),
                        {{QStringLiteral("MacCentralEurRoman"), QStringLiteral("Mac Central Eur Roman (x-mac-centraleurroman)")},
                         {QStringLiteral("UTF8"), QStringLiteral("Unicode (UTF-8)")}},
                        QStringLiteral("UTF8"), filling);
    window->resize(1, 1);
    QTRY_COMPARE(window->size(), QSize(900, 551));
    QLabel *caption = page->lblEncodingTxt();
    QWidget *help = page->findChild<QWidget *>(QStringLiteral("cvsEncodingHlp"));
    QVERIFY(help);
    QTRY_VERIFY(caption->isVisible());
    QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->contentsRect().width(),
             qPrintable(QStringLiteral("%1 px for the caption").arg(caption->width())));
    QVERIFY(!caption->geometry().intersects(help->geometry()));
    QVERIFY(!help->geometry().intersects(page->popEncodings()->geometry()));
  }
};

QUOR_TEST_MAIN(tst_SmallestWindow)
#include "tst_SmallestWindow.moc"
