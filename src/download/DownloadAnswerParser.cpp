#include "download/DownloadAnswerParser.h"

#include "found/SubtitleRecord.h"

#include "helpers/DebugLog.h"
#include "helpers/ErrorParser.h"
#include "helpers/HelperAnswer.h"
#include "helpers/ShellProcess.h"
#include "i18n/Loc.h"
#include "util/MethodsTools.h"

#include <cmath>

namespace DownloadAnswerParser {
namespace {

// True when the record has its number of fields; else the answer gets the
// parse error of that kind.
bool HasFields(const QStringList &f, int expected, int errorCode, DownloadAnswer &answer)
{
  if (f.size() == expected)
    return true;
  answer.sError = QStringLiteral("Parse Error %1: %2").arg(errorCode).arg(f.size());
  return false;
}

// The saved file of a record as the page may believe it (see
// DownloadSaveCheck); a refused one is logged and left out.
QString CheckedSave(const QString &named, const DownloadSaveCheck::Asked &asked, const QString &delimiter)
{
  const DownloadSaveCheck::Verdict verdict = DownloadSaveCheck::Accept(asked, named, delimiter);
  if (!verdict.sReason.isEmpty())
    DebugLog::Append(QStringLiteral("Saved file not taken (%1): %2\n").arg(verdict.sReason, named));
  return verdict.sPath;
}

// Reads one record into the answer; false ends the reading.
bool ReadRecord(const QStringList &f, DownloadAnswer &answer, const QString &delimiter,
                const DownloadSaveCheck::Asked &asked)
{
  if (HelperAnswer::IsKind(f, u"error")) {
    answer.sError = ErrorParser::RowMessage(f.value(1), &answer.bOffline);
    return true;
  }
  if (HelperAnswer::IsKind(f, u"subtitle")) {
    if (!HasFields(f, kSubtitleFields, 5, answer))
      return false;
    answer.bFound = true;
    DownloadAnswerRecord record;
    record.oSub = SubtitleRecord::Read(f, answer.sTag, answer.iPid);
    record.oSub.sSaveFile = CheckedSave(record.oSub.sSaveFile, asked, delimiter);
    record.sQuota = f.at(14);
    answer.oRecords << record;
    return true;
  }
  if (HelperAnswer::IsKind(f, u"savedsrt")) {
    if (!HasFields(f, kSavedFields, 6, answer))
      return false;
    answer.bFound = true;
    DownloadAnswerRecord record;
    record.eKind = DownloadAnswerRecord::Saved;
    record.sUtf8 = f.at(3);
    record.sSavePath = CheckedSave(f.at(4), asked, delimiter);
    record.sQuota = f.at(5);
    answer.oRecords << record;
  }
  return true;  // "tag" and other kinds are skipped
}

} // namespace

qint64 LowerQuota(qint64 quota, const QString &field)
{
  if (field.isEmpty())
    return quota;
  // A field without a number, or with one no qint64 holds, is malformed and
  // reads as none left.
  const qint64 value = HelperAnswer::WholeNumber(field).value_or(0);
  if (value >= quota)
    return quota;
  return std::max<qint64>(0, value);
}

DownloadAnswer Parse(quint64 request, const QString &tag, qint64 pid, const QString &output,
                     const QString &delimiter, const DownloadSaveCheck::Asked &asked)
{
  DownloadAnswer answer;
  answer.iRequest = request;
  answer.sTag = tag;
  answer.iPid = pid;
  answer.bGet = asked.bGet;
  answer.sOutput = output.trimmed();
  if (answer.sOutput.isEmpty()) {
    answer.sError = ErrorParser::RowMessage(ShellProcess::NoAnswerText(QStringLiteral("quoros")));
    return answer;
  }
  for (const QString &line : HelperAnswer::Lines(answer.sOutput)) {
    if (!ReadRecord(HelperAnswer::Fields(line, delimiter), answer, delimiter, asked))
      break;
  }
  return answer;
}

} // namespace DownloadAnswerParser
