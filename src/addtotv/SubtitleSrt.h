// The SRT text of an attached subtitle as the page hands it on (to a
// conversion, or saved as a file): its stored bytes read in the encoding the
// subtitle's choice gives, then cleaned as the strip toggles say. One place,
// so that a saved file and a converted video always carry the same text.
#pragma once

#include "services/SubtitleEncodingChoice.h"

#include <QHash>
#include <QString>

namespace SubtitleSrt {

struct Made
{
  QString sEncoding;                        // the key the text was read in
  QHash<QString, QString> oValidEncodings;  // as given, or found in the bytes
  QString sSrt;                             // empty when no cue has text
};

// The content is trimmed first; the valid encodings are found from the bytes
// when the input has none.
Made Make(SubtitleEncodingInput input, const QString &delimiter, bool stripHtml, bool stripSpaces);

}  // namespace SubtitleSrt
