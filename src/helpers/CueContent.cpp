// Splitting and rewriting the cue content.
#include "helpers/CueContent.h"

namespace CueContent {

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

std::optional<QByteArray> Rewrite(const QByteArray &content, const QByteArray &delimiter, const Change &change)
{
  QByteArray out;
  out.reserve(content.size());
  int position = 0;
  for (const QByteArray &line : content.trimmed().split('\n')) {
    QList<QByteArray> fields = Fields(line, delimiter);
    if (!IsCue(fields))
      continue;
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
  return *Rewrite(content, delimiter,
                  [cuePosition](QList<QByteArray> &, int position) { return std::optional<bool>(position != cuePosition); });
}

} // namespace CueContent
