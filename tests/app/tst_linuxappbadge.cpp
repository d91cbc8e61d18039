// The badge on Linux: the count in front of the main windows' titles, and what
// counts as hidden.
#include "common/TestMain.h"

#include "app/LinuxAppBadge.h"

#include <QMainWindow>

// Checks LinuxAppBadge against a real QMainWindow that is never handed to it: a label puts
// "(label) " before the title and replaces an earlier prefix, and an empty label leaves a title
// set meanwhile untouched. isHidden is true unless a window is on screen and not minimized.
class TestLinuxAppBadge : public QObject
{
  Q_OBJECT

private slots:
  void countInTheTitle()
  {
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vellum Catalog - Quorlight v3.3.1"));
    LinuxAppBadge badge;
    badge.setBadgeLabel(QStringLiteral("3"));
    QCOMPARE(window.windowTitle(), QStringLiteral("(3) Vellum Catalog - Quorlight v3.3.1"));
    badge.setBadgeLabel(QStringLiteral("12"));
    QCOMPARE(window.windowTitle(), QStringLiteral("(12) Vellum Catalog - Quorlight v3.3.1"));
    window.setWindowTitle(QStringLiteral("New Title"));  // the title changed meanwhile
    badge.setBadgeLabel(QString());
    QCOMPARE(window.windowTitle(), QStringLiteral("New Title"));
  }

  void hiddenMeansNoWindowOnScreen()
  {
    LinuxAppBadge badge;
    QMainWindow window;
    QVERIFY(badge.isHidden());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!badge.isHidden());
    window.showMinimized();
    // Minimizing reaches the window asynchronously, so the check is retried until it holds.
    QTRY_VERIFY(badge.isHidden());
    window.hide();
    QVERIFY(badge.isHidden());
  }
};

QUOR_TEST_MAIN(TestLinuxAppBadge)
#include "tst_linuxappbadge.moc"
