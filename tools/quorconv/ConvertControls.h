// The test controls that only "convert" has, beside the shared ones:
//   QUORCONV_PACE_MS  ffmpeg reads the input no faster than it plays, and
//                     each "ffmpeg:" chunk is followed by this many extra
//                     milliseconds, so that a conversion lasts long enough
//                     to be stopped
//   QUORCONV_FAIL_AT  a forced failure: after the chunk of the step named
//                     ("ffmpeg", "mp4track", "mp4tags", "optimize",
//                     "import") an error chunk ends the run; "crash" dies
//                     at once without output, "nothing" exits 0 without
//                     output, "chatter" exits 0 after a line that no
//                     progress row knows, "status" exits 1 without output,
//                     "unfiled" converts but neither adds the copy to the
//                     TV library nor tells of it, and exits 0
//   QUORCONV_NO_INDEX  the copy goes into the TV library, its index is left
//                     alone (a converter that keeps no index of ours)
//   QUORCONV_OWN_NAME  the copy goes to the TV library's top folder under
//                     this name (".m4v" added), and the index is left alone
//                     (a converter with a library layout of its own)
//   QUORCONV_LAST_WORDS  asked to end, the converter writes this chunk on
//                     its way out
//   QUORCONV_JOIN_ADDING  the adding step's chunk goes out in one write
//                     with a last optimising chunk before it, as a reader
//                     that falls behind gets the two
//   QUORCONV_OVERRUN_MS  the video step's first count after its start is
//                     this many milliseconds beyond its total (a converter
//                     whose estimate of the total fell short)
#pragma once
#include <QByteArray>
#include <QString>

namespace ConvertControls {

int paceMs();
bool failsAt(const char *step);
bool skipsIndex();
QString ownName();
QByteArray lastWords();
qint64 overrunMs();
bool joinsAdding();

} // namespace ConvertControls
