// The reading of one finished "getbest", "list" or "get" answer of the
// Download page, off the main thread. It parses its own copy of the answer
// and hands the result to the page on the main thread, where it is applied
// in one piece; a page that is gone by then gets nothing.
#pragma once

#include <QPointer>
#include <QRunnable>
#include <QString>

class cntDownload;

class clsMyThreadShellDownloadCompleted : public QRunnable
{
public:
  quint64 iRequest = 0;  // the page's request that this answers
  QString Tag;           // the request's tag: the video path, or the candidate's number
  QString Content;       // the whole output of the helper
  qint64 ID = 0;         // the helper's process id

  // Starts the reading of the answer for the page.
  static void Start(cntDownload *page, quint64 request, const QString &tag, qint64 pid, const QString &content);

  void run() override;

private:
  QPointer<cntDownload> oPage;
};
