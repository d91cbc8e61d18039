// Built-in default values that the application and its stand-in helpers must
// agree on. Each is only a default: the application reads the value from its
// settings, and the stand-ins from their environment, falling back to these.
#pragma once

namespace BuiltInDefaults {

// Fixed texts joined with a request's main argument to form the request check
// value (an MD5 digest), one per helper program: six characters for quoros,
// eight for quorsync and quorconv.
inline constexpr const char *kQuorosCheckText = "Vq7#cR";
inline constexpr const char *kQuorsyncCheckText = "Sy8$kLp2";
inline constexpr const char *kQuorconvCheckText = "Cv3@nQz9";

// Key of the OMDb web service for the season lists of series.
inline constexpr const char *kOmdbApiKey = "e3b05f27";

} // namespace BuiltInDefaults
