/*
 * Jumps virtual time from one due event to the next and lets the engine handle it. Sync turns the
 * engine's timer state into due times, and nextTime picks the earliest of these and the next
 * frame. After each handler the timers are synced again, since it may have switched or restarted
 * them.
 */
#include "match/virtualloop.h"

#include <algorithm>

namespace match {

TVirtualMatchLoop::TVirtualMatchLoop(TMatchEngine& engine, plat::TVirtualClock* clock)
    : engine_(engine), clock_(clock) {
  if (clock_) now_ = clock_->Milliseconds();
  // Frames fall on multiples of 10 strictly after the start: 25 gives 30, and 30 gives 40.
  nextFrame_ = (now_ / kFrameInterval + 1) * kFrameInterval;
  Sync();
}

void TVirtualMatchLoop::syncTimer(const TMatchTimer& t, TArmed& a) {
  if (!t.Enabled) {
    a.due.reset();
  } else if (!a.enabled || t.Starts != a.starts) {
    a.due = now_ + static_cast<uint64_t>(std::max(1, t.Interval));
  }
  a.enabled = t.Enabled;
  a.starts = t.Starts;
}

void TVirtualMatchLoop::Sync() {
  syncTimer(engine_.TZ, tz_);
  syncTimer(engine_.GameRuns, steps_);
}

uint64_t TVirtualMatchLoop::nextTime() const {
  uint64_t t = nextFrame_;
  if (tz_.due) t = std::min(t, *tz_.due);
  if (steps_.due) t = std::min(t, *steps_.due);
  return t;
}

uint64_t TVirtualMatchLoop::RunNext() {
  uint64_t t = nextTime();
  now_ = t;
  if (clock_) clock_->Set(now_);
  // One event per call, clock first, then the step timer, then the frame.
  auto fire = [this](TArmed& a, const TMatchTimer& timer, auto handler) {
    // Set before the handler runs, so that a restart or switch-off inside it wins in the following
    // Sync.
    a.due = now_ + static_cast<uint64_t>(std::max(1, timer.Interval));  // periodic
    handler();
    Sync();
  };
  if (tz_.due && *tz_.due == t) {
    ++ClockTicks;
    fire(tz_, engine_.TZ, [this] { engine_.ClockTick(); });
  } else if (steps_.due && *steps_.due == t) {
    ++StepTicks;
    fire(steps_, engine_.GameRuns, [this] { engine_.StepTimerTick(); });
  } else {
    ++Frames;
    nextFrame_ += kFrameInterval;
    engine_.Frame();
    Sync();
  }
  return t;
}

void TVirtualMatchLoop::RunFor(uint64_t ms) {
  uint64_t end = now_ + ms;
  while (nextTime() <= end) RunNext();
  // Time ends exactly at the limit, even without an event there; RunUntil stays at its last event.
  now_ = end;
  if (clock_) clock_->Set(now_);
}

bool TVirtualMatchLoop::RunUntil(const std::function<bool()>& done, uint64_t ms) {
  uint64_t end = now_ + ms;
  while (nextTime() <= end) {
    RunNext();
    if (done()) return true;
  }
  return false;
}

}  // namespace match
