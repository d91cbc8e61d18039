// Controls for tests, read from the environment:
//   QUOROS_DELAY_MS       a delay before every answer: "500" for every request,
//                         or "getbest=2000,login=0" per request word
//   QUOROS_ERROR_<WORD>   a forced error text for that request word, e.g.
//                         QUOROS_ERROR_GETBEST="seems to be down"
//   QUOROS_RECORD         a file that gets one JSON line per request with the
//                         argument vector and the KRVBX value
//   QUOROS_HOLD_<WORD>    a file: a request with that word answers only once
//                         the file exists, so a test decides when it arrives
#pragma once
#include <QString>
#include <QStringList>

namespace TestControls {

// Milliseconds to wait before answering a request with this word.
int delayFor(const QString &word);
// The forced error text for this word, or a null string.
QString forcedErrorFor(const QString &word);
// Appends the request to the record file, when one is named.
void record(const QStringList &args);
// Waits until the hold file for this word exists, when one is named; at
// most kHoldLimitMs, so that a forgotten file cannot keep a helper forever.
void holdFor(const QString &word);
inline constexpr int kHoldLimitMs = 120000;

} // namespace TestControls
