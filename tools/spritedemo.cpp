// Shows the sprite kit at work: writes frames of a pitch surface with an
// animated crowd strip, a ball cut at the left edge and boards with a
// transparent index as PNG files.
//   spritedemo [folder] [frames]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/sprites/sprites.h"

namespace {

TBitmap Indexed(int w, int h, const std::vector<TColor>& colours) {
  TBitmap b(w, h, TPixelFormat::Indexed8);
  std::vector<TColor> palette(256, clBlack);
  for (size_t i = 0; i < colours.size(); ++i) palette[i] = colours[i];
  palette[255] = clWhite;
  b.SetPalette(palette);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  const int frames = argc > 2 ? std::atoi(argv[2]) : 12;
  plat::TVirtualClock clock;
  plat::SetClock(&clock);

  plat::TSpriteSurface pitch;
  pitch.SetBounds(0, 0, 401, 106);
  pitch.FrameInterval = 10;
  pitch.Background() = Indexed(401, 106, {clBlack, clGreen, RgbColor(0, 150, 0), clWhite});
  for (int y = 0; y < 106; ++y)
    for (int x = 0; x < 401; ++x)
      pitch.Background().SetPixelIndex(x, y, x == 200 || y == 2 || y == 103 ? 3 : 1 + (x / 25) % 2);

  // Boards: a white (index 255) ground that lets the pitch through.
  std::vector<plat::TSprite*> boards;
  for (int i = 0; i < 4; ++i) {
    auto* b = new plat::TSprite(pitch);
    b->Image() = Indexed(100, 12, {clBlack, clMaroon, clNavy, clOlive, clTeal});
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 100; ++x) b->Image().SetPixelIndex(x, y, (x / 6 + y / 4) % 3 ? 255 : 1 + i);
    b->SetTransparentIndex(255);
    b->SetPos(i * 100, 0);
    boards.push_back(b);
  }
  // A crowd strip of 6 frames, bouncing: a growing bar.
  plat::TSprite crowd(pitch);
  crowd.Image() = Indexed(6 * 30, 20, {clBlack, clYellow});
  for (int f = 0; f < 6; ++f)
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 30; ++x) crowd.Image().SetPixelIndex(f * 30 + x, y, y >= 20 - 3 * (f + 1) ? 1 : 0);
  crowd.SetAnimFrames(6);
  crowd.SetStopFrame(5);
  crowd.SetBounce(true);
  crowd.SetFrameInterval(40);
  crowd.SetPos(180, 60);
  // The ball, a disc on index 0, half outside at the left edge.
  plat::TSprite ball(pitch);
  ball.Image() = Indexed(16, 16, {clBlack, clWhite});
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ball.Image().SetPixelIndex(x, y, (x - 8) * (x - 8) + (y - 8) * (y - 8) < 49 ? 1 : 0);
  ball.SetPos(-4, 51);

  int written = 0;
  for (int i = 0; i < frames; ++i) {
    plat::StepSpriteSurfaces();
    char name[64];
    std::snprintf(name, sizeof name, "/sprites-%02d.png", written++);
    if (!pitch.Picture().SaveToPng(folder + name)) std::fprintf(stderr, "cannot write %s%s\n", folder.c_str(), name);
    clock.Advance(40);
    ball.SetX(ball.X() + 3);
  }
  for (auto* b : boards) delete b;
  plat::SetClock(nullptr);
  std::printf("%d frames written to %s\n", written, folder.c_str());
  return 0;
}
