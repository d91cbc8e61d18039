// Reads the service helper's answer to a "getbest", "list" or "get" request
// of the Download page. It runs on a worker thread: it reads only its
// arguments and writes only its result, which the main thread then applies
// to the page in one piece and in the answer's order.
#pragma once

#include "download/DownloadSaveCheck.h"
#include "found/SubtitleRecord.h"
#include "state/records/structSubList.h"

#include <QList>
#include <QString>
#include <QStringList>

// One applied record of an answer, in answer order.
struct DownloadAnswerRecord
{
  enum Kind { Candidate, Saved };
  Kind eKind = Candidate;
  structSubList oSub;     // Candidate: the new candidate, without its running number
  QString sUtf8;          // Saved: the UTF-8 mark of the saved file
  QString sSavePath;      // Saved: the path of the saved file
  QString sQuota;         // the quota field after a save; empty when none
};

struct DownloadAnswer
{
  quint64 iRequest = 0;   // the request that this answers
  QString sTag;           // the request's tag: the video path, or for "get" the candidate's number
  qint64 iPid = 0;        // the process id of the run
  QString sOutput;        // the whole output, trimmed
  QString sError;         // the message for the row; empty when there is none
  bool bFound = false;    // at least one "subtitle" or "savedsrt" record was accepted
  bool bOffline = false;  // an error that takes the session offline
  bool bGet = false;      // the answer to a "get": a save the user asked for
  QList<DownloadAnswerRecord> oRecords;
};

namespace DownloadAnswerParser {

inline constexpr int kSubtitleFields = SubtitleRecord::kFields;
inline constexpr int kSavedFields = 6;

// Parses the output of one run. An empty output counts as a run that gave
// no answer; an error text that the error table does not know still gives a
// message, unless it says that nothing was found.
DownloadAnswer Parse(quint64 request, const QString &tag, qint64 pid, const QString &output,
                     const QString &delimiter, const DownloadSaveCheck::Asked &asked = {});

// The quota after a save that reported the field: lowered to the field's
// value (truncated, not below 0) when that is lower; else unchanged.
qint64 LowerQuota(qint64 quota, const QString &field);

} // namespace DownloadAnswerParser
