// The SRT text of a subtitle dump: one block per "subtitle" record (number,
// start, end, text lines), numbered 1, 2, 3 as written, its text lines
// cleaned of markup and tidied of spaces on request; blank lines are left
// out, and with spaces tidied a cue left without text is too. Empty when no
// block is written. Free of shared state, so
// that a conversion job can call it on its worker.
#pragma once
#include <QString>
#include <QStringView>

namespace SrtText {

QString Generate(const QString &dump, const QString &delimiter, bool stripHtml, bool stripSpaces);

// The blocks of a part of a dump (whole lines, not trimmed) appended to
// `srt`, numbered on from `blocks`, the count of blocks written before,
// which it updates: a long dump is written part by part.
void Append(QString &srt, QStringView dump, const QString &delimiter, bool stripHtml, bool stripSpaces, int &blocks);

// One text line as a block shows it: markup tags, escaped tags and brace
// groups removed (one pass each) on request, and on request trimmed with
// every run of blanks made one.
QString CleanLine(QString line, bool stripHtml, bool stripSpaces);

} // namespace SrtText
