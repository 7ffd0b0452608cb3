#pragma once
// Work handed to the program's one loop from anywhere (audio callbacks, other
// threads): it runs later on the loop, in the order posted.
#include <functional>

namespace plat {

// Thread-safe; never runs fn at once.
void PostToLoop(std::function<void()> fn);
// Runs what was posted up to now; called by the loop (and by tests). Work
// posted while running waits for the next call. Returns how many ran. When
// one throws, the exception passes on and the work after it stays queued.
int RunPosted();

}  // namespace plat
