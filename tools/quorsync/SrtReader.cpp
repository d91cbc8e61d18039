// Tolerant one-pass reading of SRT cues, and the answers' time form.
#include "SrtReader.h"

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

// The line that starts at pos, without its line end (LF, CRLF or a lone
// CR); pos moves on to the next line.
QByteArrayView nextLine(QByteArrayView text, qsizetype &pos)
{
  const qsizetype start = pos;
  while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r')
    ++pos;
  const QByteArrayView line = text.sliced(start, pos - start);
  if (pos < text.size())
    pos += text.sliced(pos).startsWith("\r\n") ? 2 : 1;
  return line;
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

qsizetype read(QByteArrayView text, const std::function<void(const Cue &)> &cueFound)
{
  Cue cue;
  qsizetype count = 0;
  bool inText = false;         // the cue's text goes on until a blank line
  bool previousIsText = false; // the line before was taken as its text
  QByteArrayView previous;
  for (qsizetype pos = 0; pos < text.size();) {
    const QByteArrayView line = nextLine(text, pos);
    qint64 startMs = 0;
    qint64 endMs = 0;
    if (readTimeLine(line, startMs, endMs)) {
      // A number just before a time line is that cue's, even where the cue
      // before left out its blank line.
      const bool numbered = isNumber(previous);
      if (numbered && previousIsText)
        cue.lines.removeLast();
      if (count > 0)
        cueFound(cue);
      cue.number = numbered ? trimmed(previous) : QByteArrayView();
      cue.startMs = startMs;
      cue.endMs = endMs;
      cue.lines.clear();
      inText = true;
      previousIsText = false;
      ++count;
    } else {
      inText = inText && !isBlank(line);
      if (inText)
        cue.lines << line;
      previousIsText = inText;
    }
    previous = line;
  }
  if (count > 0)
    cueFound(cue);
  return count;
}

TimeText::TimeText(qint64 ms)
{
  ms = qMax<qint64>(0, ms);
  char hours[20];
  qsizetype digits = 0;
  for (qint64 h = ms / 3600000; h > 0 || digits < 2; h /= 10)
    hours[digits++] = char('0' + h % 10);
  while (digits > 0)
    m_text[m_size++] = hours[--digits];
  const auto put = [this](char c) { m_text[m_size++] = c; };
  const auto twoDigits = [&put](qint64 n) {
    put(char('0' + n / 10));
    put(char('0' + n % 10));
  };
  put(':');
  twoDigits(ms / 60000 % 60);
  put(':');
  twoDigits(ms / 1000 % 60);
  put(',');
  put(char('0' + ms % 1000 / 100));
  twoDigits(ms % 100);
}

} // namespace SrtReader
