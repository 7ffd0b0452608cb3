/*
 * Puts a default into the process environment, leaving an existing value untouched.
 */
#include "platform/media/worker_threads.h"

#include <cstdlib>

namespace plat {

void QuietWorkerThreads() { ::setenv("OMP_WAIT_POLICY", "passive", 0); }

}  // namespace plat
