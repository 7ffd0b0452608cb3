#pragma once
// Wall-clock timing for the benchmarks.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

// Milliseconds per call of fn, over runs calls.
inline double MillisecondsPer(int runs, const std::function<void()>& fn) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) fn();
  std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - start;
  return d.count() / runs;
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The floor a frame is measured against: the whole surface copied as one
// block of memory, and the same through SDL's own blit.
struct CopyReference {
  SDL_Surface* from;
  SDL_Surface* to;
  void Memcpy() const {
    std::memcpy(to->pixels, from->pixels, static_cast<size_t>(from->pitch) * static_cast<size_t>(from->h));
    asm volatile("" : : "r"(to->pixels) : "memory");  // the copy is kept
  }
  void Blit() const { SDL_BlitSurface(from, nullptr, to, nullptr); }
};
