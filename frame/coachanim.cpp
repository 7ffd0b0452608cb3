/*
 * Reads a coach animation from an INI file and plays it by moving a sprite's start and stop frame
 * together. ShowCoachAnimation fills the record, sets up the sprite and starts the timer; from
 * then on each CoachAnimationTick advances that same record, so the caller has to keep it between
 * ticks.
 */
#include "frame/coachanim.h"

#include "platform/core/ini.h"
#include "platform/core/random.h"
#include "platform/sprites/sprites.h"
#include "platform/ui/timer.h"
#include "state/global.h"

bool ReadCoachAnimation(const std::string& iniPath, int coach, int variant, TCoachAnimation& anim) {
  const std::string section = "ANIM" + std::to_string(coach) + "_" + std::to_string(variant);
  plat::Randomize();
  plat::TIniFile ini(iniPath);
  anim.Name = ini.ReadString(section, "Name", "").substr(0, 8);
  anim.Frame = 0;
  anim.Max = static_cast<uint8_t>(ini.ReadInteger(section, "max", 0));
  anim.Von = static_cast<uint8_t>(ini.ReadInteger(section, "von", 1));
  anim.Bis = static_cast<uint8_t>(ini.ReadInteger(section, "bis", 1));
  anim.X = static_cast<int16_t>(ini.ReadInteger(section, "X", 0));
  anim.Y = static_cast<int16_t>(ini.ReadInteger(section, "Y", 0));
  anim.W = static_cast<int16_t>(ini.ReadInteger(section, "W", 0));
  anim.H = static_cast<int16_t>(ini.ReadInteger(section, "H", 0));
  return !anim.Name.empty();
}

bool ReadCoachAnimation(int coach, int variant, TCoachAnimation& anim) {
  return ReadCoachAnimation(Global->RootDir + "ANIM.INI", coach, variant, anim);
}

void StepCoachAnimation(TTimer& timer, TCoachAnimation& anim) {
  ++anim.Frame;
  // With Max 4 the frames run 0, 1, 2, 3 and back to 0. The interval drawn on frame 1 holds for
  // the rest of the run, and the one drawn on the wrap decides how long frame 0 stays.
  if (anim.Frame == anim.Max) {
    anim.Frame = 0;
    timer.SetInterval((plat::Random(10) + 1) * 500);
  }
  if (anim.Frame == 1) timer.SetInterval((plat::Random(20) + 1) * 5);
}

bool ShowCoachAnimation(plat::TSprite& sprite, TTimer& timer, int coach, int variant,
                        TCoachAnimation& anim, bool show) {
  // Stopped first and started again only at the end, so without an animation no tick steps a
  // record whose name is empty.
  timer.SetEnabled(false);
  if (!ReadCoachAnimation(coach, variant, anim)) {
    sprite.SetVisible(false);
    return false;
  }
  // A missing strip leaves the sprite's image as it was; the name is checked
  // by the loader.
  Global->LoadBitmap(sprite.Image(), anim.Name);
  sprite.SetAnimFrames(anim.Max);
  sprite.SetStartFrame(anim.Frame);
  sprite.SetStopFrame(anim.Frame);
  sprite.SetPos(anim.X, anim.Y);
  sprite.SetW(anim.W);
  sprite.SetH(anim.H);
  timer.SetEnabled(true);
  if (show) sprite.SetVisible(true);
  return true;
}

void CoachAnimationTick(plat::TSprite& sprite, TTimer& timer, TCoachAnimation& anim) {
  StepCoachAnimation(timer, anim);
  sprite.SetStartFrame(anim.Frame);
  sprite.SetStopFrame(anim.Frame);
}
