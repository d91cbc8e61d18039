// What a page asks of a helper and what comes back: one request for a job
// queue, and the answer the queue hands back to the page. Both are plain
// values, copied freely between the main thread and the parse workers.
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

struct JobRequest
{
  QString sHelper;             // the helper's short name ("quoros"), found in the helpers' folder
  QStringList oArgs;           // its argument vector, passed exactly as given
  QVariant vTag;               // the page's own tag, handed back with the answer
  bool bStreamOutput = false;  // whether output chunks are reported as they arrive (the converter's progress)
  // Whether something waits on the run's end (a queue row, a preview): a
  // helper that crashes or writes nothing but white space then ends with an
  // error record of its own, so that the waiting row learns that it failed.
  // A run nobody waits on hands its output on exactly as read, even empty.
  bool bAnswerIfSilent = true;
};

struct JobAnswer
{
  quint64 iRequest = 0;  // the queue's id of the request this answers
  QVariant vTag;         // the request's tag
  qint64 iPid = 0;       // the helper's process id; 0 when it did not start
  QByteArray oOutput;    // the whole standard output; failures of a waited-on run come as an error record
  QByteArray oWritten;   // what the helper itself wrote: the output without such a record (the debug log's text)
};

Q_DECLARE_METATYPE(JobRequest)
Q_DECLARE_METATYPE(JobAnswer)
