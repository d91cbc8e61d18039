// The Tab keys a queue list meets, as a table of a test's data: the key,
// its modifiers, and how many hand-overs it makes (0 none, 1 Control+Tab's,
// 2 Control+Shift+Tab's).
#pragma once
#include <QTest>

namespace TabKeyRows {

inline void Add()
{
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<int>("handed");
  // The window system gives Shift+Tab as Backtab, with Shift still held.
  QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers() << 0;
  QTest::newRow("Shift+Tab") << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0;
  QTest::newRow("Control+Tab") << Qt::Key_Tab << Qt::KeyboardModifiers(Qt::ControlModifier) << 1;
  QTest::newRow("Control+Shift+Tab") << Qt::Key_Backtab
                                     << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << 2;
}

} // namespace TabKeyRows
