// A program that plays tunes starts again with quiet worker threads when it
// was started without the variable, and leaves a setting it finds alone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/media/worker_threads.h"

namespace {

// What the child prints: the environment of the program it became (env), or
// "went on" when the call returned.
std::string RunChild(const char* policy) {
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    if (policy) ::setenv("OMP_WAIT_POLICY", policy, 1);
    else ::unsetenv("OMP_WAIT_POLICY");
    char arg0[] = "env";
    char* argv[] = {arg0, nullptr};
    plat::RestartWithQuietWorkers(argv, "/usr/bin/env");
    static const char went[] = "went on\n";
    (void)!::write(1, went, sizeof went - 1);
    ::_exit(0);
  }
  ::close(out[1]);
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return text;
}

TEST(WorkerThreads, StartsAgainQuietOnlyWithoutASetting) {
  std::string unset = RunChild(nullptr);
  EXPECT_NE(unset.find("OMP_WAIT_POLICY=passive\n"), std::string::npos) << unset;
  EXPECT_EQ(unset.find("went on"), std::string::npos);
  EXPECT_EQ(RunChild("active"), "went on\n");
}

}  // namespace
