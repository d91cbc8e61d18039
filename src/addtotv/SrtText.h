// The SRT text of a subtitle dump: one cue per "subtitle" record (number,
// start, end, text lines), its text lines cleaned of markup and tidied of
// spaces on request. Empty when no cue remains. Free of shared state, so
// that a conversion job can call it on its worker.
#pragma once
#include <QString>

namespace SrtText {

QString Generate(const QString &dump, const QString &delimiter, bool stripHtml, bool stripSpaces);

} // namespace SrtText
