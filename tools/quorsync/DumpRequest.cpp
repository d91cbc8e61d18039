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

void writeCues(const std::vector<Cue> &cues, AnswerWriter &out)
{
  const QByteArray delimiter = out.delimiter().toUtf8();
  QList<QByteArrayView> fields;
  QList<QByteArray> store;
  for (size_t i = 0; i < cues.size(); ++i) {
    const Cue &cue = cues[i];
    const QByteArray position = cue.number.isEmpty() ? QByteArray::number(qulonglong(i + 1)) : QByteArray();
    const QByteArray start = SrtReader::timeText(cue.startMs);
    const QByteArray end = SrtReader::timeText(cue.endMs);
    fields.clear();
    store.clear();
    fields << kKind << (cue.number.isEmpty() ? QByteArrayView(position) : cue.number) << start << end;
    for (const QByteArrayView line : cue.lines)
      fields << cleanLine(line, delimiter, store);
    out.rawRecord(fields);
  }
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
  const std::vector<Cue> cues = SrtReader::read(text);
  if (cues.empty()) {
    out.error(parseError(path));
    return;
  }
  writeCues(cues, out);
}

} // namespace DumpRequest
