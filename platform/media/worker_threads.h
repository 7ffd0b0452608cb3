#pragma once
// The soundfont synthesiser renders with OpenMP worker threads (the mixer
// and the film libraries bring the runtime), which spin between tunes unless
// OMP_WAIT_POLICY tells them to wait quietly; the runtime reads the variable
// once, as it loads.

namespace plat {

// Sets OMP_WAIT_POLICY to "passive" unless it is set: called before the
// mixer or the film libraries are loaded, so the game behaves the same
// however it was started.
void QuietWorkerThreads();

}  // namespace plat
