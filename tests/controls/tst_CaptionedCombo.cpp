// The shared popup: a closed popup leaves the wheel to the page and takes the
// focus by Tab and click only; its open list scrolls with the wheel; its
// list keeps the choice selected when the arrow keys change it while closed.
#include "common/TestMain.h"

#include "controls/CaptionedCombo.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Counts the wheel turns that reach a widget.
class WheelCount : public QObject
{
public:
  int turns = 0;

protected:
  bool eventFilter(QObject *, QEvent *event) override
  {
    if (event->type() == QEvent::Wheel)
      ++turns;
    return false;
  }
};

// A notch of the wheel over the middle of the widget, delivered as the
// window system's (so that Qt's focus-by-wheel rule and the passing on to
// the parent apply), as Qt Test delivers its mouse events.
void Turn(QWidget *widget, int notch)
{
  const QPointF middle = QRectF(widget->rect()).center();
  QWheelEvent turn(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&turn);
  qApp->notify(widget, &turn);
}

} // namespace

class tst_CaptionedCombo : public QObject
{
  Q_OBJECT

  QWidget *m_page = nullptr;
  QLineEdit *m_field = nullptr;
  CaptionedCombo *m_popup = nullptr;

private slots:
  void init()
  {
    m_page = new QWidget;
    auto *column = new QVBoxLayout(m_page);
    m_field = new QLineEdit(m_page);
    m_popup = new CaptionedCombo(m_page);
    // More rows than the screen shows, so that the open list scrolls.
    for (int row = 0; row < 400; ++row)
      m_popup->addItem(QStringLiteral("Row %1").arg(row));
    m_popup->setCurrentIndex(5);
    CaptionedCombo::Mark(m_popup, QStringLiteral("Encoding"));
    column->addWidget(m_field);
    column->addWidget(m_popup);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    m_field->setFocus();
    QTRY_VERIFY(m_field->hasFocus());
  }

  void cleanup()
  {
    delete m_page;
    m_page = nullptr;
  }

  void closedPopupLeavesTheWheelToThePage_data()
  {
    QTest::addColumn<int>("notch");
    QTest::newRow("down") << -120;
    QTest::newRow("up") << 120;
  }

  void closedPopupLeavesTheWheelToThePage()
  {
    QFETCH(int, notch);
    WheelCount page;
    m_page->installEventFilter(&page);
    QSignalSpy changes(m_popup, &QComboBox::currentIndexChanged);
    Turn(m_popup, notch);
    QCOMPARE(m_popup->currentIndex(), 5);
    QCOMPARE(changes.count(), 0);
    QVERIFY(m_field->hasFocus());
    QCOMPARE(page.turns, 1);
    QCOMPARE(m_popup->focusPolicy(), Qt::StrongFocus);
  }

  // Tab and a click still give the focus.
  void tabAndClickGiveTheFocus()
  {
    QTest::keyClick(m_field, Qt::Key_Tab);
    QTRY_VERIFY(m_popup->hasFocus());
    m_field->setFocus();
    QTRY_VERIFY(m_field->hasFocus());
    QTest::mouseClick(m_popup, Qt::LeftButton);
    QTRY_VERIFY(m_popup->view()->isVisible());
    QCOMPARE(m_page->focusWidget(), m_popup);
    QTest::keyClick(m_popup->view(), Qt::Key_Escape);
    QTRY_VERIFY(!m_popup->view()->isVisible());
    QCOMPARE(m_popup->currentIndex(), 5);
  }

  void openListScrollsWithTheWheel()
  {
    m_popup->setCurrentIndex(0);
    m_popup->showPopup();
    QTRY_VERIFY(m_popup->view()->isVisible());
    QScrollBar *bar = m_popup->view()->verticalScrollBar();
    QCOMPARE(bar->value(), 0);
    Turn(m_popup->view()->viewport(), -120);
    QTRY_VERIFY(bar->value() > 0);
    QCOMPARE(m_popup->currentIndex(), 0);
    m_popup->hidePopup();
  }

  // The list, as assistive technology reads it, shows the choice the arrow
  // keys made on the closed popup, not the row chosen before.
  void arrowKeysKeepTheListsSelection_data()
  {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("chosen");
    QTest::newRow("down") << int(Qt::Key_Down) << 6;
    QTest::newRow("up") << int(Qt::Key_Up) << 4;
  }

  void arrowKeysKeepTheListsSelection()
  {
    QFETCH(int, key);
    QFETCH(int, chosen);
    m_popup->setFocus();
    QTRY_VERIFY(m_popup->hasFocus());
    QTest::keyClick(m_popup, Qt::Key(key));
    QCOMPARE(m_popup->currentIndex(), chosen);
    QVERIFY(!m_popup->view()->isVisible());
    QCOMPARE(m_popup->view()->currentIndex().row(), chosen);
    const QModelIndexList selected = m_popup->view()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), chosen);

    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(m_popup);
    QVERIFY(box && box->childCount() == 1);
    QAccessibleTableInterface *list = box->child(0)->tableInterface();
    QVERIFY(list);
    const QList<QAccessibleInterface *> cells = list->selectedCells();
    QCOMPARE(cells.size(), 1);
    QCOMPARE(cells.first()->text(QAccessible::Name), QStringLiteral("Row %1").arg(chosen));
  }
};

QUOR_TEST_MAIN(tst_CaptionedCombo)
#include "tst_CaptionedCombo.moc"
