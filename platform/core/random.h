#pragma once
// The one clock and the one random generator of a program.
#include <cstdint>

namespace plat {

// Milliseconds since some fixed start, never going back. Tests replace the
// clock with a virtual one.
class TClock {
 public:
  virtual ~TClock() = default;
  virtual uint64_t Milliseconds() = 0;
};

class TVirtualClock : public TClock {
 public:
  explicit TVirtualClock(uint64_t start = 0) : now_(start) {}
  uint64_t Milliseconds() override { return now_; }
  void Advance(uint64_t ms) { now_ += ms; }
  void Set(uint64_t ms) { now_ = ms; }

 private:
  uint64_t now_;
};

TClock& Clock();
// Replaces the clock (nullptr restores the system clock). The caller keeps ownership.
void SetClock(TClock* clock);

// The generator: seed := seed * 134775813 + 1 (mod 2^32); a draw below n is
// the high 32 bits of seed * n.
uint32_t RandSeed();
void SetRandSeed(uint32_t seed);
// A draw 0..n-1; 0 for n <= 0 (the seed moves on all the same).
int32_t Random(int32_t n);
// A draw in [0, 1).
double RandomFloat();
// Moves the generator on by n draws at once, as n calls of Random would.
void SkipRandom(uint64_t n);
// Reseeds from the clock.
void Randomize();

}  // namespace plat
