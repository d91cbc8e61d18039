// The "dump" request: one "subtitle" record per cue, in the file's bytes.
#include "DumpRequest.h"

#include "AnswerWriter.h"
#include "Diagnostics.h"
#include "InputFiles.h"
#include "Request.h"
#include "SrtReader.h"
#include "SubtitleBytes.h"

namespace DumpRequest {

namespace {

const QByteArray kKind = QByteArrayLiteral("subtitle");

QString parseError(const QString &path)
{
  return QStringLiteral("Invalid Format? Unable to parse Subtitle File: ") + path;
}

// A text line without the answer's delimiter. Replacements are kept in
// store, so the views stay valid while the record is written.
QByteArrayView cleanLine(QByteArrayView line, const QByteArray &delimiter, QList<QByteArray> &store)
{
  if (!line.contains(QByteArrayView("{|}")) && !line.contains(delimiter))
    return line;
  QByteArray text = line.toByteArray();
  text.replace("{|}", "{ | }");
  text.replace(delimiter, " ");
  Diagnostics::note(QStringLiteral("a cue's text held the delimiter; it is written as \"{ | }\""));
  store << text;
  return store.back();
}

// Writes the record of the cue at this position. The field list is the
// caller's, kept from cue to cue.
void writeCue(const Cue &cue, qsizetype position, const QByteArray &delimiter, QList<QByteArrayView> &fields,
              AnswerWriter &out)
{
  QList<QByteArray> store;
  const QByteArray number = cue.number.isEmpty() ? QByteArray::number(position) : QByteArray();
  const SrtReader::TimeText start(cue.startMs);
  const SrtReader::TimeText end(cue.endMs);
  fields.clear();
  fields << kKind << (cue.number.isEmpty() ? QByteArrayView(number) : cue.number) << start.view() << end.view();
  for (const QByteArrayView line : cue.lines)
    fields << cleanLine(line, delimiter, store);
  out.rawRecord(fields);
}

} // namespace

void run(const Request &request, AnswerWriter &out)
{
  const QString path = request.operand(0);
  QFile file;
  QByteArray bytes;
  switch (InputFiles::mapSubtitleFile(path, file, bytes)) {
  case InputFiles::SubtitleRead::Ok:
    break;
  case InputFiles::SubtitleRead::Missing:
    out.error(QStringLiteral("Unable to locate subtitle file: ") + path);
    return;
  default:
    out.error(parseError(path));
    return;
  }
  const QByteArray text = SubtitleBytes::forCues(bytes);
  const QByteArray delimiter = out.delimiter().toUtf8();
  qsizetype position = 0;
  QList<QByteArrayView> fields;
  if (SrtReader::read(text, [&](const Cue &cue) { writeCue(cue, ++position, delimiter, fields, out); }) == 0)
    out.error(parseError(path));
}

} // namespace DumpRequest
