// A control greyed out through FocusMoves keeps its window's focus: the
// next control does not take it, the control has it again once enabled
// (and that is no move of the user's), Tab goes on from its place, and
// hidden it hands the focus on as a focused control does. A container
// greyed out keeps the focus of the control inside it, and so does a window
// activated again after another one was shown meanwhile, unless the control
// is still out of sight then.
#include "common/TestMain.h"

#include "common/TestWait.h"
#include "controls/FocusMoves.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QStringListModel>
#include <memory>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A menu bar, then First, a box holding Middle, then Last; the FocusIns
// Middle takes as the user's moves are counted.
struct Window : QObject
{
  QWidget window;
  QPushButton *first = new QPushButton(QStringLiteral("First"), &window);
  QWidget *box = new QWidget(&window);
  QPushButton *middle = new QPushButton(QStringLiteral("Middle"), box);
  QPushButton *last = new QPushButton(QStringLiteral("Last"), &window);
  QMenuBar *bar = new QMenuBar(&window);
  bool openHidesBox = false;  // the menu's item hides Middle's side, as a page change does
  int movedToMiddle = 0;

  Window()
  {
    first->setObjectName(QStringLiteral("first"));
    middle->setObjectName(QStringLiteral("middle"));
    last->setObjectName(QStringLiteral("last"));
    bar->setObjectName(QStringLiteral("bar"));
    QObject::connect(bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Open")), &QAction::triggered,
                     this, [this] {
                       if (openHidesBox)
                         box->hide();
                     });
    auto *layout = new QVBoxLayout(&window);
    layout->setMenuBar(bar);
    layout->addWidget(first);
    (new QVBoxLayout(box))->addWidget(middle);
    layout->addWidget(box);
    layout->addWidget(last);
    middle->installEventFilter(this);
    window.show();
    window.activateWindow();
  }

  bool eventFilter(QObject *watched, QEvent *event) override
  {
    if (FocusMoves::IsMovedHere(event))
      ++movedToMiddle;
    return QObject::eventFilter(watched, event);
  }
};

QString FocusName()
{
  return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)");
}

} // namespace

class tst_FocusMoves : public QObject
{
  Q_OBJECT

private slots:
  void greyedControlKeepsTheFocus_data()
  {
    QTest::addColumn<bool>("container");
    QTest::newRow("the control") << false;
    QTest::newRow("its container") << true;
  }

  void greyedControlKeepsTheFocus()
  {
    QFETCH(bool, container);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::mouseClick(w.middle, Qt::LeftButton);
    QTRY_VERIFY(w.middle->hasFocus());
    QCOMPARE(w.movedToMiddle, 1);
    QWidget *greyed = container ? w.box : static_cast<QWidget *>(w.middle);
    FocusMoves::SetEnabledInPlace(greyed, false);
    QCOMPARE(FocusName(), QStringLiteral("(none)"));
    QCOMPARE(FocusMoves::FocusedControl(&w.window), w.middle);
    FocusMoves::SetEnabledInPlace(greyed, true);
    QCOMPARE(FocusName(), QStringLiteral("middle"));
    QCOMPARE(w.movedToMiddle, 1);
    QCOMPARE(FocusMoves::FocusedControl(&w.window), w.middle);
  }

  // What the keyboard, the page or another window does while the control
  // is greyed out: where the focus is meanwhile, and once it is enabled.
  void whileGreyedOut_data()
  {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("focused");
    QTest::newRow("Tab") << "tab" << "last" << "last";
    QTest::newRow("Shift+Tab") << "backtab" << "first" << "first";
    QTest::newRow("hidden") << "hide" << "last" << "last";
    QTest::newRow("another control clicked, then enabled") << "click" << "first" << "first";
    QTest::newRow("another window shown and closed") << "away,back" << "(none)" << "middle";
    QTest::newRow("another window shown and closed, then Tab") << "away,back,tab" << "last" << "last";
    QTest::newRow("its side hidden in another window's time, then back")
      << "away,hide,back" << "last" << "last";
    QTest::newRow("its side hidden and shown in another window's time, then back")
      << "away,hide,show,back" << "(none)" << "middle";
    // Alt alone takes the focus to the menu bar, Escape leaves it: the
    // control keeps its place as it does for a menu.
    QTest::newRow("the menu bar by Alt, left by Escape") << "alt,escape" << "(none)" << "middle";
    QTest::newRow("the menu bar by Alt, left by Escape, then Tab") << "alt,escape,tab" << "last" << "last";
    QTest::newRow("the menu bar by Alt, a menu item run") << "alt,run" << "(none)" << "middle";
    QTest::newRow("the menu bar by Alt, enabled meanwhile, left by Escape") << "alt,enable,escape" << "middle"
                                                                             << "middle";
    QTest::newRow("the menu bar by Alt, an item that hides its side") << "alt,hidingrun" << "last" << "last";
  }

