/*
 * Keeps a list of living timers, which constructors and destructors maintain, and ticks those
 * whose due time the program's clock has reached. RunDueTimers passes one reading of the clock to
 * Check for each timer, while MillisecondsToNextTimer applies the same conditions to tell how long
 * nothing will be due.
 */
#include "platform/ui/timer.h"

#include <algorithm>
#include <vector>

#include "platform/core/random.h"
#include "platform/ui/application.h"
#include "platform/ui/formfile.h"

namespace {

std::vector<TTimer*>& AllTimers() {
  // Built on first use, so even a timer created during static initialisation finds the list ready.
  static std::vector<TTimer*> timers;
  return timers;
}

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  AllTimers().push_back(this);
  Restart();
}

TTimer::~TTimer() {
  auto& all = AllTimers();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void TTimer::Restart() { due_ = plat::Clock().Milliseconds() + static_cast<uint64_t>(interval_); }

void TTimer::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  if (v) Restart();
}

void TTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = std::max(0, ms);
  Restart();
}

bool TTimer::Check(uint64_t now) {
  if (!enabled_ || interval_ <= 0 || !OnTimer || now < due_) return false;
  // Counted from now, not from the missed time: interval 100, due 1100, checked at 1350 gives
  // 1450. It is set before the handler runs, so a restart made by the handler stands.
  due_ = now + static_cast<uint64_t>(interval_);
  // The handler runs from a copy: it may free its own timer, and with it OnTimer.
  TNotifyEvent handler = OnTimer;
  Application.Guard([&] { handler(this); });
  return true;
}

bool TTimer::SetProperty(const std::string& name, const TValue& value) {
  if (name == "Enabled") SetEnabled(value.AsBool());
  else if (name == "Interval") SetInterval(value.AsInt());
  else return TComponent::SetProperty(name, value);
  return true;
}

bool TTimer::SetEvent(const std::string& name, const THandler& h) {
  if (name != "OnTimer") return TComponent::SetEvent(name, h);
  OnTimer = h.As<TNotifyEvent>();
  return true;
}

int RunDueTimers() {
  uint64_t now = plat::Clock().Milliseconds();
  // A handler may free timers, its own included: check each against the live list.
  std::vector<TTimer*> snapshot = AllTimers();
  int ticks = 0;
  for (TTimer* t : snapshot) {
    auto& all = AllTimers();
    if (std::find(all.begin(), all.end(), t) == all.end()) continue;
    if (t->Check(now)) ++ticks;
  }
  return ticks;
}

int64_t MillisecondsToNextTimer() {
  uint64_t now = plat::Clock().Milliseconds();
  int64_t best = -1;
  for (TTimer* t : AllTimers()) {
    if (!t->Enabled() || t->Interval() <= 0 || !t->OnTimer) continue;
    // The comparison comes first because the times are unsigned; an overdue timer would otherwise
    // wrap to a huge wait instead of 0.
    int64_t wait = t->Due() > now ? static_cast<int64_t>(t->Due() - now) : 0;
    if (best < 0 || wait < best) best = wait;
  }
  return best;
}
