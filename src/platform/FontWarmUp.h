// The desktop's font configuration, loaded on a worker while the main window
// is being built. Qt loads the same configuration the first time a text is
// measured; reading it takes several milliseconds, which the main thread
// would otherwise spend at that first measurement. Loading it twice at once
// would do the work twice, so the window waits for the worker before it
// measures its first text.
#pragma once

namespace FontWarmUp {

// Starts loading the configuration on a worker; once per run.
void Start();

// Returns once the configuration started by Start() is loaded; at once when
// Start() was not called.
void Wait();

} // namespace FontWarmUp
