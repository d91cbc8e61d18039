// Reading subtitle files as text: decoding their bytes (byte-order marks,
// UTF-8, Windows-1251 Cyrillic, otherwise Latin-1) and taking the spoken text
// out of SRT cues.
#pragma once
#include <QByteArray>
#include <QString>

namespace SubtitleText {

// Subtitle files larger than this are not read.
inline constexpr qint64 kMaxFileSize = 10 * 1024 * 1024;

// The character sets of subtitle files, by their internet names.
inline constexpr char kUtf8[] = "UTF-8";
inline constexpr char kUtf16[] = "UTF-16";
inline constexpr char kWindows1251[] = "windows-1251";
inline constexpr char kLatin1[] = "ISO-8859-1";

// The character set of a subtitle file's bytes: the one its byte-order mark
// names, UTF-8 when they are valid UTF-8, Windows-1251 when they look like
// Cyrillic text in it, else Latin-1.
QByteArray charsetOf(const QByteArray &bytes);
QString decode(const QByteArray &bytes);
// The cue text lines, without cue numbers, time lines and markup.
QString spokenText(const QString &srt);
// True when the text holds at least one SRT time line.
bool looksLikeSrt(const QString &text);

} // namespace SubtitleText
