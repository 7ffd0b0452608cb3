/*
 * Keeps a second copy of a program from starting by holding an exclusive flock on a file whose
 * path comes from the program's own path; the lock lasts as long as the descriptor in fd_ stays
 * open.
 */
#include "platform/ui/instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "platform/core/paths.h"

namespace plat {

TInstanceLock::~TInstanceLock() {
  if (fd_ >= 0) close(fd_);
}

bool TInstanceLock::Acquire(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Only EWOULDBLOCK means another holder. errno is read before close, which may overwrite it.
    bool busy = errno == EWOULDBLOCK;
    close(fd);
    return !busy;
  }
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
  return true;
}

std::string InstanceLockPath(const std::string& programPath) {
  std::string folder = FolderOf(programPath);
  std::string name = FileNameOf(programPath) + ".lock";
  if (access(folder.c_str(), W_OK) == 0) return folder + "." + name;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) {
    // One lock per program folder.
    size_t h = std::hash<std::string>{}(folder);
    return std::string(runtime) + "/zalvano-" + std::to_string(h) + "-" + name;
  }
  return folder + "." + name;
}

}  // namespace plat
