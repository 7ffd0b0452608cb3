// The floor for startup_bench: a plain SDL program that opens a window of the
// game's size with the same framebuffer hint, fills it and shows it, and
// speaks startup_bench's protocol. With --audio ROAR.WAV TUNE.MID it opens
// the mixer at the game's rate and starts the roar and the tune first.
//
//   startup_bench [--runs N] build/bench/startup_reference [--audio ROAR TUNE]
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool audio = argc == 4 && std::strcmp(argv[1], "--audio") == 0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS | (audio ? SDL_INIT_AUDIO : 0)) != 0) return 1;
  if (audio && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    Mix_Init(MIX_INIT_MID);
    if (Mix_Chunk* roar = Mix_LoadWAV(argv[2])) Mix_PlayChannel(-1, roar, 0);
    if (Mix_Music* tune = Mix_LoadMUS(argv[3])) Mix_PlayMusic(tune, 1);
  }
  SDL_Window* w = SDL_CreateWindow("reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 640, 480, 0);
  SDL_Surface* s = w ? SDL_GetWindowSurface(w) : nullptr;
  if (!s) return 1;
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 128, 128));
  SDL_UpdateWindowSurface(w);
  const char* fd = std::getenv("ZAL_FIRST_FRAME_FD");
  if (!fd) return 0;
  if (::write(std::atoi(fd), "first_frame\n", 12) < 0) return 1;
  const char* settle = std::getenv("ZAL_SETTLE_MS");
  Uint32 until = SDL_GetTicks() + (settle ? static_cast<Uint32>(std::atoi(settle)) : 1000u);
  for (SDL_Event e; SDL_GetTicks() < until;)
    while (SDL_PollEvent(&e)) {
    }
  long rss = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f))
      if (std::sscanf(line, "VmRSS: %ld", &rss) == 1) break;
    std::fclose(f);
  }
  char text[64];
  int n = std::snprintf(text, sizeof text, "rss_kb %ld\n", rss);
  return ::write(std::atoi(fd), text, static_cast<size_t>(n)) == n ? 0 : 1;
}
