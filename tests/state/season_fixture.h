#pragma once
// A small season for the engine tests: 56 teams "Club 1".."Club 56" of
// strength 50 + i, the club "Club 7", a season folder in a temporary
// directory and a virtual clock, so every reseed gives a known seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "state/global.h"
#include "tests/tempdir.h"

namespace season_test {

// The generator's rule, written out here as the oracle of draw orders.
inline uint32_t Step(uint32_t s) { return s * 134775813u + 1u; }
inline int Draw(uint32_t& s, int n) {
  s = Step(s);
  return static_cast<int>((static_cast<uint64_t>(s) * static_cast<uint64_t>(n)) >> 32);
}
inline uint32_t Advance(uint32_t s, int steps) {
  for (int i = 0; i < steps; ++i) s = Step(s);
  return s;
}

// A draw below Range that must come out within Low..High.
struct TWant {
  int Range, Low, High;
};
// The first seed from which the draws come out as wanted, in order (the
// search gives up after 20 million seeds).
inline uint32_t SeedFor(const std::vector<TWant>& wants) {
  for (uint32_t seed = 1; seed <= 20000000; ++seed) {
    uint32_t s = seed;
    bool ok = true;
    for (const TWant& w : wants) {
      int d = Draw(s, w.Range);
      if (d < w.Low || d > w.High) {
        ok = false;
        break;
      }
    }
    if (ok) return seed;
  }
  ADD_FAILURE() << "no seed gives those draws";
  return 0;
}

inline std::string TeamName(int i) { return "Club " + std::to_string(i); }

class SeasonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetClock(&clock);
    g.RootDir = dir.path();
    g.DatDir = "DAT\\";
    g.YearDir = "1996\\";
    for (int i = 1; i <= 56; ++i) {
      g.Teams[i].Name = TeamName(i);
      g.Teams[i].Strength = static_cast<int16_t>(std::min(50 + i, 100));
      g.Teams[i].TeamNumber = static_cast<uint8_t>(i);
      g.Teams[i].CrestNumber = static_cast<uint8_t>(i);
    }
    g.ClubName = TeamName(7);
    g.MatchDay = 5;
    g.PlayStyle = 1;
    dir.write("DAT/1996/.keep", "");
  }
  void TearDown() override { plat::SetClock(nullptr); }

  // Names of Teams[first..last] in record order.
  std::vector<std::string> names(int first, int last) const {
    std::vector<std::string> v;
    for (int i = first; i <= last; ++i) v.push_back(g.Teams[i].Name.str());
    return v;
  }

  TempDir dir;
  plat::TVirtualClock clock{1000};
  TGlobal g;
};

}  // namespace season_test
