// Times what a sound effect costs the loop as the match screen plays one:
// close the player, open the file, play it. The first play of a file is
// timed apart from the plays after it. Then every file is played once more,
// in the same order: those dropped from the kept sounds meanwhile are read
// again on the loader, and the time until their play starts is taken too.
//
//   sound_bench [--runs N] FILE.WAV...
//
// Needs an audio device (SDL_AUDIODRIVER=dummy or disk will do). Prints one
// line per file, "plays N first_ms MEDIAN again_ms MEDIAN MAX", one line per
// file played again after a drop, and "dropped N loop_ms MEDIAN MAX
// start_ms MEDIAN MAX".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/timing.h"
#include "platform/core/posted.h"
#include "platform/media/media_backend.h"
#include "platform/media/media_player.h"

namespace {

// What a sound effect costs the loop: close, open and play its player.
bool PlayAgain(plat::TMediaPlayer& player) {
  try {
    player.Close();
    player.SetNotify(false);
    player.Open();
    player.Play();
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "sound_bench: %s\n", e.what());
    return false;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 50, first = 1;
  if (argc > 2 && std::strcmp(argv[1], "--runs") == 0) runs = std::max(1, std::atoi(argv[2])), first = 3;
  if (first >= argc) {
    std::fprintf(stderr, "usage: sound_bench [--runs N] FILE.WAV...\n");
    return 2;
  }
  plat::TMediaPlayer player;
  std::vector<double> firsts, again;
  for (int f = first; f < argc; ++f) {
    player.FileName = argv[f];
    std::vector<double> times;
    for (int i = 0; i <= runs; ++i) {
      auto start = std::chrono::steady_clock::now();
      if (!PlayAgain(player)) return 1;
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the loader reads ahead
    }
    firsts.push_back(times.front());
    times.erase(times.begin());
    std::printf("%s first_ms %.3f again_ms %.3f\n", argv[f], firsts.back(), Median(times));
    again.insert(again.end(), times.begin(), times.end());
  }
  player.Close();
  double max = 0;
  for (double t : again) max = std::max(max, t);
  std::printf("plays %zu first_ms %.3f again_ms %.3f %.3f\n", again.size(), Median(firsts), Median(again), max);

  std::vector<double> loops, starts;
  for (int f = first; f < argc; ++f) {
    if (plat::SoundKept(argv[f])) continue;
    player.FileName = argv[f];
    auto start = std::chrono::steady_clock::now();
    if (!PlayAgain(player)) return 1;
    auto since = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
    loops.push_back(since());
    // The play starts from the loop once the loader has read the sound.
    while (!plat::SoundKept(argv[f]) && since() < 2000) std::this_thread::sleep_for(std::chrono::microseconds(50));
    plat::RunPosted();
    starts.push_back(since());
    std::printf("%s dropped loop_ms %.3f start_ms %.3f\n", argv[f], loops.back(), starts.back());
  }
  player.Close();
  if (!loops.empty()) {
    double loopMax = 0, startMax = 0;
    for (double t : loops) loopMax = std::max(loopMax, t);
    for (double t : starts) startMax = std::max(startMax, t);
    std::printf("dropped %zu loop_ms %.3f %.3f start_ms %.3f %.3f\n", loops.size(), Median(loops), loopMax,
                Median(starts), startMax);
  }
  return 0;
}
