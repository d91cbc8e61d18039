// Certificate authorities that the user adds to the system's for this run:
// QUORLIGHT_CA_CERTIFICATES names a PEM file whose certificates every https
// request then trusts as well. The demo's local site signs its own
// certificate and is trusted this way; without the variable only the
// system's authorities count.
//
//   ExtraCertificates::TrustFromEnvironment();   // once, before any request
#pragma once

namespace ExtraCertificates {

// The name of the environment variable.
inline constexpr char kVariable[] = "QUORLIGHT_CA_CERTIFICATES";

// Adds the file's certificates to the default TLS configuration; the number
// added (0 without the variable, or for a file with no readable certificate,
// which is reported as a warning).
int TrustFromEnvironment();

} // namespace ExtraCertificates