  void whileGreyedOut()
  {
    QFETCH(QString, step);
    QFETCH(QString, meanwhile);
    QFETCH(QString, focused);
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::mouseClick(w.middle, Qt::LeftButton);
    QTRY_VERIFY(w.middle->hasFocus());
    FocusMoves::SetEnabledInPlace(w.middle, false);
    std::unique_ptr<QWidget> other;
    for (const QString &each : step.split(QLatin1Char(','))) {
      if (each == QLatin1String("tab"))
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
      else if (each == QLatin1String("backtab"))
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
      else if (each == QLatin1String("hide"))
        w.box->hide();
      else if (each == QLatin1String("show"))
        w.box->show();
      else if (each == QLatin1String("click"))
        QTest::mouseClick(w.first, Qt::LeftButton);
      else if (each == QLatin1String("alt"))
        QVERIFY(MenuBarByAlt(w));
      else if (each == QLatin1String("escape"))
        QVERIFY(MenuBarLeftByEscape(w));
      else if (each == QLatin1String("run"))
        QVERIFY(MenuItemRunByKeys(w));
      else if (each == QLatin1String("hidingrun")) {
        w.openHidesBox = true;
        QVERIFY(MenuItemRunByKeys(w));
      } else if (each == QLatin1String("enable"))
        FocusMoves::SetEnabledInPlace(w.middle, true);
      else if (each == QLatin1String("away"))
        QVERIFY((other = ShowAnotherWindow()));
      else {
        other.reset();
        w.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
      }
    }
    QCOMPARE(FocusName(), meanwhile);
    // The control the window's focus is told to be at is the one in sight.
    QWidget *told = FocusMoves::FocusedControl(&w.window);
    QCOMPARE(told ? told->objectName() : QStringLiteral("(none)"),
             meanwhile == QLatin1String("(none)") ? QStringLiteral("middle") : meanwhile);
    FocusMoves::SetEnabledInPlace(w.middle, true);
    QCOMPARE(FocusName(), focused);
    QCOMPARE(w.movedToMiddle, 1);
  }

  // A drop on a list: the focused control keeps the focus while the page
  // greys it or hides its side for the dropped row, and has it again once
  // back; hidden itself, or after the user or the dropped row's choice
  // ended the watch, it hands the focus on as any hidden control does.
  void acrossADrop_data()
  {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("meanwhile");  // focus after the steps but the last
    QTest::addColumn<QString>("focused");    // after the last
    QTest::newRow("side hidden, then shown") << "hide,show" << "(none)" << "middle";
    QTest::newRow("greyed, side hidden, then enabled and shown")
      << "grey,hide,enable,show" << "(none)" << "middle";
    QTest::newRow("greyed, enabled before the row is chosen, side hidden, then shown")
      << "grey,enable,hide,show" << "(none)" << "middle";
    QTest::newRow("side hidden, then Tab") << "hide,tab" << "(none)" << "last";
    QTest::newRow("hidden itself") << "hideself,showself" << "last" << "last";
    QTest::newRow("another control clicked, then its side hidden") << "click,hide" << "first" << "first";
    QTest::newRow("the row chosen in sight, then its side hidden") << "choose,hide" << "middle" << "last";
    // The row never comes in: another page, or the user's first key but
    // Tab, ends the wait, and the focus goes on where it can be seen.
    QTest::newRow("side hidden, then the list's page goes") << "hide,listgone" << "(none)" << "last";
    QTest::newRow("side hidden, then a key") << "hide,key" << "(none)" << "last";
    // The user acting, or the list's page going, before the side is hidden
    // ends the watch: a later hide hands the focus on.
    QTest::newRow("a key in the control, then its side hidden") << "key,hide" << "middle" << "last";
    QTest::newRow("the list's page gone, then the side hidden") << "listgone,hide" << "middle" << "last";
    // A modifier alone (the Shift of Shift+Tab) is no key yet: the Tab after
    // it goes on from the control's place.
    QTest::newRow("side hidden, Shift alone, then Tab") << "hide,shift,tab" << "(none)" << "last";
    // The list and the greyed control on one page, the list hidden first
    // as the page goes: the control hands the focus on as its page hides it.
    QTest::newRow("greyed in sight, then the page goes") << "onepage,grey,hide" << "(none)" << "last";
    QTest::newRow("side hidden, the menu bar by Alt and left, then shown")
      << "hide,alt,escape,show" << "(none)" << "middle";
    QTest::newRow("side hidden, the menu bar by Alt and left, then Tab")
      << "hide,alt,escape,tab" << "(none)" << "last";
  }

