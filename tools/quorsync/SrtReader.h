// Reads the cues of an SRT text, tolerantly: line ends of LF, CRLF or a lone
// CR; extra blank lines or stray text between cues; a cue without number or
// without the blank line after it; "." instead of "," in a time, one-digit
// hours, and display coordinates after the time line. The cue texts stay
// the text's own bytes: views into it, valid while the text lives.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <vector>

struct Cue
{
  QByteArrayView number;        // as the text writes it; empty when it has none
  qint64 startMs = 0;
  qint64 endMs = 0;
  QList<QByteArrayView> lines;  // the text lines, without line ends
};

namespace SrtReader {

std::vector<Cue> read(QByteArrayView text);

// A time as "HH:MM:SS,mmm".
QByteArray timeText(qint64 ms);

} // namespace SrtReader
