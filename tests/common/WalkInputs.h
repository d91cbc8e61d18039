// What the real-window walks give the application as a user would: sample
// files to open or drop, and keys pressed where the user's keys go.
#pragma once

#include <QApplication>
#include <QFile>
#include <QString>
#include <QTest>
#include <QWidget>

namespace WalkInputs {

// Writes a sample at the path: a video long enough for the video queues
// (".mkv"), else a two-cue subtitle. Empty when it cannot be written.
inline QString SampleFile(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    return QString();
  if (path.endsWith(QLatin1String(".mkv")))
    file.resize(10240001);  // longer than the video queues' least length
  else
    file.write("1\n00:00:01,000 --> 00:00:02,000\nHello\n\n2\n00:00:03,000 --> 00:00:04,000\nAgain\n\n");
  return file.fileName();
}

// A key as the user presses it: to the control that holds the focus, or to
// the active window when none does.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
  QWidget *target = QApplication::focusWidget();
  if (!target)
    target = QApplication::activeWindow();
  QVERIFY(target);
  QTest::keyClick(target, key, modifiers);
}

// Tab pressed until the control of that name holds the focus; false when
// the focus never gets there.
inline bool TabTo(const QString &name)
{
  for (int step = 0; step < 80; ++step) {
    if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name)
      return true;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  return false;
}

} // namespace WalkInputs
