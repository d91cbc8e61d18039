// One GET of an outside web address, answered once on the main thread with
// the whole body. Only http and https addresses are fetched; every fetch has
// a transfer time-out (nothing received for that long), a deadline (not
// ended that long after it was sent, however steadily bytes trickle in) and
// a size limit, and a fetch that fails (no answer, or the connection lost
// before the body's end) or runs out of time ends without an answer. A body that grows past its limit ends the fetch without an answer
// too, unless the limits keep its cut: then the answer holds the body up to
// the last line end within the limit.
//
//   WebFetch::Get(request, WebFetch::kPosterLimits, [](const QUrl &url, int status, const QByteArray &body) {...});
#pragma once

#include <QByteArray>
#include <QNetworkRequest>
#include <QUrl>

#include <functional>

namespace WebFetch {

struct Limits
{
  qint64 iMaxBytes;
  // Milliseconds without a byte received.
  int iTimeoutMs;
  // Milliseconds from the request to the answer's end.
  int iDeadlineMs = 60000;
  // Past iMaxBytes, answer with the body cut at its last line end within the
  // limit (the rest is never fetched) instead of no answer.
  bool bKeepCut = false;
};

inline constexpr Limits kPosterLimits{20 * 1024 * 1024, 30000, 120000};
inline constexpr Limits kJsonLimits{2 * 1024 * 1024, 30000, 60000};

// The address asked for, the HTTP status and the body.
using Answer = std::function<void(const QUrl &url, int status, const QByteArray &body)>;

// Sends the request; false (and no answer ever) when its address is not an
// http or https address. The answer is released once the fetch has ended,
// answered or not.
bool Get(QNetworkRequest request, const Limits &limits, Answer answer);

// The fetches sent whose end (an answer or a failure) has not been handled
// yet. A fetch sent from another's answer is counted before that one is
// counted out, so 0 means that nothing more is on its way (tests wait for it).
int Underway();

} // namespace WebFetch
