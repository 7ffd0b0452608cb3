// autoplay: a whole game played through the real screens, headless, on the
// virtual clock.
//
//   autoplay [--seasons N] [--seed S] [--shots DIR] [--club NAME]
//            [--difficulty 1..3] [--game DIR] [--quiet] [--classic]
//
// Prints one line per match day (day, opponent, result, position, cash) and
// ends with "seasons N days D matches M wall_ms T"; on the first failure it
// prints the reason and exits with 1 (2 for a bad command line).
#include "autoplay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  TAutoplayOptions options;
  try {
    options = ParseAutoplayOptions(argc, argv, ZAL_GAME_DIR);
  } catch (const std::exception& e) {
    std::fprintf(stderr,
                 "autoplay: %s\nusage: autoplay [--seasons N] [--seed S] [--shots DIR] [--club NAME] "
                 "[--difficulty 1..3] [--game DIR] [--quiet] [--classic]\n",
                 e.what());
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  int status = 0;
  {
    TAutoplay run(options);
    run.Print = [](const std::string& line) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
    };
    try {
      run.Run();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "autoplay: FAILED: %s\n", e.what());
      status = 1;
    }
    long long ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    std::printf("seasons %d days %d matches %d wall_ms %lld\n", run.Seasons, run.Days, run.Matches, ms);
  }
  return status;
}
