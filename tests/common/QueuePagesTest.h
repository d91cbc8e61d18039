#pragma once

// What the tests of the queue pages in a real window share: a window on a
// page, files of each kind in a private folder, a page's queue with files in it.

#include "common/MainWindowFixture.h"
#include "common/TestWait.h"

#include "controls/ListBox.h"
#include "mainwindow/frmMain.h"
#include "pages/PageId.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

class QueuePagesTest : public QObject
{
protected:
  MainWindowFixture f;
  QTemporaryDir m_dir;

  // A file of the private folder: a video long enough for the video queues,
  // a subtitle of one cue, a folder, or an empty file of another kind.
  QString MakeFile(const QString &name)
  {
    const QString path = m_dir.filePath(name);
    if (!name.contains(QLatin1Char('.')))
      return QDir().mkpath(path) ? path : QString();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
      return QString();
    if (name.endsWith(QLatin1String(".mkv")))
      file.resize(10240001);
    else if (name.endsWith(QLatin1String(".srt")))
      file.write("1\n00:00:01,000 --> 00:00:02,000\nHello\n\n");
    return path;
  }

  // A fresh window, shown and active, on the page.
  frmMain *OpenOn(PageId page)
  {
    frmMain *window = f.Open();
    window->show();
    window->activateWindow();
    [&] { QVERIFY(QTest::qWaitForWindowActive(window)); }();
    window->ShowPage(page);
    return window;
  }

  static ListBox *ListOf(frmMain *window, PageId page, const QString &name = QStringLiteral("lbxFileDrop"))
  {
    return window->FindPage(page)->findChild<ListBox *>(name);
  }

  // The page's queue with the files queued, its first row selected.
  ListBox *QueueOf(frmMain *window, PageId page, const QStringList &files)
  {
    for (const QString &file : files)
      window->FindPage(page)->FillFileDrop(MakeFile(file));
    ListBox *list = ListOf(window, page);
    [&] {
      QVERIFY(list);
      QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), int(files.size()), TestSupport::kWaitMs);
      list->SetListIndex(0);
    }();
    return list;
  }
};
