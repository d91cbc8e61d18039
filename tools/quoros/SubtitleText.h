// Reading subtitle files as text: decoding their bytes (byte-order marks,
// UTF-8, Windows-1251 Cyrillic, otherwise Latin-1) and taking the spoken text
// out of SRT cues.
#pragma once
#include <QByteArray>
#include <QString>

namespace SubtitleText {

// Subtitle files larger than this are not read.
inline constexpr qint64 kMaxFileSize = 10 * 1024 * 1024;

QString decode(const QByteArray &bytes);
// The cue text lines, without cue numbers, time lines and markup.
QString spokenText(const QString &srt);
// True when the text holds at least one SRT time line.
bool looksLikeSrt(const QString &text);

} // namespace SubtitleText
