/*
 * Parses one helper answer on a pool of at most two threads and posts the result to the main
 * thread. There the page applies it, unless the page is gone or the application is closing.
 */
#include "download/clsMyThreadShellDownloadCompleted.h"

#include "state/Globals.h"
#include "download/DownloadAnswerParser.h"
#include "download/cntDownload.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace {
QThreadPool &Pool()
{
  // The pool is made once, on first use, as a child of the application object.
  static QThreadPool *pool = [] {
    auto *p = new QThreadPool(QCoreApplication::instance());
    p->setMaxThreadCount(2);
    return p;
  }();
  return *pool;
}
} // namespace

void clsMyThreadShellDownloadCompleted::Start(cntDownload *page, quint64 request, const QString &tag, qint64 pid,
                                              const QString &content)
{
  auto *thread = new clsMyThreadShellDownloadCompleted();
  thread->oPage = page;
  thread->iRequest = request;
  thread->Tag = tag;
  thread->ID = pid;
  thread->Content = content;
  Pool().start(thread);
}

void clsMyThreadShellDownloadCompleted::run()
{
  if (Globals::bGlbIsClosing)
    return;
  // Only the copies held by this runnable are read here.
  const DownloadAnswer answer = DownloadAnswerParser::Parse(iRequest, Tag, ID, Content);
  // The page is looked at only on the main thread.
  QMetaObject::invokeMethod(
    QCoreApplication::instance(),
    [page = oPage, answer] {
      // The QPointer is checked on the main thread, where the page can be destroyed, and the
      // closing flag is checked again.
      if (page && !Globals::bGlbIsClosing)
        page->ApplyAnswer(answer);
    },
    Qt::QueuedConnection);
}
