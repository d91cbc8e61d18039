// The rows a subtitle preview shows for the cue content (helpers/CueContent):
// one per cue, its text read in the chosen encoding and cleaned as the SRT
// text is (SrtText::CleanLine), with its display number, times, the number
// the file gives it and its position among the cues (which deletion uses).
// A cue left without text while spaces are tidied gets no row. Shared by the
// Sync and Add-to-TV previews, which also share the rule of a pass: a new
// preview builds about two list heights of lines at once and the rest in a
// continuation.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

struct CuePreviewRow
{
  QString sNumber;     // cell 0: the row's position from 1
  QString sText;       // cell 1: the cue's lines
  QString sStart;      // cell tag 0
  QString sEnd;        // cell tag 1
  QString sCueNumber;  // row tag: the number the file gives the cue
  int iCue = 0;        // the cue's position among the file's cues; -1 for a message row
};

namespace CuePreviewRows {

struct Options
{
  QByteArray oDelimiter;
  QString sEncoding;     // the key the cue text is read in
  bool bStripHtml = false;
  bool bStripSpaces = false;
  int iFirstNumber = 1;  // display number of the first row built
};

// The rows of lines first to last (inclusive); the cues of the lines before
// first count for the positions.
QList<CuePreviewRow> Build(const QList<QByteArray> &lines, int first, int last, const Options &options);

// A row that only carries a message (no cue behind it).
CuePreviewRow Message(const QString &text);

// The lines a pass handles. A pass with a stored scroll position handles
// every line; a continuation the lines after `stop` (none when there are
// none left); a new preview two list heights of rows of the base height.
// `stop` becomes the last line handled.
struct Range
{
  int iFirst = 0;
  int iLast = 0;
};
std::optional<Range> Pass(bool continuation, bool stored, int lastLine, int listHeight, int baseRowHeight, int &stop);

// The count the heading shows: the rows once the preview holds every cue,
// until then the cue records of the whole content, which the rows come to
// unless tidying the spaces leaves a cue without text. Lines of other kinds
// count in neither, as no row shows them.
int HeadingCount(bool complete, int rows, QByteArrayView content, QByteArrayView delimiter);

} // namespace CuePreviewRows
