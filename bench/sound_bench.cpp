// Times what a sound effect costs the loop as the match screen plays one:
// close the player, open the file, play it. The first play of a file is
// timed apart from the plays after it.
//
//   sound_bench [--runs N] FILE.WAV...
//
// Needs an audio device (SDL_AUDIODRIVER=dummy or disk will do). Prints one
// line per file and ends with "plays N first_ms MEDIAN again_ms MEDIAN MAX".
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench/timing.h"
#include "platform/media/media_player.h"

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
      try {
        player.Close();
        player.SetNotify(false);
        player.Open();
        player.Play();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_bench: %s\n", e.what());
        return 1;
      }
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
  return 0;
}
