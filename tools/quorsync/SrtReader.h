// Reads the cues of an SRT text, tolerantly: line ends of LF, CRLF or a lone
// CR; extra blank lines or stray text between cues; a cue without number or
// without the blank line after it; "." instead of "," in a time, one-digit
// hours, and display coordinates after the time line. The cue texts stay
// the text's own bytes: views into it, valid while the text lives. The text
// is read in one pass, and each cue is handed on as soon as it is complete,
// so that even a long subtitle is never held twice.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>

struct Cue
{
  QByteArrayView number;        // as the text writes it; empty when it has none
  qint64 startMs = 0;
  qint64 endMs = 0;
  QList<QByteArrayView> lines;  // the text lines, without line ends
};

namespace SrtReader {

// Calls cueFound with each cue, in the text's order; returns the number of
// cues.
qsizetype read(QByteArrayView text, const std::function<void(const Cue &)> &cueFound);

// A time as "HH:MM:SS,mmm" (more digits of hours when it needs them), kept
// in place: a dump writes two of them for every cue.
class TimeText
{
public:
  explicit TimeText(qint64 ms);
  QByteArrayView view() const { return QByteArrayView(m_text, m_size); }

private:
  char m_text[24];
  qsizetype m_size = 0;
};

} // namespace SrtReader
