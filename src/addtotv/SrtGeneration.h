// The SRT text that a conversion embeds for an attached subtitle, made from
// the subtitle's stored content (the "subtitle" records of a quorsync dump),
// and the two cleanings of a cue's text lines that the page's toggles stand
// for: markup removed, spaces trimmed and collapsed. Pure functions: any
// thread may call them.
#pragma once

#include <QString>

namespace SrtGeneration {

// Removes markup tags, entity-written tags and brace groups, in that order.
QString StripHtml(const QString &line);
// Trims the line and collapses every run of spaces to one.
QString StripSpaces(const QString &line);

// One numbered block per "subtitle" record (renumbered 1, 2, 3...), its kept
// text lines (blank ones are left out; with stripSpaces a cue left without
// text is left out, else it gets one empty line), every line ending in "\n".
// Empty when no block is written.
QString GenSrt(const QString &content, bool stripHtml, bool stripSpaces, const QString &delimiter);

} // namespace SrtGeneration
