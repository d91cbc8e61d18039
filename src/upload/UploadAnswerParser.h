// Reads the service helper's answer to one of the Upload page's requests
// ("chksubhash", "tryupload", "upload"). A worker of the shared pool reads
// it; the page applies it on the main thread. Records are read in order; a
// record of a known kind with the wrong number of fields gives
// "Parse Error 1" ("chksubhash"), "2" ("upload") or "3" ("tryupload") and
// ends the reading. "tag" and unknown kinds are skipped.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

struct UploadAnswerRecord
{
  enum Kind { CheckHash, TryUpload, Upload };
  Kind eKind = CheckHash;
  QStringList oFields;
};

struct UploadAnswer
{
  quint64 iRequest = 0;
  QString sTag;                         // the subtitle the request was for
  qint64 iPid = 0;
  bool bEmpty = true;                   // the answer held nothing but white space
  QList<UploadAnswerRecord> oRecords;   // the well-formed records, in order
  QStringList oErrorTexts;              // the texts of the "error" records, in order
  QString sParseError;                  // "Parse Error n" when a record ended the reading
  bool bRecognised = false;             // a well-formed record of a known kind was read
};
Q_DECLARE_METATYPE(UploadAnswer)

// What a request carries to its answer: its subtitle and the delimiter the
// helper was given.
struct UploadJobTag
{
  QString sSubtitle;
  QString sDelimiter;
};
Q_DECLARE_METATYPE(UploadJobTag)

namespace UploadAnswerParser {

inline constexpr int kCheckHashFields = 5;
inline constexpr int kUploadFields = 4;
inline constexpr int kTryUploadFields = 17;

UploadAnswer Parse(quint64 request, const QString &tag, qint64 pid, const QString &output, const QString &delimiter);

} // namespace UploadAnswerParser
