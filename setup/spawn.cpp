// fork and exec, with a close-on-exec pipe that carries a failed exec's error
// back to the parent.
#include "setup/spawn.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>

namespace inst {

pid_t StartProgram(const std::string& program, const std::string& folder, std::string& error) {
  if (program.empty() || program[0] != '/') {
    error = "Not an absolute program path: " + program;
    return -1;
  }
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    error = std::string("Cannot start ") + program + ": " + std::strerror(errno);
    return -1;
  }
  pid_t pid = ::fork();
  if (pid < 0) {
    int e = errno;
    ::close(fds[0]);
    ::close(fds[1]);
    error = "Cannot start " + program + ": " + std::strerror(e);
    return -1;
  }
  if (pid == 0) {
    ::close(fds[0]);
    // The program gets none of the launcher's files, windows or sounds.
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
    int e = 0;
    if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
      e = errno;
    } else {
      char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
      ::execv(program.c_str(), argv);
      e = errno;
    }
    ssize_t n = ::write(fds[1], &e, sizeof e);
    (void)n;
    ::_exit(127);
  }
  ::close(fds[1]);
  int childError = 0;
  ssize_t n;
  do {
    n = ::read(fds[0], &childError, sizeof childError);
  } while (n < 0 && errno == EINTR);
  ::close(fds[0]);
  if (n > 0) {
    ::waitpid(pid, nullptr, 0);
    error = "Cannot start " + program + ": " + std::strerror(childError);
    return -1;
  }
  return pid;
}

}  // namespace inst
