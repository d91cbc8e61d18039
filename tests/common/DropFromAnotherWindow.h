// A drop of files from another window on a list, as the user makes it: the
// other window stands beside the list's window, and either it is the active
// window while the drag lasts (a click-to-focus desktop activates the window
// a drag starts in) or the list's window stays active (a drag source that
// never takes the focus). Under a window system the drag runs through the
// platform's own drag and drop, a QDrag from the other window; the offscreen
// platform has none, and there the drag's events reach the list's window as
// the platform hands them on, so that the window finds the list under the
// pointer itself.
//
//   AnotherWindow source(window);
//   QVERIFY(source.Drop(list, {file}, AnotherWindow::Active::Target));
#pragma once

#include <QAbstractScrollArea>
#include <QDrag>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

class AnotherWindow
{
public:
  enum class Active { Source, Target };

  // The other window, shown to the right of the list's window.
  explicit AnotherWindow(QWidget *window) : m_window(window)
  {
    m_source.setGeometry(window->frameGeometry().right() + 50, 0, 200, 200);
    m_source.show();
  }

  // Activates the window asked for, then drags the files from the other
  // window over the list and drops them there. False when a window could
  // not be activated or the list refused the drop.
  [[nodiscard]] bool Drop(QAbstractScrollArea *list, const QStringList &files, Active active)
  {
    m_source.activateWindow();
    if (!QTest::qWaitForWindowActive(&m_source))
      return false;
    if (active == Active::Target) {
      m_window->activateWindow();
      if (!QTest::qWaitForWindowActive(m_window))
        return false;
    }
    const QPoint over = list->viewport()->mapTo(m_window, list->viewport()->rect().center());
    auto *mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString &file : files)
      urls << QUrl::fromLocalFile(file);
    mime->setUrls(urls);
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
      QWindow *target = m_window->windowHandle();
      QDragEnterEvent enter(over, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &enter);
      QDragMoveEvent move(over, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(target, &move);
      QDropEvent drop(QPointF(over), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
      if (move.isAccepted())
        QCoreApplication::sendEvent(target, &drop);
      delete mime;
      return move.isAccepted() && drop.isAccepted();
    }
    QTest::mousePress(m_source.windowHandle(), Qt::LeftButton, {}, QPoint(100, 100));
    QTimer::singleShot(0, &m_source, [this, over] {
      QTest::mouseMove(m_window->windowHandle(), over);
      QTest::mouseMove(m_window->windowHandle(), over + QPoint(0, 1));
      QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, over + QPoint(0, 1));
    });
    auto *drag = new QDrag(&m_source);
    drag->setMimeData(mime);
    return drag->exec(Qt::CopyAction) == Qt::CopyAction;
  }

private:
  QWidget *m_window;
  QWidget m_source;
};
