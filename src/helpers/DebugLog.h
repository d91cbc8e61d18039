// The debug log: the text that the debug window shows. Helper requests and
// answers are appended to it only while debugging is switched on. The session
// token and the account's password digest never reach it: every entry is
// cleaned of them on the way in. The log keeps its newest 8 MiB: older
// entries are dropped whole from its start, and one line at its head says how
// many. Safe to use from any thread.
#pragma once

#include <QString>
#include <QStringList>

namespace DebugLog {

// The debug switch; off when the application starts.
bool IsOn();
void SetOn(bool on);

// Appends the text as it is (after cleaning) while debugging is on.
void Append(const QString &text);

// The bound of the log, in bytes of its UTF-8 text.
inline constexpr qint64 kMaxBytes = 8 * 1024 * 1024;

// The whole log, and emptying it (the debug window's reload and clear).
QString Text();
void Clear();

// The text with the session token and the password digest in force replaced
// by "***".
QString Redact(const QString &text);

// Takes a fresh copy of the secrets for entries written by other threads;
// called on the main thread whenever the token or the password digest changes.
void NoteSecrets();

// The entry of one helper request: 34 hyphens, "Request: " with the helper's
// name and the arguments joined by blanks, "Got PID: " with the process id.
void RequestEntry(const QString &helperName, const QStringList &args, qint64 pid);

// The entry of one answer: 34 hyphens, the process id and ":", the output.
void AnswerEntry(qint64 pid, const QString &output);

// The entry of what a helper itself wrote (never the error record a run adds
// for a helper that did not start, crashed or said nothing), read as UTF-8:
// trimmed, and none for white space only (WrittenTrimmed); or as received,
// and none for no output at all (WrittenAsReceived).
void WrittenTrimmed(qint64 pid, const QByteArray &written);
void WrittenAsReceived(qint64 pid, const QByteArray &written);

// The line that heads the log once older entries have been dropped.
QString DroppedLine(qint64 count);

// One chunk of the converter's output: while debugging is on it goes, cleaned
// of the secrets, to the system log under the category "quorlight.converter"
// (the converter's own log, far too chatty for the window's text).
void ConverterOutput(const QString &chunk);

// A video helper's whole answer (the Add-to-TV page's probes and
// identifications), even an empty one: while debugging is on it goes,
// cleaned of the secrets, to the system log under "quorlight.videohelper".
void VideoHelperOutput(const QString &output);

// The line that heads every entry.
inline constexpr const char *kRule = "----------------------------------";

} // namespace DebugLog
