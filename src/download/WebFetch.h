// One GET of an outside web address, answered once on the main thread with
// the whole body. Only http and https addresses are fetched; every fetch has
// a time-out and a size limit, and a fetch that fails, times out or grows
// past its limit ends without an answer.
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
  int iTimeoutMs;
};

inline constexpr Limits kPosterLimits{20 * 1024 * 1024, 30000};
inline constexpr Limits kJsonLimits{2 * 1024 * 1024, 30000};

// The address asked for, the HTTP status and the body.
using Answer = std::function<void(const QUrl &url, int status, const QByteArray &body)>;

// Sends the request; false (and no answer ever) when its address is not an
// http or https address.
bool Get(QNetworkRequest request, const Limits &limits, Answer answer);

} // namespace WebFetch
