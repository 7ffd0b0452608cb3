// Starts a program again and again and times each start to its first frame
// (shown in the window, or painted when headless), and takes its resident
// memory a second after that (ZAL_SETTLE_MS). The program must be built on
// this platform layer, which reports both on the descriptor named by
// ZAL_FIRST_FRAME_FD.
//
//   startup_bench [--runs N] PROGRAM [ARGS...]
//
// Headless with SDL_VIDEODRIVER=dummy, in a real window with DISPLAY set.
// Prints one line per run and ends with
//   runs N first_frame_ms MIN MEDIAN MAX rss_mb MIN MEDIAN MAX
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct TRun {
  double Ms = 0;
  double RssMb = 0;
};

bool RunOnce(char** argv, TRun& run) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::close(fds[0]);
    setenv("ZAL_FIRST_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
    ::execv(argv[0], argv);
    std::perror(argv[0]);
    std::_Exit(127);
  }
  ::close(fds[1]);
  std::string text;
  bool first = false;
  std::chrono::steady_clock::time_point end;
  char buf[128];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
    text.append(buf, static_cast<size_t>(n));
    if (!first && text.find("first_frame\n") != std::string::npos) {
      first = true;
      end = std::chrono::steady_clock::now();
    }
    if (text.find("rss_kb") != std::string::npos && text.back() == '\n') break;
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  long kb = 0;
  size_t at = text.find("rss_kb");
  if (!first || at == std::string::npos || std::sscanf(text.c_str() + at, "rss_kb %ld", &kb) != 1) return false;
  run.Ms = std::chrono::duration<double, std::milli>(end - start).count();
  run.RssMb = kb / 1024.0;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5, first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) runs = std::max(1, std::atoi(argv[2])), first = 3;
  if (first >= argc) {
    std::fprintf(stderr, "usage: startup_bench [--runs N] PROGRAM [ARGS...]\n");
    return 2;
  }
  std::vector<double> ms, rss;
  TRun warm;
  if (!RunOnce(argv + first, warm)) {
    std::fprintf(stderr, "startup_bench: %s told no first frame\n", argv[first]);
    return 1;
  }
  for (int i = 0; i < runs; ++i) {
    TRun r;
    if (!RunOnce(argv + first, r)) {
      std::fprintf(stderr, "startup_bench: run %d told no first frame\n", i + 1);
      return 1;
    }
    std::printf("run %d first_frame_ms %.1f rss_mb %.1f\n", i + 1, r.Ms, r.RssMb);
    ms.push_back(r.Ms);
    rss.push_back(r.RssMb);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(rss.begin(), rss.end());
  std::printf("runs %d first_frame_ms %.1f %.1f %.1f rss_mb %.1f %.1f %.1f\n", runs, ms.front(), ms[ms.size() / 2],
              ms.back(), rss.front(), rss[rss.size() / 2], rss.back());
  return 0;
}
