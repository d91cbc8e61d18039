// Built-in default values that the application and its stand-in helpers must
// agree on. Each is only a default: the application reads the value from its
// settings, and the stand-ins from their environment, falling back to these.
#pragma once

namespace BuiltInDefaults {

// Fixed texts joined with a request's main argument to form the request check
// value (an MD5 digest), one per helper program.
inline constexpr const char *kQuorosCheckText = "Qx7!vellum-quoros-c4f1";
inline constexpr const char *kQuorsyncCheckText = "Qx7!vellum-quorsync-9b2e";
inline constexpr const char *kQuorconvCheckText = "Qx7!vellum-quorconv-58ad";

} // namespace BuiltInDefaults
