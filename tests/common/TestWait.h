// How long a test waits for something that is bound to happen: a helper's
// answer, a page from a local server, a worker's result. The tests run on
// machines busy with other work, so this is a bound against hanging, never a
// measure of speed; a test waits for the condition itself (QTRY_* with this
// time-out) and goes on the moment it holds.
#pragma once

namespace TestSupport {

inline constexpr int kWaitMs = 30000;

} // namespace TestSupport
