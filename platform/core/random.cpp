/*
 * Holds one clock pointer and one 32-bit seed for the whole program, without locking. A draw first
 * steps the seed and then scales it, so equal seeds and equal calls give equal results.
 */
#include "platform/core/random.h"

#include <chrono>

namespace plat {
namespace {

class TSystemClock : public TClock {
 public:
  uint64_t Milliseconds() override {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
};

TSystemClock systemClock;
TClock* current = &systemClock;
uint32_t seed = 0;

uint32_t step() {
  seed = seed * 134775813u + 1u;
  return seed;
}

}  // namespace

TClock& Clock() { return *current; }
void SetClock(TClock* clock) { current = clock ? clock : &systemClock; }

uint32_t RandSeed() { return seed; }
void SetRandSeed(uint32_t s) { seed = s; }

int32_t Random(int32_t n) {
  uint32_t s = step();
  if (n <= 0) return 0;
  // The 64-bit product keeps the scaling exact: s = 0x80000000 and n = 6 give 3.
  return static_cast<int32_t>((static_cast<uint64_t>(s) * static_cast<uint64_t>(n)) >> 32);
}

double RandomFloat() { return static_cast<double>(step()) / 4294967296.0; }

void SkipRandom(uint64_t n) {
  // seed := a * seed + c, n times: compose the step with itself by squaring.
  uint32_t mulAll = 1, addAll = 0;
  uint32_t mul = 134775813u, add = 1u;
  while (n) {
    if (n & 1) {
      mulAll *= mul;
      addAll = addAll * mul + add;
    }
    // Doubles the step, and must come before mul is squared because it needs the old multiplier.
    // For n = 5 the loop applies the one-step and four-step forms.
    add = add * mul + add;
    mul *= mul;
    n >>= 1;
  }
  seed = seed * mulAll + addAll;
}

void Randomize() { seed = static_cast<uint32_t>(Clock().Milliseconds()); }

}  // namespace plat
