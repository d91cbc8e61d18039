// The shared popup: a closed popup leaves the wheel to the page and takes the
// focus by Tab and click only; its open list scrolls with the wheel; its
// list keeps the choice selected when the arrow keys change it while closed;
// its rows set again tell assistive technology only of a changed choice.
#include "common/AccessibilityOn.h"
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

Q_DECLARE_METATYPE(QList<CaptionedCombo::Row>)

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

// The value changes Qt tells of popups.
int valueTells = 0;
void CountValueTells(QAccessibleEvent *event)
{
  if (event->type() == QAccessible::ValueChanged && qobject_cast<QComboBox *>(event->object()))
    ++valueTells;
}

using Rows = QList<CaptionedCombo::Row>;

} // namespace

class tst_CaptionedCombo : public QObject
{
  Q_OBJECT

  QWidget *m_page = nullptr;
  QLineEdit *m_field = nullptr;
  CaptionedCombo *m_popup = nullptr;

private slots:
  void initTestCase() { AccessibilityOn::Switch(); }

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

  // Rows set over rows: the popup ends with the new rows and choice, and
  // tells of a value change only where the chosen row's text or tag changed,
  // once.
  void setRowsTellsOnlyAChangedChoice_data()
  {
    QTest::addColumn<Rows>("before");
    QTest::addColumn<int>("chosenBefore");
    QTest::addColumn<Rows>("after");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("tells");
    const CaptionedCombo::Row series{QStringLiteral("Game of Thrones"), QStringLiteral("0944947")};
    const CaptionedCombo::Row first{QStringLiteral("S01E01 - Winter Is Coming"), QStringLiteral("1480055")};
    const CaptionedCombo::Row second{QStringLiteral("S01E02 - The Kingsroad"), QStringLiteral("1668746")};
    const CaptionedCombo::Row line = CaptionedCombo::Separator();
    const CaptionedCombo::Row utf8{QStringLiteral("Unicode (UTF-8)"), QVariant()};
    QTest::newRow("the same again") << Rows{series, line, first} << 2 << Rows{series, line, first} << 2 << 0;
    QTest::newRow("into an empty popup, chosen") << Rows{} << -1 << Rows{series, line, first} << 2 << 1;
    QTest::newRow("into an empty popup, none chosen") << Rows{} << -1 << Rows{series, line} << -1 << 0;
    QTest::newRow("a row more after the choice") << Rows{series, line, first} << 2 << Rows{series, line, first, second}
                                                 << 2 << 0;
    QTest::newRow("another row before the choice") << Rows{series, line, first} << 2 << Rows{utf8, line, first} << 2
                                                   << 0;
    QTest::newRow("fewer rows after the choice") << Rows{series, line, first, second} << 0 << Rows{series, line}
                                                 << 0 << 0;
    QTest::newRow("another choice") << Rows{series, line, first} << 2 << Rows{series, line, first, second} << 3 << 1;
    QTest::newRow("the chosen row's text") << Rows{series, line, first} << 2 << Rows{series, line, second} << 2 << 1;
    QTest::newRow("the choice dropped") << Rows{series, line, first} << 2 << Rows{series, line, second} << -1 << 1;
    QTest::newRow("emptied") << Rows{series, line, first} << 2 << Rows{} << -1 << 1;
    QTest::newRow("a row becomes the separator") << Rows{series, first, second} << 0 << Rows{series, line, second}
                                                 << 0 << 0;
  }

  void setRowsTellsOnlyAChangedChoice()
  {
    QFETCH(Rows, before);
    QFETCH(int, chosenBefore);
    QFETCH(Rows, after);
    QFETCH(int, chosen);
    QFETCH(int, tells);
    CaptionedCombo popup(m_page);
    CaptionedCombo::Mark(&popup, QStringLiteral("Episode"));
    CaptionedCombo::SetRows(&popup, before, chosenBefore);
    QCOMPARE(CaptionedCombo::Rows(&popup), before);
    QCOMPARE(popup.currentIndex(), chosenBefore);
    valueTells = 0;
    const QAccessible::UpdateHandler was = QAccessible::installUpdateHandler(CountValueTells);
    CaptionedCombo::SetRows(&popup, after, chosen);
    QAccessible::installUpdateHandler(was);
    QCOMPARE(CaptionedCombo::Rows(&popup), after);
    QCOMPARE(popup.currentIndex(), chosen);
    QCOMPARE(valueTells, tells);
    // A separator stays one: it cannot be chosen.
    for (int row = 0; row < after.size(); ++row)
      QCOMPARE(bool(popup.model()->flags(popup.model()->index(row, 0)) & Qt::ItemIsEnabled), !after.at(row).bSeparator);
  }
};

QUOR_TEST_MAIN(tst_CaptionedCombo)
#include "tst_CaptionedCombo.moc"
