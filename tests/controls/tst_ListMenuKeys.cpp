// The keyboard's road to a list's menu: the Menu key, Shift+F10 and the
// desktop's own menu request open it at the selected row (with none, at
// the current row), as a contextual click on that row's first cell shown
// does (with Alt, as the click with Alt), scrolled into view; a list
// without a menu, or without such a row, takes the keys as before.
#include "common/TestMain.h"

#include "controls/ListBox.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStandardItemModel>
#include <QtTest>

namespace {

struct Press
{
  int iRow = -1;
  int iColumn = -1;
  bool bContextual = false;
  bool bAlt = false;
  QPoint oGlobal;
};

} // namespace

class tst_ListMenuKeys : public QObject
{
  Q_OBJECT

  QWidget *m_window = nullptr;
  ListBox *m_list = nullptr;
  QStandardItemModel *m_rows = nullptr;
  QList<Press> m_presses;

  // Sends the desktop's way of asking for the menu.
  void Ask(const QString &how)
  {
    if (how == QLatin1String("Menu"))
      QTest::keyClick(m_list, Qt::Key_Menu);
    else if (how == QLatin1String("Alt+Menu"))
      QTest::keyClick(m_list, Qt::Key_Menu, Qt::AltModifier);
    else if (how == QLatin1String("Shift+F10"))
      QTest::keyClick(m_list, Qt::Key_F10, Qt::ShiftModifier);
    else {
      // What the desktop sends for its menu key where it makes a request of
      // its own: to the focused list, from the keyboard.
      QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), m_list->mapToGlobal(QPoint()));
      QApplication::sendEvent(m_list, &request);
    }
  }

private slots:
  void init()
  {
    m_window = new QWidget;
    m_window->resize(300, 200);
    m_list = new ListBox(m_window);
    m_list->setGeometry(0, 0, 300, 200);
    m_rows = new QStandardItemModel(60, 3, m_list);
    for (int row = 0; row < 60; ++row)
      for (int column = 0; column < 3; ++column)
        m_rows->setItem(row, column, new QStandardItem(QStringLiteral("%1.%2").arg(row).arg(column)));
    m_list->setModel(m_rows);
    // The first column takes no width: the menu opens on the next one.
    m_list->SetColumnWidths(QStringLiteral("0,*,40"));
    m_presses.clear();
    m_list->fnMouseDown = [this](QMouseEvent *event) {
      const QPoint at = event->position().toPoint();
      m_presses << Press{m_list->RowFromXY(at), m_list->ColumnFromXY(at), ListBox::IsMenuPress(event),
                         event->modifiers().testFlag(Qt::AltModifier), event->globalPosition().toPoint()};
      return true;
    };
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_list->setFocus(Qt::TabFocusReason);
  }

  void cleanup()
  {
    delete m_window;
    m_window = nullptr;
  }

  void opensAtTheSelectedRow_data()
  {
    QTest::addColumn<QString>("how");
    QTest::newRow("Menu key") << "Menu";
    QTest::newRow("Alt with the Menu key") << "Alt+Menu";
    QTest::newRow("Shift+F10") << "Shift+F10";
    QTest::newRow("the desktop's request") << "request";
  }

  void opensAtTheSelectedRow()
  {
    QFETCH(QString, how);
    m_list->bMenuOnKeys = true;
    QTest::keyClick(m_list, Qt::Key_End);
    QCOMPARE(m_list->ListIndex(), 59);
    // Scrolled away from the selected row, as the user may leave it.
    m_list->SetScrollPosition(0);
    Ask(how);
    QCOMPARE(m_presses.size(), 1);
    const Press press = m_presses.first();
    QCOMPARE(press.iRow, 59);
    QCOMPARE(press.iColumn, 1);
    QVERIFY(press.bContextual);
    // Alt asks for the menu's hidden items, as with the click.
    QCOMPARE(press.bAlt, how == QLatin1String("Alt+Menu"));
    const QRect shown(m_list->viewport()->mapToGlobal(QPoint()), m_list->viewport()->size());
    QVERIFY(shown.contains(press.oGlobal));
    QCOMPARE(m_list->ListIndex(), 59);
  }

  // With no row selected, the keys open the menu of the row the focus
  // stands on (Tab makes the first row current), and leave it unselected:
  // whether the press selects it is the page's matter, as for the click.
  void opensAtTheCurrentRowWithoutSelectingIt()
  {
    m_list->bMenuOnKeys = true;
    QCOMPARE(m_list->ListIndex(), -1);
    QCOMPARE(m_list->currentIndex().row(), 0);
    Ask(QStringLiteral("Menu"));
    QCOMPARE(m_presses.size(), 1);
    QCOMPARE(m_presses.first().iRow, 0);
    QVERIFY(m_presses.first().bContextual);
    QCOMPARE(m_list->ListIndex(), -1);
  }

  // Without a selected or current row, or on a list whose page has no menu,
  // nothing is pressed.
  void nothingWithoutARowOrAMenu_data()
  {
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("selected");
    QTest::newRow("no selected or current row") << true << false;
    QTest::newRow("a list without a menu") << false << true;
  }

  void nothingWithoutARowOrAMenu()
  {
    QFETCH(bool, menu);
    QFETCH(bool, selected);
    m_list->bMenuOnKeys = menu;
    if (selected)
      QTest::keyClick(m_list, Qt::Key_End);
    else
      m_list->SetListIndex(-1);  // as a page leaves it: no row chosen, none current
    QCOMPARE(m_list->ListIndex(), selected ? 59 : -1);
    for (const char *how : {"Menu", "Shift+F10", "request"})
      Ask(QLatin1String(how));
    QVERIFY(m_presses.isEmpty());
  }
};

QUOR_TEST_MAIN(tst_ListMenuKeys)
#include "tst_ListMenuKeys.moc"
