#include "common/TestMain.h"

#include "controls/KxSplitter.h"

#include <QMessageBox>

namespace {

// A panel as the feature pages build them: two neighbours and the bar.
struct Panel
{
  QWidget container;
  QWidget *lt = new QWidget(&container);
  QWidget *rb = new QWidget(&container);
  KxSplitter *bar = new KxSplitter(&container);

  // A vertical bar between a left and a right side, each at least 443 wide.
  static Panel *vertical(int width)
  {
    auto *p = new Panel(QStringLiteral("cvsLeftPanel"), QStringLiteral("cvsRightPanel"), 443, 443);
    p->container.resize(width, 536);
    p->lt->setGeometry(0, 0, 453, 536);
    p->bar->setGeometry(453, 0, 9, 536);
    p->rb->setGeometry(462, 0, width - 462, 536);
    return p;
  }
  // A horizontal bar between an upper list (at least 138) and a lower one
  // (at least 140).
  static Panel *horizontal(int height)
  {
    auto *p = new Panel(QStringLiteral("lbxFileDrop"), QStringLiteral("lbxSubsFound"), 138, 140);
    p->container.resize(446, height);
    p->lt->setGeometry(0, 0, 446, 362);
    p->bar->setGeometry(0, 362, 446, 20);
    p->rb->setGeometry(0, 382, 446, height - 382);
    return p;
  }

  Panel(const QString &ltName, const QString &rbName, int ltMin, int rbMin)
  {
    lt->setObjectName(ltName);
    rb->setObjectName(rbName);
    bar->setObjectName(QStringLiteral("cvsSplitter"));
    bar->kxControlLT = ltName;
    bar->kxControlRB = rbName;
    bar->kxControlLTMin = ltMin;
    bar->kxControlRBMin = rbMin;
    bar->kxDotSize = 3;
    bar->kxDotColor = QColor(150, 150, 150);
  }

  void open()
  {
    container.show();
    QVERIFY(QTest::qWaitForWindowExposed(&container));
  }

  // Press at the grip, move by delta along the bar's axis, release.
  void drag(int delta)
  {
    const bool h = bar->IsHorizontal();
    const QPoint from(bar->width() / 2, bar->height() / 2);
    const QPoint to = from + (h ? QPoint(0, delta) : QPoint(delta, 0));
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
  }
  void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
  {
    QMouseEvent e(type, at, bar->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(bar, &e);
  }

  int along(QWidget *w) const { return bar->IsHorizontal() ? w->y() : w->x(); }
  int length(QWidget *w) const { return bar->IsHorizontal() ? w->height() : w->width(); }
};

} // namespace

class tst_KxSplitter : public QObject
{
  Q_OBJECT

private slots:
  void dragKeepsBothMinima_data()
  {
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("barAt");
    QTest::addColumn<int>("rbLength");

    // Vertical: 1000 wide, limits 443 and 1000 - 9 - 443 = 548.
    QTest::newRow("within the limits") << false << 1000 << 30 << 483 << 508;
    QTest::newRow("beyond the right limit") << false << 1000 << 400 << 548 << 443;
    QTest::newRow("beyond the left limit") << false << 1000 << -300 << 443 << 548;
    // Both minima cannot be met: the left one wins.
    QTest::newRow("squeezed") << false << 800 << 0 << 443 << 348;
    // Horizontal: 700 high, limits 138 and 700 - 20 - 140 = 540.
    QTest::newRow("beyond the bottom limit") << true << 700 << 400 << 540 << 140;
    QTest::newRow("beyond the top limit") << true << 700 << -400 << 138 << 542;
  }

  void dragKeepsBothMinima()
  {
    QFETCH(bool, horizontal);
    QFETCH(int, span);
    QFETCH(int, delta);
    QFETCH(int, barAt);
    QFETCH(int, rbLength);
    std::unique_ptr<Panel> p(horizontal ? Panel::horizontal(span) : Panel::vertical(span));
    p->open();
    QCOMPARE(p->bar->IsHorizontal(), horizontal);
    QSignalSpy dragged(p->bar, &KxSplitter::MouseDrag);
    p->drag(delta);

    QCOMPARE(p->along(p->bar), barAt);
    // The upper or left side ends at the bar, the other starts after it and
    // keeps its far edge.
    QCOMPARE(p->along(p->lt), 0);
    QCOMPARE(p->length(p->lt), barAt);
    QCOMPARE(p->along(p->rb), barAt + p->length(p->bar));
    QCOMPARE(p->length(p->rb), rbLength);
    QCOMPARE(p->along(p->rb) + p->length(p->rb), span);
    QCOMPARE(dragged.size(), delta != 0 ? 1 : 0);
  }

  void dragAcrossTheAxisOnlyRelaysOut()
  {
    std::unique_ptr<Panel> p(Panel::vertical(1000));
    p->open();
    p->lt->resize(300, 536); // out of place until the next layout
    QSignalSpy dragged(p->bar, &KxSplitter::MouseDrag);
    const QPoint from(4, 268);
    p->send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    p->send(QEvent::MouseMove, from + QPoint(0, 40), Qt::LeftButton);
    QCOMPARE(p->bar->x(), 453);
    QCOMPARE(p->lt->width(), 453);
    QCOMPARE(dragged.size(), 0);
  }

  void updateFollowsHalfTheChangeOfSize()
  {
    std::unique_ptr<Panel> p(Panel::vertical(1000));
    p->open();
    // The panel grows by 8; its right side is locked to the right edge.
    p->container.resize(1008, 536);
    p->rb->resize(p->rb->width() + 8, 536);
    p->bar->Update();
    QCOMPARE(p->bar->x(), 457);
    QCOMPARE(p->lt->width(), 457);
    QCOMPARE(p->rb->x(), 466);
    QCOMPARE(p->rb->x() + p->rb->width(), 1008);

    p->container.resize(1000, 536);
    p->rb->resize(p->rb->width() - 8, 536);
    p->bar->Update();
    QCOMPARE(p->bar->x(), 453);
    QCOMPARE(p->rb->x() + p->rb->width(), 1000);

    // A bar placed beyond a limit by its owner comes back to the limit.
    p->bar->move(900, 0);
    p->bar->Update();
    QCOMPARE(p->bar->x(), 548);
    QCOMPARE(p->rb->width(), 443);
  }

  void missingNeighboursDisableTheBar()
  {
    std::unique_ptr<Panel> p(Panel::vertical(1000));
    p->bar->kxControlLT = QStringLiteral("cvsLeftPanelX");
    p->bar->kxControlRB = QStringLiteral("cvsRightPanelX");
    p->open();

    QMessageBox *box = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((box = p->container.findChild<QMessageBox *>()) != nullptr, 10000);
    QCOMPARE(box->text(), QStringLiteral("cvsSplitter couldn't locate Control: cvsLeftPanelX\n"
                                         "cvsSplitter couldn't locate Control: cvsRightPanelX\n"));
    QCOMPARE(box->informativeText(), QStringLiteral("cvsSplitter is Disabled."));
    QVERIFY(!p->bar->isEnabled());
    QVERIFY(!p->bar->isVisible());
    box->close();

    // The neighbours stay as designed, and the bar no longer moves.
    p->drag(50);
    p->bar->Update();
    QCOMPARE(p->bar->x(), 453);
    QCOMPARE(p->lt->width(), 453);
  }
};

QUOR_TEST_MAIN(tst_KxSplitter)
#include "tst_KxSplitter.moc"
