// Splitting and rewriting the cue content.
#include "helpers/CueContent.h"

namespace CueContent {

// With an empty delimiter the whole line is one field. Adjacent delimiters give empty fields.
// Example: "subtitle|1|a" split at "|" gives "subtitle", "1", "a".
QList<QByteArray> Fields(const QByteArray &line, const QByteArray &delimiter)
{
  QList<QByteArray> fields;
  qsizetype start = 0;
  for (qsizetype at; !delimiter.isEmpty() && (at = line.indexOf(delimiter, start)) >= 0;
       start = at + delimiter.size())
    fields << line.mid(start, at - start);
  fields << line.mid(start);
  return fields;
}

bool IsCue(const QList<QByteArray> &fields)
{
  return fields.size() >= 4 && fields.first().compare("subtitle", Qt::CaseInsensitive) == 0;
}

bool IsCueLine(QByteArrayView line, QByteArrayView delimiter)
{
  static constexpr QByteArrayView kCue("subtitle");
  // The kind must end at the first delimiter exactly 8 bytes in, the length of "subtitle". An
  // empty delimiter gives -1 and fails.
  const qsizetype kindEnd = delimiter.isEmpty() ? -1 : line.indexOf(delimiter);
  if (kindEnd != kCue.size() || qstrnicmp(line.data(), kindEnd, kCue.data(), kCue.size()) != 0)
    return false;
  // Four fields at least (kind, number, start, end): two more delimiters
  // after the kind's.
  qsizetype at = kindEnd;
  for (int found = 1; found < 3; ++found) {
    at = line.indexOf(delimiter, at + delimiter.size());
    if (at < 0)
      return false;
  }
  return true;
}

int Count(QByteArrayView content, QByteArrayView delimiter)
{
  int cues = 0;
  qsizetype start = 0;
  // Using start <= size lets a last line without a line feed count. Empty content is tested as one
  // empty line, which is no cue.
  for (qsizetype end; start <= content.size(); start = end + 1) {
    end = content.indexOf('\n', start);
    if (end < 0)
      end = content.size();
    cues += IsCueLine(content.sliced(start, end - start), delimiter) ? 1 : 0;
  }
  return cues;
}

std::optional<QByteArray> Rewrite(const QByteArray &content, const QByteArray &delimiter, const Change &change)
{
  QByteArray out;
  out.reserve(content.size());
  int position = 0;
  // Trimming drops blank lines at the ends. Lines that are not cues are skipped and do not use up
  // a position.
  for (const QByteArray &line : content.trimmed().split('\n')) {
    QList<QByteArray> fields = Fields(line, delimiter);
    if (!IsCue(fields))
      continue;
    // The position moves on even for a dropped cue, so positions always refer to the cues of the
    // input.
    const std::optional<bool> keep = change(fields, position++);
    if (!keep)
      return std::nullopt;
    if (!*keep)
      continue;
    if (!out.isEmpty())
      out += '\n';
    out += fields.join(delimiter);
  }
  return out;
}

QByteArray Without(const QByteArray &content, const QByteArray &delimiter, int cuePosition)
{
  // This change never returns none, so Rewrite always yields a value here.
  return *Rewrite(content, delimiter,
                  [cuePosition](QList<QByteArray> &, int position) { return std::optional<bool>(position != cuePosition); });
}

} // namespace CueContent
