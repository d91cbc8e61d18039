// The SRT text of an attached subtitle; see the header.
#include "addtotv/SubtitleSrt.h"

#include "helpers/SrtText.h"
#include "util/MethodsTools.h"

namespace SubtitleSrt {

// The content is trimmed before the valid encodings are looked for, so the search, the choice and
// the decoding all work on the same text.
Made Make(SubtitleEncodingInput input, const QString &delimiter, bool stripHtml, bool stripSpaces)
{
  input.oContent = input.oContent.trimmed();
  if (input.oValidEncodings.isEmpty())
    input.oValidEncodings = SubtitleEncodingChoice::ValidEncodings(input.oContent);
  Made made;
  // Choose is handed the input with its valid encodings already filled in, either as they came or
  // as found just above.
  made.sEncoding = SubtitleEncodingChoice::Choose(input);
  made.oValidEncodings = input.oValidEncodings;
  const QString decoded = MethodsTools::eDefineEncoding(input.oContent, made.sEncoding).toString();
  // The text decoded in the chosen encoding is the dump whose cues SrtText turns into the SRT
  // text.
  made.sSrt = SrtText::Generate(decoded, delimiter, stripHtml, stripSpaces);
  return made;
}

}  // namespace SubtitleSrt
