/*
 * Turns a helper's text answer into an UploadAnswer. Each line is split into fields: "error" lines
 * add their second field to the error texts, and lines of the three known kinds are checked
 * against kRules for their field count.
 */
#include "upload/UploadAnswerParser.h"

#include "helpers/HelperAnswer.h"

namespace UploadAnswerParser {
namespace {

struct KindRule
{
  const char *sKind;
  UploadAnswerRecord::Kind eKind;
  int iFields;
  const char *sParseError;
};

// Each kind appears only once, so at most one rule matches a line.
constexpr KindRule kRules[] = {
  {"chksubhash", UploadAnswerRecord::CheckHash, kCheckHashFields, "Parse Error 1"},
  {"upload", UploadAnswerRecord::Upload, kUploadFields, "Parse Error 2"},
  {"tryupload", UploadAnswerRecord::TryUpload, kTryUploadFields, "Parse Error 3"},
};

} // namespace

UploadAnswer Parse(quint64 request, const QString &tag, qint64 pid, const QString &output, const QString &delimiter)
{
  UploadAnswer answer;
  answer.iRequest = request;
  answer.sTag = tag;
  answer.iPid = pid;
  const QStringList lines = HelperAnswer::Lines(output);
  answer.bEmpty = lines.isEmpty();
  for (const QString &line : lines) {
    const QStringList fields = HelperAnswer::Fields(line, delimiter);
    if (HelperAnswer::IsKind(fields, u"error")) {
      // fields.value(1) gives empty text when an error line has no second field.
      answer.oErrorTexts << fields.value(1);
      continue;
    }
    for (const KindRule &rule : kRules) {
      if (!HelperAnswer::IsKind(fields, QString::fromLatin1(rule.sKind)))
        continue;
      // A wrong count ends the whole reading, and the records already read stay in the answer.
      if (fields.size() != rule.iFields) {
        answer.sParseError = QString::fromLatin1(rule.sParseError);
        return answer;
      }
      answer.oRecords << UploadAnswerRecord{rule.eKind, fields};
      answer.bRecognised = true;
    }
  }
  return answer;
}

} // namespace UploadAnswerParser
