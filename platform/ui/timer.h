#pragma once
// Timers on the program's one clock (plat::Clock()), run by the loop.
//
// Interval defaults to 1000 ms; switching a timer on or giving it a new
// interval starts the countdown again; a timer that is late ticks once, not
// once per missed interval; a handler may switch its own timer off. An
// interval of 0 never ticks.
#include <cstdint>

#include "platform/ui/control.h"

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner = nullptr);
  ~TTimer() override;
  const char* ClassName() const override { return "TTimer"; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool v);
  int Interval() const { return interval_; }
  void SetInterval(int ms);

  TNotifyEvent OnTimer;

  // The clock time of the next tick (meaningful while enabled).
  uint64_t Due() const { return due_; }
  // Ticks when due at `now`; the loop calls it. Returns true when it ticked.
  bool Check(uint64_t now);

  bool SetProperty(const std::string& name, const TValue& value) override;
  bool SetEvent(const std::string& name, const THandler& handler) override;

 private:
  void Restart();
  bool enabled_ = true;
  int interval_ = 1000;
  uint64_t due_ = 0;
};

// Runs every due timer once; returns how many ticked.
int RunDueTimers();
// Milliseconds until the next timer is due (-1 when none is running).
int64_t MillisecondsToNextTimer();
