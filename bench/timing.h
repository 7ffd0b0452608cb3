#pragma once
// Wall-clock timing for the benchmarks.
#include <chrono>
#include <functional>

// Milliseconds per call of fn, over runs calls.
inline double MillisecondsPer(int runs, const std::function<void()>& fn) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) fn();
  std::chrono::duration<double, std::milli> d = std::chrono::steady_clock::now() - start;
  return d.count() / runs;
}
