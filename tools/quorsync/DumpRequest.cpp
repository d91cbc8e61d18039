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

// Writes the record of the cue at this position.
void writeCue(const Cue &cue, qsizetype position, const QByteArray &delimiter, AnswerWriter &out)
{
  QList<QByteArrayView> fields;
  QList<QByteArray> store;
  const QByteArray number = cue.number.isEmpty() ? QByteArray::number(position) : QByteArray();
  const QByteArray start = SrtReader::timeText(cue.startMs);
  const QByteArray end = SrtReader::timeText(cue.endMs);
  fields << kKind << (cue.number.isEmpty() ? QByteArrayView(number) : cue.number) << start << end;
  for (const QByteArrayView line : cue.lines)
    fields << cleanLine(line, delimiter, store);
  out.rawRecord(fields);
}

} // namespace

void run(const Request &request, AnswerWriter &out)
{
  const QString path = request.operand(0);
  QByteArray bytes;
  switch (InputFiles::readSubtitleFile(path, bytes)) {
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
  // The records take about as many bytes as the file's cues.
  out.reserve(text.size() + text.size() / 4);
  qsizetype position = 0;
  if (SrtReader::read(text, [&](const Cue &cue) { writeCue(cue, ++position, delimiter, out); }) == 0)
    out.error(parseError(path));
}

} // namespace DumpRequest
