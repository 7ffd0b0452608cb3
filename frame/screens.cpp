/*
 * Holds one slot per screen number: registering overwrites the slot, unregistering resets it, and
 * a lookup treats a slot without a factory as absent.
 */
#include "frame/screens.h"

#include <array>

namespace {

// Built on first call, so registration during static initialisation finds it ready.
std::array<TScreenInfo, kScreenCount + 1>& Screens() {
  static std::array<TScreenInfo, kScreenCount + 1> screens;
  return screens;
}

bool InRange(int number) { return number >= 1 && number <= kScreenCount; }

}  // namespace

void RegisterScreen(int number, std::string className, TScreenFactory create) {
  if (!InRange(number)) return;
  Screens()[number] = TScreenInfo{number, std::move(className), std::move(create)};
}

void UnregisterScreen(int number) {
  if (InRange(number)) Screens()[number] = TScreenInfo{};
}

const TScreenInfo* FindScreen(int number) {
  if (!InRange(number) || !Screens()[number].create) return nullptr;
  return &Screens()[number];
}
