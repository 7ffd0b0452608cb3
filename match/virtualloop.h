#pragma once
// Runs a match engine on virtual time, as the screen's timers and the pitch
// surface's frame loop would: the clock timer and the game-step timer fire
// after their intervals, the surface's frame event every 10 ms. At one
// instant the clock fires first, then the step timer, then the frame. Used
// by headless runs and tests.
#include <cstdint>
#include <functional>
#include <optional>

#include "match/engine.h"
#include "platform/core/random.h"

namespace match {

class TVirtualMatchLoop {
 public:
  // The clock, when given, follows the virtual time (reseeds read it).
  explicit TVirtualMatchLoop(TMatchEngine& engine, plat::TVirtualClock* clock = nullptr);

  static constexpr int kFrameInterval = 10;

  uint64_t Now() const { return now_; }
  // Takes the timers' state after the caller changed the engine directly.
  void Sync();
  // Runs the events due up to now + ms.
  void RunFor(uint64_t ms);
  // Runs events until done() holds after one of them, or ms have passed.
  // True when done() held.
  bool RunUntil(const std::function<bool()>& done, uint64_t ms);
  // Runs exactly the next event (clock tick, step tick or frame); its time.
  uint64_t RunNext();

  // Counts of the events run.
  int ClockTicks = 0, StepTicks = 0, Frames = 0;

 private:
  struct TArmed {
    unsigned starts = 0;
    bool enabled = false;
    std::optional<uint64_t> due;
  };
  void syncTimer(const TMatchTimer& t, TArmed& a);
  uint64_t nextTime() const;

  TMatchEngine& engine_;
  plat::TVirtualClock* clock_;
  uint64_t now_ = 0;
  uint64_t nextFrame_ = kFrameInterval;
  TArmed tz_, steps_;
};

}  // namespace match
