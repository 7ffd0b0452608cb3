#pragma once
// The coach animation: a strip of frames over the coach picture, described per
// coach figure and variant in ANIM.INI, shown one frame at a time with quick
// runs through the frames between random pauses.
#include <cstdint>
#include <string>

class TTimer;
namespace plat {
class TSprite;
}  // namespace plat

struct TCoachAnimation {
  uint8_t Frame = 0;
  uint8_t Max = 0;
  uint8_t Von = 0;
  uint8_t Bis = 0;
  int16_t X = 0, Y = 0;
  int16_t H = 0, W = 0;
  std::string Name;  // at most 8 characters
};

// Fills the record from section "ANIM<coach>_<variant>" of ANIM.INI in the
// program folder (reseeds the random generator). True when Name is not empty.
bool ReadCoachAnimation(int coach, int variant, TCoachAnimation& anim);
// Same, from a given INI file.
bool ReadCoachAnimation(const std::string& iniPath, int coach, int variant, TCoachAnimation& anim);

// Next frame; a pause of 500..5000 ms on frame 0, a run speed of 5..100 ms
// from frame 1.
void StepCoachAnimation(TTimer& timer, TCoachAnimation& anim);

// The screens' set-up: timer off, record read; without an animation the sprite
// is hidden, otherwise the strip is loaded into it, placed, and the timer runs.
// `show` makes the sprite visible too. True when there is an animation.
bool ShowCoachAnimation(plat::TSprite& sprite, TTimer& timer, int coach, int variant,
                        TCoachAnimation& anim, bool show);

// The screens' timer tick: one step, and the sprite shows exactly that frame.
void CoachAnimationTick(plat::TSprite& sprite, TTimer& timer, TCoachAnimation& anim);