  void acrossADrop()
  {
    QFETCH(QString, steps);
    QFETCH(QString, meanwhile);
    QFETCH(QString, focused);
    Window w;
    auto *list = new QListView(&w.window);
    QStringListModel rows({QStringLiteral("a"), QStringLiteral("b")});
    list->setModel(&rows);
    w.window.layout()->addWidget(list);
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QTest::mouseClick(w.middle, Qt::LeftButton);
    QTRY_VERIFY(w.middle->hasFocus());
    // "onepage": the list beside the control on its page, and hidden before
    // it when the page goes.
    QStringList each = steps.split(QLatin1Char(','));
    if (each.first() == QLatin1String("onepage")) {
      each.removeFirst();
      list->setParent(w.box);
      w.box->layout()->addWidget(list);
      list->lower();
      list->show();
      QTRY_VERIFY(w.middle->hasFocus());
    }
    FocusMoves::KeepThroughDrop(list);
    for (int i = 0; i < each.size(); ++i) {
      if (i == each.size() - 1) {
        QCOMPARE(FocusName(), meanwhile);
        if (meanwhile == QLatin1String("(none)"))
          QCOMPARE(FocusMoves::FocusedControl(&w.window), w.middle);
      }
      const QString &step = each.at(i);
      if (step == QLatin1String("hide"))
        w.box->hide();
      else if (step == QLatin1String("show"))
        w.box->show();
      else if (step == QLatin1String("hideself"))
        w.middle->hide();
      else if (step == QLatin1String("showself"))
        w.middle->show();
      else if (step == QLatin1String("grey"))
        FocusMoves::SetEnabledInPlace(w.middle, false);
      else if (step == QLatin1String("enable"))
        FocusMoves::SetEnabledInPlace(w.middle, true);
      else if (step == QLatin1String("tab"))
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
      else if (step == QLatin1String("key"))
        QTest::keyClick(w.window.windowHandle(), Qt::Key_A);
      else if (step == QLatin1String("listgone"))
        list->hide();
      else if (step == QLatin1String("shift"))
        QTest::keyClick(w.window.windowHandle(), Qt::Key_Shift);
      else if (step == QLatin1String("click"))
        QTest::mouseClick(w.first, Qt::LeftButton);
      else if (step == QLatin1String("alt"))
        QVERIFY(MenuBarByAlt(w));
      else if (step == QLatin1String("escape"))
        QVERIFY(MenuBarLeftByEscape(w));
      else
        list->setCurrentIndex(rows.index(1));
    }
    QCOMPARE(FocusName(), focused);
    QCOMPARE(w.movedToMiddle, 1);
  }

private:
  // Alt pressed and released alone: the menu bar stands on its first menu.
  static bool MenuBarByAlt(Window &w)
  {
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Alt);
    return QTest::qWaitFor([&w] { return w.bar->activeAction() != nullptr && w.bar->hasFocus(); });
  }

  // Escape on the menu bar: it stands on no menu any more.
  static bool MenuBarLeftByEscape(Window &w)
  {
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Escape);
    return QTest::qWaitFor([&w] { return w.bar->activeAction() == nullptr; }) && TestSupport::FinishQueuedSteps();
  }

  // Down opens the menu the menu bar stands on, Return runs its item.
  static bool MenuItemRunByKeys(Window &w)
  {
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Down);
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
      return false;
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
    return QTest::qWaitFor([&w] { return !QApplication::activePopupWidget() && !w.bar->activeAction(); })
           && TestSupport::FinishQueuedSteps();
  }

  // A second window with a control of its own takes the activation; none
  // when it did not.
  static std::unique_ptr<QWidget> ShowAnotherWindow()
  {
    auto other = std::make_unique<QWidget>();
    auto *field = new QPushButton(QStringLiteral("Other"), other.get());
    (new QVBoxLayout(other.get()))->addWidget(field);
    other->show();
    other->activateWindow();
    if (!QTest::qWaitForWindowActive(other.get()) || !field->hasFocus())
      return nullptr;
    return other;
  }
};

QUOR_TEST_MAIN(tst_FocusMoves)
#include "tst_FocusMoves.moc"
