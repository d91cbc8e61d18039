// Radio buttons that are each a Tab stop: Tab and Shift+Tab stop at every
// button, also after one of them had the focus; the arrow keys move to the
// next enabled button and choose it; assistive technology sees radio
// buttons, one of them checked, whose toggle cannot uncheck the chosen one.
#include "common/TestMain.h"

#include "controls/RadioStops.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A button before, three radio buttons of one group, a button after.
struct Window
{
  QWidget window;
  QPushButton *before = new QPushButton(QStringLiteral("Before"), &window);
  QWidget *group = new QWidget(&window);
  QList<QRadioButton *> radios;
  QPushButton *after = nullptr;

  Window()
  {
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    before->setObjectName(QStringLiteral("before"));
    auto *inner = new QVBoxLayout(group);
    for (const char *name : {"a", "b", "c"}) {
      auto *radio = new QRadioButton(QString::fromLatin1(name), group);
      radio->setObjectName(QString::fromLatin1(name));
      inner->addWidget(radio);
      radios << radio;
    }
    layout->addWidget(group);
    after = new QPushButton(QStringLiteral("After"), &window);
    after->setObjectName(QStringLiteral("after"));
    layout->addWidget(after);
    radios.at(2)->setChecked(true);
    RadioStops::Bind(radios);
    window.show();
    window.activateWindow();
  }

  QString Checked() const
  {
    QString names;
    for (const QRadioButton *radio : radios) {
      if (radio->isChecked())
        names += radio->objectName();
    }
    return names;
  }
};

QString FocusName()
{
  return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)");
}

} // namespace

class tst_RadioStops : public QObject
{
  Q_OBJECT

private slots:
  void tabStopsAtEveryButton_data()
  {
    QTest::addColumn<bool>("back");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
  }

  // Once a button had the focus Qt would leave only it a Tab stop.
  void tabStopsAtEveryButton()
  {
    QFETCH(bool, back);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::mouseClick(w.radios.at(1), Qt::LeftButton, {}, QPoint(6, w.radios.at(1)->height() / 2));
    QTRY_VERIFY(w.radios.at(1)->hasFocus());
    QCOMPARE(w.Checked(), QStringLiteral("b"));
    QStringList order{"before", "a", "b", "c", "after"};
    if (back)
      std::reverse(order.begin(), order.end());
    QWidget *first = w.window.findChild<QWidget *>(order.first());
    QTest::mouseClick(first, Qt::LeftButton);
    QTRY_VERIFY(first->hasFocus());
    QStringList walked{FocusName()};
    for (qsizetype i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
      walked << FocusName();
    }
    QCOMPARE(walked, order);
    // Walking chooses nothing.
    QCOMPARE(w.Checked(), QStringLiteral("b"));
  }

  void arrowsMoveAndChoose_data()
  {
    QTest::addColumn<int>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("disabled");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("checked");
    QTest::newRow("Down from an unchosen button") << 0 << Qt::Key_Down << -1 << "b" << "b";
    QTest::newRow("Right from an unchosen button") << 0 << Qt::Key_Right << -1 << "b" << "b";
    QTest::newRow("Up from the chosen button") << 2 << Qt::Key_Up << -1 << "b" << "b";
    QTest::newRow("Left from the middle") << 1 << Qt::Key_Left << -1 << "a" << "a";
    QTest::newRow("Down over a disabled button") << 0 << Qt::Key_Down << 1 << "c" << "c";
    QTest::newRow("Up at the first stays") << 0 << Qt::Key_Up << -1 << "a" << "c";
    QTest::newRow("Down at the last stays") << 2 << Qt::Key_Down << -1 << "c" << "c";
  }

  void arrowsMoveAndChoose()
  {
    QFETCH(int, from);
    QFETCH(Qt::Key, key);
    QFETCH(int, disabled);
    QFETCH(QString, focused);
    QFETCH(QString, checked);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    if (disabled >= 0)
      w.radios.at(disabled)->setEnabled(false);
    // Reached by Tab from the button before, so nothing is chosen on the way.
    QTest::mouseClick(w.before, Qt::LeftButton);
    QTRY_VERIFY(w.before->hasFocus());
    for (int i = 0; i <= from; ++i) {
      if (w.radios.at(i)->isEnabled())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), w.radios.at(from));
    QCOMPARE(w.Checked(), QStringLiteral("c"));
    QTest::keyClick(w.radios.at(from), key);
    QCOMPARE(FocusName(), focused);
    QCOMPARE(w.Checked(), checked);
  }

  // Assistive technology sees radio buttons with their checked state, one
  // of them checked; its toggle chooses an unchosen button and leaves the
  // chosen one chosen, as a click and Space do.
  void radioButtonsToAssistiveTechnology()
  {
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    const auto states = [&w] {
      QString seen;
      for (QRadioButton *radio : w.radios) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(radio);
        if (face->role() != QAccessible::RadioButton)
          return QStringLiteral("not a radio button: ") + radio->objectName();
        seen += face->state().checked ? QLatin1Char('x') : QLatin1Char('-');
      }
      return seen;
    };
    QCOMPARE(states(), QStringLiteral("--x"));
    const auto toggle = [&w](int at) {
      QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w.radios.at(at));
      QVERIFY(face->actionInterface());
      QVERIFY(face->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
      face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle(0);
    QCOMPARE(states(), QStringLiteral("x--"));
    toggle(0);
    QCOMPARE(states(), QStringLiteral("x--"));
    QTest::mouseClick(w.radios.at(0), Qt::LeftButton, {}, QPoint(6, w.radios.at(0)->height() / 2));
    QCOMPARE(states(), QStringLiteral("x--"));
    QTest::keyClick(w.radios.at(0), Qt::Key_Space);
    QCOMPARE(states(), QStringLiteral("x--"));
    QTest::keyClick(w.radios.at(0), Qt::Key_Down);
    QCOMPARE(states(), QStringLiteral("-x-"));
  }
};

QUOR_TEST_MAIN(tst_RadioStops)
#include "tst_RadioStops.moc"
