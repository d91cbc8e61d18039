// The shared utility functions: text encodings, helper location, file names
// and the movie hash, the working folders, desktop services and the short
// text forms of the interface. Files and folders are passed as absolute
// native paths; an empty path stands for "no file".
#pragma once
#include "util/EncodedText.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

class QFont;


namespace MethodsTools {

// ---- Text encodings ---------------------------------------------------

// The encodings offered for subtitles in which the bytes are valid: key
// ("WindowsLatin1") to label ("Windows Latin 1 (windows-1252)").
QMap<QString, QString> eGetValidEncodings(const QByteArray &text);

// The encoding the bytes are most likely in, from their byte-order mark and
// byte values: "UTF32", "UTF32BE", "UTF32LE", "UTF16", "UTF16BE", "UTF16LE",
// "ASCII", "UTF8" or "Nothing Found".
QString eGuessEncoding(const QByteArray &text);

// The same bytes, labelled with the key's encoding (key compared ignoring
// case); the empty text for a key without an encoding.
EncodedText eDefineEncoding(const QByteArray &text, const QString &key);

// The text re-encoded into the key's encoding and labelled with it; the
// empty text for a key without an encoding. Characters the encoding lacks
// become '?'.
EncodedText eConvertEncoding(const EncodedText &text, const QString &key);
EncodedText eConvertEncoding(const QString &text, const QString &key);

// ---- Helpers, file names, movie hash ----------------------------------

// The helper executable of that name in the folder "Helpers" beside the
// application's executable (else in ../lib/quorlight/Helpers from it, where
// an installation puts it), or in the folder QUORLIGHT_HELPERS names. A
// missing helper shows a message once and ends the application with code 0;
// the path it would have had is still returned.
QString GetHelperApp(const QString &name);

// Replaces what happens when a helper is missing (the message box and the
// quit); an empty handler restores it. For tests.
void SetMissingHelperHandler(std::function<void(const QString &message)> handler);

// The text before the last "." (the whole text when there is none).
QString StripExtension(const QString &path);

// The text after the last "."; empty when there is none or when it holds a
// path separator.
QString GetExtension(const QString &path);

// The 64-bit movie hash of the service (size plus the little-endian words of
// the first and last 64 KiB) as lowercase hexadecimal; empty for no file, a
// missing or unreadable file and a file shorter than 64 KiB.
QString GetVcHash(const QString &path);

// ---- Temporary and cache folders --------------------------------------

// The working folders of this build, "com.quorlight.quorlight.<build>.temp"
// and ".cache", inside the private per-user base; named without being
// created, and empty when no private base can be had.
QString TempFolderItem();
QString CacheFolderItem();

// Make sure the folder exists and is private to this user; afterwards
// Globals::fiGlbTempFolder / Globals::fiGlbCacheFolder name it, or are empty
// (with a warning logged) when it cannot be had. True when it can be used.
// Work that needs the folder checks for the empty path and fails with a
// message: nothing is written in its place.
bool TempFolderCreate();
bool CacheFolderCreate();

// Delete the folder with everything in it; 0, or the first error number.
// Links are deleted as entries and never followed.
qint64 TempFolderDelete(const QString &folder, bool goOnAfterErrors);

// Delete the files at least ageHours old from the folder tree, then the
// folders that were emptied; 0, or the first error number (a folder that
// keeps young files gives one).
qint64 CacheFolderDelete(const QString &folder, bool goOnAfterErrors, qint64 ageHours);

// ---- Desktop services ---------------------------------------------------

// Plays "Pop" or "Submarine" while alert sounds are switched on; any other
// name plays nothing.
void SoundPlay(const QString &name);

// Shows the file selected in the file manager.
void ShowFileOnDisk(const QString &path);

// True when the file went to the Trash.
bool MoveToTrash(const QString &path);

// ---- Text measurement and formatting ----------------------------------

// (The widget measures, GetLabelWidth and SetOverlayScroller, are in
// controls/MethodsToolsWidgets.h.)

// Width of the text in that font and pixel size (0: the default size),
// rounded up.
int GetStringWidth(const QString &text, const QString &font, int size);
// The same in a control's own font: its name and size (pixels or points, as
// the control was given it), without its styles.
int GetStringWidth(const QString &text, const QFont &font);

// The width at which GetStringHeight wraps its text.
inline constexpr int kStringHeightWrapWidth = 999;
// Height of the text wrapped at 999 pixels, plus half the font's ascent.
int GetStringHeight(const QString &text, const QString &font, int size);
// The same in a control's own font, as GetStringWidth.
int GetStringHeight(const QString &text, const QFont &font);

// "0KB", "999B", "1KB", "1.2MB", "4.7GB", ... (decimal units).
QString FormatByteCount(quint64 bytes);

// The first n characters and "..." when the text is longer than n.
QString EllipsisIt(const QString &text, int n);

// "01:05:09", or "05:09" when shortForm and under an hour.
QString SecondsToTimeStr(qint64 seconds, bool shortForm);

// Whether part occurs in text, ignoring case.
bool HasStr(const QString &text, const QString &part);

// The text with the first occurrence of the placeholder ("{filename}")
// replaced by the value: a translation that holds a placeholder twice
// keeps its second one, as every place that fills a text's placeholder does.
QString ReplaceFirst(QString text, QStringView placeholder, const QString &value);

} // namespace MethodsTools
