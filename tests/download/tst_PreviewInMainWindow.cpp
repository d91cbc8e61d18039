// The preview window next to the application's own main window: placed on
// it, kept while its result lists have the focus, closed when the focus or
// a press goes elsewhere in it.
#include "common/MainWindowFixture.h"
#include "common/TestMain.h"
#include "common/TestWait.h"
#include "download/PreviewTestSupport.h"

#include "state/Globals.h"
#include "title/SubsPreviewOpener.h"
#include "title/frmSubsPreview.h"
#include "mainwindow/frmMain.h"
#include "pages/PanelRegistry.h"

#include <QAbstractScrollArea>
#include <QListWidget>

namespace {

using PreviewTestSupport::applyCloseRules;
using PreviewTestSupport::centreOf;

} // namespace

class TestPreviewInMainWindow : public QObject
{
  Q_OBJECT

  MainWindowFixture m_fixture;
  frmMain *m_main = nullptr;

  QListWidget *downloadList() const { return m_fixture.Fake(0)->lbxSubsFound; }
  // A bare area of the page that takes no focus when pressed.
  QWidget *bareArea() const { return m_fixture.Fake(0)->findChild<QWidget *>(QStringLiteral("lbxFileDrop")); }

  frmSubsPreview *openPreview()
  {
    SubsPreviewOpener::Open(downloadList(), QString(), QStringLiteral("Release"), QStringLiteral("en"));
    return frmSubsPreview::instance();
  }

private slots:
  void initTestCase()
  {
    m_fixture.Install();
    m_fixture.SetStored();
    // The Search page's result list lies at its top left corner.
    PanelRegistry::Register(PageId::Search, [](QWidget *parent) -> FeaturePanel * {
      auto *page = new FakeFeaturePanel(PanelRegistry::kSearch, parent);
      auto *list = new QListWidget(page);
      list->setObjectName(QStringLiteral("lbxSubsFound"));
      list->setGeometry(0, 0, 200, 200);
      return page;
    });
  }

  void init()
  {
    Globals::iGlbSubPreviewTopLeftWidthHeight.clear();
    m_main = m_fixture.Open();
    m_main->setGeometry(100, 50, 1024, 560);
  }

  void cleanup()
  {
    QTest::mouseRelease(bareArea(), Qt::LeftButton);
    if (Globals::bGlbSubsPreviewWindowIsOpen)
      frmSubsPreview::instance()->Close();
    QTRY_VERIFY(!frmSubsPreview::hasInstance());
    m_fixture.Close();
  }

  void placedOnTheMainWindowAndClosedByItsFocus()
  {
    frmSubsPreview *preview = openPreview();
    QCOMPARE(preview->geometry(), frmSubsPreview::CentredOn(m_main->geometry(), QSize(300, 360)));
    QCOMPARE(preview->parentWidget(), m_main);
    QCOMPARE(m_main->focusWidget(), downloadList());
    applyCloseRules(preview);
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);

    // The close timer itself closes it once the focus moves on, here before
    // the activation that the showing asked for arrives: closed, it stays
    // closed.
    m_fixture.Fake(0)->txtMetaData()->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(!Globals::bGlbSubsPreviewWindowIsOpen, TestSupport::kWaitMs);
    QTRY_VERIFY(!frmSubsPreview::hasInstance());
    QVERIFY(!Globals::bGlbSubsPreviewWindowIsOpen);
  }

  // While the Download page shows, a press where the Search page's result
  // list lies keeps the preview, also before the Search page was built.
  void pressOverTheSearchResultListKeepsIt()
  {
    QVERIFY(!m_main->BuiltPanel(PanelRegistry::kSearch));
    frmSubsPreview *preview = openPreview();

    QCursor::setPos(m_fixture.Fake(0)->mapToGlobal(QPoint(100, 100)));
    QTest::mousePress(bareArea(), Qt::LeftButton);
    applyCloseRules(preview);
    QVERIFY(Globals::bGlbSubsPreviewWindowIsOpen);
    QVERIFY(m_main->BuiltPanel(PanelRegistry::kSearch));
    QTest::mouseRelease(bareArea(), Qt::LeftButton);

    QCursor::setPos(m_main->mapToGlobal(QPoint(m_main->width() - 5, m_main->height() - 5)));
    QTest::mousePress(bareArea(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!Globals::bGlbSubsPreviewWindowIsOpen, TestSupport::kWaitMs);
  }
};

QUOR_TEST_MAIN(TestPreviewInMainWindow)
#include "tst_PreviewInMainWindow.moc"
