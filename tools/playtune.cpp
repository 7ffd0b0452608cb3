// Plays sounds and tunes through the media player, one after the other, each
// to its end (a tune with the disk audio driver renders to a file that way).
//
//   playtune [--loops N] FILE...
//
// Prints one line per play: the file and the milliseconds to its notice.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/core/posted.h"
#include "platform/media/media_player.h"

int main(int argc, char** argv) {
  int first = 1, loops = 1;
  if (argc > 2 && std::strcmp(argv[1], "--loops") == 0) loops = std::max(1, std::atoi(argv[2])), first = 3;
  if (first >= argc) {
    std::fprintf(stderr, "usage: playtune [--loops N] FILE...\n");
    return 2;
  }
  plat::TMediaPlayer player;
  bool ended = false;
  bool ok = true;
  player.OnNotify = [&](TObject*) {
    ended = true;
    ok = player.NotifyValue() == plat::TMPNotifyValue::Successful;
  };
  for (int f = first; f < argc; ++f) {
    for (int i = 0; i < loops; ++i) {
      auto start = std::chrono::steady_clock::now();
      ended = false;
      try {
        if (i == 0) {
          player.FileName = argv[f];
          player.Open();
        }
        player.Play();
      } catch (const std::exception& e) {
        std::fprintf(stderr, "playtune: %s\n", e.what());
        return 1;
      }
      while (!ended) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        plat::RunPosted();
      }
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      std::printf("%s %s ms %.0f\n", argv[f], ok ? "ended" : "failed", ms);
      if (!ok) return 1;
    }
    player.Close();
  }
  return 0;
}
