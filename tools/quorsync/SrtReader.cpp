#include "SrtReader.h"

#include <cstdio>

namespace SrtReader {

namespace {

bool isDigit(char c)
{
  return c >= '0' && c <= '9';
}

bool isBlankChar(char c)
{
  return c == ' ' || c == '\t';
}

QByteArrayView trimmed(QByteArrayView line)
{
  while (!line.isEmpty() && isBlankChar(line.front()))
    line = line.sliced(1);
  while (!line.isEmpty() && isBlankChar(line.back()))
    line.chop(1);
  return line;
}

bool isBlank(QByteArrayView line)
{
  return trimmed(line).isEmpty();
}

bool isNumber(QByteArrayView line)
{
  const QByteArrayView digits = trimmed(line);
  if (digits.isEmpty())
    return false;
  for (const char c : digits) {
    if (!isDigit(c))
      return false;
  }
  return true;
}

// Lines at LF, CRLF or a lone CR.
std::vector<QByteArrayView> splitLines(QByteArrayView text)
{
  std::vector<QByteArrayView> lines;
  lines.reserve(size_t(text.size() / 16 + 1));
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r')
      continue;
    lines.push_back(text.sliced(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      ++i;
    start = i + 1;
  }
  if (start < text.size())
    lines.push_back(text.sliced(start));
  return lines;
}

// Reads up to maxDigits digits at pos; false when there is none.
bool readNumber(QByteArrayView line, qsizetype &pos, int maxDigits, qint64 &value, int &digits)
{
  value = 0;
  digits = 0;
  while (pos < line.size() && isDigit(line[pos]) && digits < maxDigits) {
    value = value * 10 + (line[pos] - '0');
    ++pos;
    ++digits;
  }
  return digits > 0;
}

bool expect(QByteArrayView line, qsizetype &pos, char c)
{
  if (pos >= line.size() || line[pos] != c)
    return false;
  ++pos;
  return true;
}

void skipBlanks(QByteArrayView line, qsizetype &pos)
{
  while (pos < line.size() && isBlankChar(line[pos]))
    ++pos;
}

// H:MM:SS,mmm with one to three digits of hours and of the fraction, one or
// two of minutes and seconds, and "," or "." before the fraction.
bool readTime(QByteArrayView line, qsizetype &pos, qint64 &ms)
{
  qint64 hours = 0, minutes = 0, seconds = 0, fraction = 0;
  int digits = 0;
  if (!readNumber(line, pos, 3, hours, digits) || !expect(line, pos, ':')
      || !readNumber(line, pos, 2, minutes, digits) || !expect(line, pos, ':')
      || !readNumber(line, pos, 2, seconds, digits))
    return false;
  if (!expect(line, pos, ',') && !expect(line, pos, '.'))
    return false;
  if (!readNumber(line, pos, 3, fraction, digits))
    return false;
  for (; digits < 3; ++digits)
    fraction *= 10;
  ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 + fraction;
  return true;
}

// "start --> end", maybe followed by coordinates.
bool readTimeLine(QByteArrayView line, qint64 &startMs, qint64 &endMs)
{
  qsizetype pos = 0;
  skipBlanks(line, pos);
  if (!readTime(line, pos, startMs))
    return false;
  skipBlanks(line, pos);
  if (!line.sliced(pos).startsWith("-->"))
    return false;
  pos += 3;
  skipBlanks(line, pos);
  if (!readTime(line, pos, endMs))
    return false;
  return pos == line.size() || isBlankChar(line[pos]);
}

} // namespace

std::vector<Cue> read(QByteArrayView text)
{
  const std::vector<QByteArrayView> lines = splitLines(text);
  std::vector<size_t> timeLines;
  std::vector<Cue> cues;
  for (size_t i = 0; i < lines.size(); ++i) {
    Cue cue;
    if (readTimeLine(lines[i], cue.startMs, cue.endMs)) {
      timeLines.push_back(i);
      cues.push_back(cue);
    }
  }
  for (size_t k = 0; k < cues.size(); ++k) {
    const size_t at = timeLines[k];
    // The number is the line just before the time line; a number line just
    // before the next time line is that cue's, not this cue's text.
    if (at > 0 && isNumber(lines[at - 1]))
      cues[k].number = trimmed(lines[at - 1]);
    size_t end = k + 1 < cues.size() ? timeLines[k + 1] : lines.size();
    if (k + 1 < cues.size() && end - 1 > at && isNumber(lines[end - 1]))
      --end;
    for (size_t i = at + 1; i < end && !isBlank(lines[i]); ++i)
      cues[k].lines << lines[i];
  }
  return cues;
}

QByteArray timeText(qint64 ms)
{
  ms = qMax<qint64>(0, ms);
  const qint64 hours = ms / 3600000;
  char text[32];
  const int n = std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld", static_cast<long long>(hours),
                              static_cast<long long>(ms / 60000 % 60), static_cast<long long>(ms / 1000 % 60),
                              static_cast<long long>(ms % 1000));
  return QByteArray(text, n);
}

} // namespace SrtReader
