// Every control a user can reach with the keyboard on every page carries an
// accessible name, so that a screen reader can say what it is.
#include "common/MainWindowFixture.h"
#include "common/RealPages.h"
#include "common/TestMain.h"

#include "addtotv/cntAddToTV.h"
#include "download/cntDownload.h"
#include "mainwindow/frmMain.h"
#include "pages/PanelRegistry.h"
#include "search/cntSearch.h"
#include "sync/cntSync.h"
#include "upload/cntUpload.h"
#include "pages/FeaturePanel.h"
#include "pages/PageId.h"

#include <QAccessible>
#include <QWidget>

class tst_AccessibleNames : public QObject
{
  Q_OBJECT

  MainWindowFixture f;

private slots:
  // The real pages in the window, not the fixture's stand-ins.
  void initTestCase()
  {
    f.Install();
    RealPages::Register();
  }

  void focusableControlsOfEveryPageAreNamed_data()
  {
    QTest::addColumn<PageId>("page");
    QTest::newRow("Download") << PageId::Download;
    QTest::newRow("Upload") << PageId::Upload;
    QTest::newRow("Sync") << PageId::Sync;
    QTest::newRow("Add to TV") << PageId::AddToTV;
    QTest::newRow("Search") << PageId::Search;
  }

  void focusableControlsOfEveryPageAreNamed()
  {
    QFETCH(PageId, page);
    frmMain *window = f.Open();
    QVERIFY(window);
    window->ShowPage(page);
    FeaturePanel *panel = window->FindPage(page);
    QVERIFY(panel);
    QStringList unnamed;
    for (QWidget *control : panel->findChildren<QWidget *>()) {
      // A combo box's popup list is a window of its own, named by its box.
      if (control->window() != panel->window() || control->focusPolicy() == Qt::NoFocus
          || !control->isEnabledTo(panel) || control->focusProxy())
        continue;
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
      if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << QStringLiteral("%1 (%2)").arg(control->objectName(), control->metaObject()->className());
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
  }
};

QUOR_TEST_MAIN(tst_AccessibleNames)
#include "tst_AccessibleNames.moc"
