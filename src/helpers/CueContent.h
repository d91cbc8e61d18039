// The cue content a subtitle read keeps: the "dump" answer's lines as bytes,
// one "subtitle" record per cue (number, start, end, text lines), the cue
// text in the file's own bytes. The Sync and Add-to-TV pages both rewrite it
// here, so that a cue is always found by its position among the cues and
// never by the number it carries (numbers repeat in real files). Every
// rewrite keeps the cue records (records of at least four fields) in their
// order, byte for byte, joined by line feeds, and drops every other line.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>
#include <optional>

namespace CueContent {

// A line's fields at the delimiter; one field when there is none.
QList<QByteArray> Fields(const QByteArray &line, const QByteArray &delimiter);

// Whether the fields are a cue record.
bool IsCue(const QList<QByteArray> &fields);

// Whether a line is a cue record (its kind "subtitle" in any letter case,
// then at least a number, a start and an end), read without splitting it:
// the one rule of both previews, their headings and the Sync page's times.
bool IsCueLine(QByteArrayView line, QByteArrayView delimiter);

// How many cue records the content holds: a line of another kind (an error
// the helper wrote beside the cues, say) is no cue.
int Count(QByteArrayView content, QByteArrayView delimiter);

// The cues rebuilt: each cue's fields go through `change` with its position
// among the cues; false drops the cue, none ends the rewrite with none.
using Change = std::function<std::optional<bool>(QList<QByteArray> &fields, int position)>;
std::optional<QByteArray> Rewrite(const QByteArray &content, const QByteArray &delimiter, const Change &change);

// Every cue but the one at that position among the cues (0 the first).
QByteArray Without(const QByteArray &content, const QByteArray &delimiter, int cuePosition);

} // namespace CueContent
