#pragma once
// A timer of the match as plain state. The host maps it to a platform timer:
// while Enabled it fires every Interval ms; a new Starts value means the
// countdown began again (switched on, or a new interval while on). At most
// one tick is pending per timer, as with the class library's timers.

namespace match {

struct TMatchTimer {
  bool Enabled = false;
  int Interval = 1000;
  unsigned Starts = 0;  // counts each (re)start of the countdown

  void SetEnabled(bool on) {
    if (on == Enabled) return;
    Enabled = on;
    if (on) ++Starts;
  }
  void SetInterval(int ms) {
    if (ms == Interval) return;
    Interval = ms;
    if (Enabled) ++Starts;
  }
};

}  // namespace match
