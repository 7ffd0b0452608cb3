// Composing the match pitch: a 632 x 453 surface with a pitch background and
// 25 animated sprites, stepped at 10 ms frames. Prints the time per frame and
// the share of one core at 100 frames per second.
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/sprites/sprites.h"

namespace {

constexpr TColor Rgb(uint32_t rgb) { return RgbColor(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }

void Pitch(TBitmap& b, bool indexed) {
  const int w = 632, h = 453;
  b = TBitmap(w, h, indexed ? TPixelFormat::Indexed8 : TPixelFormat::Rgb32);
  if (indexed) {
    std::vector<TColor> palette(256, clBlack);
    palette[1] = Rgb(0x1E7A1E);
    palette[2] = Rgb(0x239023);
    palette[3] = clWhite;
    b.SetPalette(palette);
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool line = x == 20 || x == w - 21 || x == w / 2 || y == 20 || y == h - 21;
      int stripe = (x / 40) % 2;
      if (indexed) {
        b.SetPixelIndex(x, y, line ? 3 : 1 + stripe);
      } else {
        b.SetPixel(x, y, Rgb(line ? 0xFFFFFF : stripe ? 0x239023 : 0x1E7A1E));
      }
    }
  }
}

// A 6-frame strip of 32 x 32 frames: a disc on a transparent (index 0 / black) ground.
void Strip(plat::TSprite& s, int n, bool indexed) {
  const int fw = 32, fh = 32;
  auto& img = s.Image();
  img = TBitmap(n * fw, fh, indexed ? TPixelFormat::Indexed8 : TPixelFormat::Rgb32);
  if (indexed) {
    std::vector<TColor> palette(256, clBlack);
    for (int i = 1; i < 256; ++i) palette[i] = Rgb(0x400000 + i * 0x010203);
    img.SetPalette(palette);
  }
  for (int f = 0; f < n; ++f)
    for (int y = 0; y < fh; ++y)
      for (int x = 0; x < fw; ++x) {
        int dx = x - 16, dy = y - 16;
        // The radius grows with the frame, from 10 in frame 0 to 15 in frame 5, so each disc stays
        // inside its own 32 x 32 cell.
        bool in = dx * dx + dy * dy < (10 + f) * (10 + f);
        if (indexed) {
          // With 6 frames the largest index is 10 + 5 * 20 + 31 = 141. No disc pixel gets index 0,
          // which is kept for the transparent ground.
          img.SetPixelIndex(f * fw + x, y, in ? 10 + f * 20 + x : 0);
        } else {
          img.SetPixel(f * fw + x, y, Rgb(in ? 0x804020 + f * 0x101010 + x : 0));
        }
      }
  s.SetAnimFrames(n);
  s.SetStopFrame(n - 1);
  s.SetBounce(true);
  s.SetTransparentIndex(0);
}

// Virtual time drives the animation and the steady clock measures the work: each step advances 10
// ms, equal to FrameInterval, without waiting for real time to pass.
double Run(bool indexed, int frames) {
  plat::TVirtualClock clock;
  plat::SetClock(&clock);
  plat::TSpriteSurface surface;
  surface.SetBounds(0, 0, 632, 453);
  surface.FrameInterval = 10;
  Pitch(surface.Background(), indexed);
  std::vector<std::unique_ptr<plat::TSprite>> sprites;
  for (int i = 0; i < 25; ++i) {
    sprites.push_back(std::make_unique<plat::TSprite>(surface));
    Strip(*sprites.back(), 6, indexed);
    sprites.back()->SetFrameInterval(20 + 10 * (i % 5));
    sprites.back()->SetPos((i * 97) % 660 - 14, (i * 53) % 480 - 14);
  }
  int tick = 0;
  surface.OnNextFrame = [&](TObject*) {
    ++tick;
    for (size_t i = 0; i < sprites.size(); ++i) {
      auto& s = *sprites[i];
      // X stays in -20..659, so sprites also cross the left and right edges. Adding 660 keeps the
      // operand of % positive even at X = -20.
      s.SetPos((s.X() + 1 + static_cast<int>(i % 3) + 660) % 680 - 20, s.Y());
    }
  };
  for (int i = 0; i < 50; ++i) {  // warm up
    clock.Advance(10);
    plat::StepSpriteSurfaces();
  }
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    clock.Advance(10);
    plat::StepSpriteSurfaces();
  }
  auto t1 = std::chrono::steady_clock::now();
  // The clock is a local of this function, so it must be unhooked before returning.
  plat::SetClock(nullptr);
  return std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
}

}  // namespace

int main() {
  const int frames = 3000;
  for (bool indexed : {true, false}) {
    double us = Run(indexed, frames);
    // At 100 frames a second, 200 us per frame is 20,000 us of work per second, or 2 %; the 5 %
    // goal is 500 us.
    std::printf("%-22s %8.1f us per frame, %5.2f %% of one core at 100 frames/s (goal < 5 %%)\n",
                indexed ? "8-bit sprites (LO):" : "high-colour (HI):", us, us * 100 / 1e6 * 100);
  }
  return 0;
}
