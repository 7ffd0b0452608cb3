#include "platform/media/worker_threads.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace plat {

void RestartWithQuietWorkers(char** argv, const char* program) {
  if (std::getenv("OMP_WAIT_POLICY")) return;
  // By its own name, so that the process keeps its name.
  std::string self;
  if (!program) {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return;
    self.assign(buf, static_cast<size_t>(n));
    program = self.c_str();
  }
  if (::setenv("OMP_WAIT_POLICY", "passive", 1) != 0) return;
  ::execv(program, argv);
}

}  // namespace plat
