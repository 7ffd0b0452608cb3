#pragma once
// A fake host for the match engine, a small game state and a finder of seeds
// that script the generator's next draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "match/engine.h"
#include "match/virtualloop.h"
#include "platform/core/random.h"
#include "state/global.h"

namespace matchtest {

// One draw the script asks for: Random(n) in lo..hi.
struct Draw {
  int n;
  int lo;
  int hi;
};
inline Draw Is(int n, int v) { return {n, v, v}; }
inline Draw Any(int n) { return {n, 0, n > 0 ? n - 1 : 0}; }

// A seed whose next draws fall in the ranges given, found by search.
inline uint32_t SeedFor(const std::vector<Draw>& draws) {
  constexpr uint32_t a = 134775813u;
  uint32_t inv = a;  // inverse of a modulo 2^32 by Newton's steps
  for (int i = 0; i < 5; ++i) inv *= 2u - a * inv;
  auto value = [](uint32_t s, int n) {
    return n <= 0 ? 0 : static_cast<int>((static_cast<uint64_t>(s) * static_cast<uint64_t>(n)) >> 32);
  };
  const Draw& first = draws.front();
  uint64_t n = static_cast<uint64_t>(first.n > 0 ? first.n : 1);
  uint64_t from = (static_cast<uint64_t>(first.lo) << 32) / n;
  uint64_t to = first.n > 0 ? ((static_cast<uint64_t>(first.hi) + 1) << 32) / n : (1ull << 32);
  for (uint64_t s1 = from; s1 < to; ++s1) {
    uint32_t s = static_cast<uint32_t>(s1);
    if (value(s, first.n) < first.lo || value(s, first.n) > first.hi) continue;
    bool ok = true;
    for (size_t k = 1; k < draws.size() && ok; ++k) {
      s = s * a + 1u;
      int v = value(s, draws[k].n);
      ok = v >= draws[k].lo && v <= draws[k].hi;
    }
    if (ok) return (static_cast<uint32_t>(s1) - 1u) * inv;
  }
  ADD_FAILURE() << "no seed for the script";
  return 0;
}

inline void Script(const std::vector<Draw>& draws) { plat::SetRandSeed(SeedFor(draws)); }

class FakeHost : public match::TMatchHost {
 public:
  // The game state is the engine's own: the host only shows it.
  explicit FakeHost(TGlobal&) {}
  plat::TVirtualClock* clock = nullptr;

  std::vector<std::string> trace;  // "<ms> <what>"
  std::vector<std::string> lines;  // the report list
  std::vector<std::string> sounds;
  std::string score = "0 : 0";
  int halfClock = 0;
  int ownGauge = -1, opponentGauge = -1;
  bool panelVisible = false;
  int ownGaugeCalls = 0, refreshCalls = 0;
  int pageOpened = 0, pageClosed = 0, halfTimes = 0, fullTimes = 0;
  std::vector<std::string> failures;

  void MoveBall(int x, int y) override { log("ball " + std::to_string(x) + "," + std::to_string(y)); }
  void AddReportLine(const std::string& text) override {
    lines.push_back(text);
    log("line " + text);
  }
  void ShowScore(const std::string& text) override {
    score = text;
    log("score " + text);
  }
  void ShowHalfClock(int value) override { halfClock = value; }
  void ShowOwnPower(int v) override {
    ownGauge = v;
    ++ownGaugeCalls;
  }
  void ShowOpponentPower(int v) override { opponentGauge = v; }
  void PlaySound(const std::string& name) override {
    sounds.push_back(name);
    log("sound " + name);
  }
  bool KickOffPanelVisible() const override { return panelVisible; }
  void RefreshStatus() override { ++refreshCalls; }
  void OpenSubstitutionPage() override {
    ++pageOpened;
    log("page open");
  }
  void CloseSubstitutionPage() override {
    ++pageClosed;
    log("page closed");
  }
  void HalfTime() override {
    ++halfTimes;
    panelVisible = true;
    log("half time");
  }
  void FullTime() override {
    ++fullTimes;
    panelVisible = true;
    log("full time");
  }
  void MatchFailed(const std::string& message) override {
    failures.push_back(message);
    log("failed " + message);
  }

  void log(const std::string& what) {
    trace.push_back((clock ? std::to_string(clock->Milliseconds()) + " " : std::string()) + what);
  }
  // Trace entries from index from on.
  std::vector<std::string> since(size_t from) const {
    return {trace.begin() + static_cast<long>(std::min(from, trace.size())), trace.end()};
  }
};

// A home match of the club against an even opponent: 11 in the line-up
// (1 T, 4 V, 4 M, 2 S) and 3 reserves; referee type 4; budgets of a rough side.
class MatchTest : public ::testing::Test {
 protected:
  MatchTest() : game(std::make_unique<TGlobal>()), host(*game), engine(*game, host) {
    plat::SetClock(&clock);
    host.clock = &clock;
    TGlobal& g = *game;
    g.ClubName = "Brackenmoor";
    g.OpponentName = "Quillhaven";
    g.HomeAway = 1;
    g.MatchDuration = 90;
    g.SoundOn = 1;
    g.Difficulty = 2;
    g.BallSpeed = 1;
    g.RefereeType = 4;
    g.OwnPower = 50;
    g.OpponentPower = 50;
    g.OwnFouls = 5;
    g.OpponentFouls = 5;
    g.OwnYellows = 5;
    g.OpponentYellows = 5;
    g.OwnReds = 3;
    g.OpponentReds = 3;
    g.PlayerCount = 11;
    const char* positions = "TVVVVMMMMSSVMS";
    for (int i = 1; i <= 14; ++i) {
      g.Players[i].Name = Name(i);
      g.Players[i].Position = positions[i - 1];
      g.Players[i].InSquad = 1;
      g.Players[i].InLineup = i <= 11 ? 1 : 0;
      g.PlayerStats[i].Motivation = 60;
      g.PlayerStats[i].Technique = 60;
      g.PlayerStats[i].Condition = 60;
    }
    std::vector<std::string> names;
    for (int j = 0; j < 11; ++j) names.push_back("Opp" + std::to_string(j));
    engine.SetOpponentNames(names);
  }
  ~MatchTest() override { plat::SetClock(nullptr); }

  static std::string Name(int i) { return "Player" + std::to_string(i); }

  // Kick-off of the next half, with the loop following the engine.
  void KickOff() {
    host.panelVisible = false;
    engine.KickOff();
    loop.Sync();
  }
  // Puts the match in the rest state at the given ball position, the clock due next.
  void RestAt(int x, int y, int zone, int lane) {
    engine.PlaceBall(x, y);
    engine.BallZone = zone;
    engine.BallLane = lane;
    engine.MatchState = match::StRest;
    engine.GameRuns.SetEnabled(false);
    engine.StepFlag = false;
    engine.TZ.SetInterval(10);
    engine.TZ.SetEnabled(true);
    loop.Sync();
  }
  // Runs until the trace holds a line containing text; fails after ms.
  void RunUntilTrace(const std::string& text, uint64_t ms = 20000) {
    size_t from = host.trace.size();
    bool ok = loop.RunUntil(
        [&] {
          for (size_t i = from; i < host.trace.size(); ++i)
            if (host.trace[i].find(text) != std::string::npos) return true;
          return false;
        },
        ms);
    ASSERT_TRUE(ok) << "no '" << text << "' within " << ms << " ms";
  }

  plat::TVirtualClock clock{100000};
  std::unique_ptr<TGlobal> game;
  FakeHost host;
  match::TMatchEngine engine;
  match::TVirtualMatchLoop loop{engine, &clock};
};

}  // namespace matchtest
