/*
 * Draws sprites onto an off-screen surface and reads the composed picture back pixel by pixel. A
 * test builds a surface and its background, gives each sprite an image, sets its state, then calls
 * DrawFrame or Step, and the checks read what that left in Picture. Sprites register with the
 * surface they are constructed on, so the surface is declared first and outlives them. Expected
 * values come from hand-traced coordinates or from a slow per-pixel model worked out beside the
 * drawn result. The last test drives frames through the application's message loop under a virtual
 * clock.
 */
#include "platform/sprites/sprites.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/ui/application.h"

namespace {

using plat::TSprite;
using plat::TSpriteSurface;

// Colours written as 0xRRGGBB.
constexpr TColor Rgb(uint32_t rgb) { return RgbColor(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF); }
constexpr TColor kGrass = Rgb(0x008000);

// A surface of w x h filled with grass.
void Grass(TSpriteSurface& s, int w, int h) {
  // The background has its own size, apart from the surface's bounds; the callers here pass the
  // same numbers for both.
  s.Background() = TBitmap(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Background().SetPixel(x, y, kGrass);
}

// Reads the picture as the last DrawFrame or Step left it, so a change to a sprite shows here
// after the next one.
TColor At(const TSpriteSurface& s, int x, int y) { return s.Picture().Pixel(x, y); }

// An 8-bit picture with the given palette entries (the rest black).
void Indexed(TBitmap& b, int w, int h, const std::vector<std::pair<int, uint32_t>>& colours) {
  // The old bitmap is replaced whole, so pixels have to be set after this call, not before it.
  b = TBitmap(w, h, TPixelFormat::Indexed8);
  std::vector<TColor> palette(256, clBlack);
  // Entries are applied in order; if an index is listed twice, the later colour stays.
  for (auto [i, c] : colours) palette[i] = Rgb(c);
  b.SetPalette(palette);
}

// An 8-bit strip of n frames, each w x h; frame f is painted with index f + 1
// (palette colour 0x0000f1 etc.), except its left column, which has index 0.
void Strip(TSprite& s, int n, int w, int h) {
  auto& img = s.Image();
  std::vector<std::pair<int, uint32_t>> palette;
  // Index f + 1 gets blue 0xF0 + f + 1, so taking 0xF1 off the blue part gives f back: index 3 is
  // 0xF3, frame 2. This holds up to index 15; past that the sum spills into green.
  for (int i = 0; i < 256; ++i) palette.push_back({i, i == 0 ? 0x111111 : 0xF0 + i});
  Indexed(img, n * w, h, palette);
  for (int f = 0; f < n; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.SetPixelIndex(f * w + x, y, x == 0 ? 0 : f + 1);
  // Splits the picture into frames: 6 frames of width 4 make it 24 wide, and W comes out as 24 / 6
  // = 4.
  s.SetAnimFrames(n);
}

// The frame a strip sprite shows, read back from the drawn picture at (x, y).
int ShownFrame(const TSpriteSurface& s, int x, int y) { return BlueOf(At(s, x, y)) - 0xF1; }

TEST(Sprite, AnimationRunsThroughTheStripOnItsOwnInterval) {
  struct Case {
    bool bounce;
    std::vector<int> frames;
  };
  // Bouncing turns at both ends without showing the end frame twice (4, 5, 4 and 1, 0, 1); going
  // round jumps from 5 straight to 0.
  const Case cases[] = {
      {true, {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 1}},
      {false, {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bounce ? "bouncing" : "round");
    TSpriteSurface surface;
    surface.SetBounds(0, 0, 60, 10);
    surface.FrameInterval = 10;
    Grass(surface, 60, 10);
    TSprite crowd(surface);
    Strip(crowd, 6, 4, 3);
    // The stop frame is inclusive: 5 is the last of the six frames numbered from 0.
    crowd.SetStopFrame(5);
    crowd.SetBounce(c.bounce);
    EXPECT_EQ(crowd.W(), 4);
    EXPECT_EQ(crowd.H(), 3);
    std::vector<int> seen;
    // 2400 ms have to give the 12 entries of the list, so a sprite frame lasts about 200 ms, or 20
    // of the surface's 10 ms intervals. The two rates are independent.
    for (uint64_t t = 0; t < 12 * 200; t += 10) {
      surface.Step(t);
      // Column 1 is the first one painted with the frame's own index; column 0 has index 0 in each
      // frame and would tell nothing.
      int f = ShownFrame(surface, 1, 1);
      EXPECT_EQ(f, crowd.Frame());
      // Repeats are folded, so the list holds the order of frames and not how long each one
      // stayed.
      if (seen.empty() || seen.back() != f) seen.push_back(f);
    }
    EXPECT_EQ(seen, c.frames);
  }
}

TEST(Sprite, FramesAreLimitedToTheStrip) {
  TSpriteSurface surface;
    surface.SetBounds(0, 0, 40, 10);
  TSprite coach(surface);
  Strip(coach, 3, 5, 4);
  // A frame count of 0 counts as 1; a start beyond the count shows the last frame.
  struct Case {
    int count, start, stop, frame;
  };
  // Start 7 of 3 frames is held at the last index, 2; start -2 is held at 0; with a count of 0
  // taken as 1, frame 0 is the one left for start 4.
  for (const Case& c : {Case{3, 1, 1, 1}, Case{3, 7, 7, 2}, Case{0, 4, 4, 0}, Case{3, -2, 0, 0}}) {
    coach.SetAnimFrames(c.count);
    coach.SetStartFrame(c.start);
    coach.SetStopFrame(c.stop);
    EXPECT_EQ(coach.Frame(), c.frame) << c.count << " " << c.start;
  }
  // W follows the frame count unless set after it.
  coach.SetAnimFrames(3);
  EXPECT_EQ(coach.W(), 5);
  coach.SetW(4);
  coach.SetStartFrame(2);
  coach.SetStopFrame(2);
  // The surface has no background here, which DrawFrame accepts.
  surface.DrawFrame();
  // Frame 2 of 4-wide frames covers columns 8..11 of the picture; column 9
  // was painted as part of the second 5-wide frame.
  EXPECT_EQ(ShownFrame(surface, 1, 0), 1);
}

TEST(Sprite, ClippedAtEverySurfaceEdge) {
  TSpriteSurface surface;
    surface.SetBounds(0, 0, 20, 10);
  Grass(surface, 20, 10);
  TSprite ball(surface);
  // Index 2 gets no colour, so it stays black and stands out from the red of index 1.
  Indexed(ball.Image(), 8, 8, {{1, 0xFF0000}});
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ball.Image().SetPixelIndex(x, y, 1);
  ball.Image().SetPixelIndex(4, 0, 2);  // column 4 marks where the sprite is cut
  // With -1 no index is clear, so a grass pixel can only mean that the sprite does not reach it.
  ball.SetTransparentIndex(-1);
  ball.SetPos(-4, 0);
  // At x = -4 surface column x shows sprite column x + 4: column 3 shows the last one, 7, and
  // column 4 is grass again. The 8 rows end at row 7, so row 8 is grass.
  surface.DrawFrame();
  EXPECT_EQ(At(surface, 0, 0), Rgb(0x000000)) << "column 4 of the sprite lands on column 0";
  EXPECT_EQ(At(surface, 3, 7), Rgb(0xFF0000));
  EXPECT_EQ(At(surface, 4, 7), kGrass);
  EXPECT_EQ(At(surface, 0, 8), kGrass);

  // Sprite columns 0..3 land on 16..19 and rows 6 and 7 on 0 and 1, so the cut is at the right and
  // the top at once.
  ball.SetPos(16, -6);
  surface.DrawFrame();
  EXPECT_EQ(At(surface, 19, 1), Rgb(0xFF0000));
  EXPECT_EQ(At(surface, 19, 2), kGrass);
  EXPECT_EQ(At(surface, 15, 0), kGrass);

  // Each of the first four places lies just outside one edge: at x = -8 the 8 wide sprite ends
  // right before column 0, and 20 and 10 are the surface's own width and height. The last one is
  // far outside both ways.
  for (auto [x, y] : {std::pair{-8, 0}, {20, 0}, {0, -8}, {0, 10}, {-100000, 100000}}) {
    ball.SetPos(x, y);
    surface.DrawFrame();
    EXPECT_EQ(At(surface, 0, 0), kGrass);
    EXPECT_EQ(At(surface, 19, 9), kGrass);
  }
}

TEST(Sprite, TransparentByIndexOnEightBitAndByColourOnHighColour) {
  TSpriteSurface surface;
    surface.SetBounds(0, 0, 4, 1);
  Grass(surface, 4, 1);
  TSprite board(surface);
  // 8-bit: index 0 and 255 are black and white in the palette.
  Indexed(board.Image(), 4, 1, {{255, 0xFFFFFF}, {7, 0x123456}});
  const int indexes[] = {0, 255, 7, 0};
  for (int x = 0; x < 4; ++x) board.Image().SetPixelIndex(x, 0, indexes[x]);
  struct Case {
    int transparent;
    std::vector<uint32_t> row;
  };
  const Case indexed[] = {{0, {0x008000, 0xFFFFFF, 0x123456, 0x008000}},
                          {255, {0x000000, 0x008000, 0x123456, 0x000000}},
                          {-1, {0x000000, 0xFFFFFF, 0x123456, 0x000000}}};
  // Works on whatever image the board holds at the time of the call, so it serves the 8-bit
  // picture and the 32-bit one that replaces it.
  auto check = [&](const Case& c) {
    board.SetTransparentIndex(c.transparent);
    surface.DrawFrame();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(surface, x, 0), Rgb(c.row[x])) << c.transparent << " at " << x;
  };
  for (const Case& c : indexed) check(c);

  // High colour: the same picture in 32-bit keys on black (0) or white (255).
  board.Image() = TBitmap(4, 1);
  // 0x000001 is one step off black and has to stay opaque: the key colour is matched exactly.
  const uint32_t colours[] = {0x000000, 0xFFFFFF, 0x123456, 0x000001};
  for (int x = 0; x < 4; ++x) board.Image().SetPixel(x, 0, Rgb(colours[x]));
  const Case high[] = {{0, {0x008000, 0xFFFFFF, 0x123456, 0x000001}},
                       {255, {0x000000, 0x008000, 0x123456, 0x000001}},
                       {-1, {0x000000, 0xFFFFFF, 0x123456, 0x000001}}};
  for (const Case& c : high) check(c);
}

// Wide frames are drawn by runs of opaque pixels, many at a time: every
// pixel still shows what the per-pixel rule gives, at every cut.
TEST(Sprite, RunsOfOpaquePixelsDrawWhatThePixelRuleGives) {
  // The picture is wider than the surface (70 against 61), so even at position 0 its last nine
  // columns are cut.
  const int sw = 70, sh = 5, w = 61, h = 9;
  // Per row: a transparent stretch, an opaque one, then a mixed one.
  auto clearAt = [](int x, int y) {
    if (x < 17) return true;
    if (x < 37) return false;
    // Makes two of five neighbouring columns clear. In row 0, columns 37 to 42 give 4, 1, 3, 0, 2,
    // 4, so 38 and 40 are clear and the opaque runs are one or two pixels long.
    return (x * 7 + y * 3) % 5 < 2;
  };
  for (bool indexed : {true, false}) {
    for (int transparent : {0, 255, -1}) {
      TSpriteSurface surface;
      surface.SetBounds(0, 0, w, h);
      Grass(surface, w, h);
      TSprite board(surface);
      // Black serves for -1 as well; there the clear stretch has to be drawn as plain black
      // pixels.
      const TColor keyColour = transparent == 255 ? clWhite : clBlack;
      // The largest value, at x = 69 and y = 4, is 0x5565F5, so an opaque pixel can't match the
      // black or white key by chance.
      auto colourAt = [](int x, int y) { return Rgb(0x102030 + static_cast<uint32_t>(x * 0x010101 + y * 0x20)); };
      if (indexed) {
        std::vector<std::pair<int, uint32_t>> palette{{0, 0x000000}, {255, 0xFFFFFF}};
        for (int i = 1; i < 255; ++i) palette.push_back({i, 0x400000u + static_cast<uint32_t>(i) * 0x0103});
        Indexed(board.Image(), sw, sh, palette);
      } else {
        board.Image() = TBitmap(sw, sh);
      }
      for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) {
          const bool clear = clearAt(x, y);
          // Opaque pixels use indexes 1..250, which keeps them off both 0 and 255.
          if (indexed) board.Image().SetPixelIndex(x, y, clear ? (transparent == 255 ? 255 : 0) : 1 + (x + y) % 250);
          else board.Image().SetPixel(x, y, clear ? keyColour : colourAt(x, y));
        }
      board.SetTransparentIndex(transparent);
      // The cuts fall in different stretches: -9 starts inside the clear one and ends exactly at
      // the right edge, -40 starts inside the mixed one with three rows lost at the top, 5,6 loses
      // two rows at the bottom, and -3 is cut on both sides.
      for (auto [px, py] : {std::pair{0, 0}, {-9, 2}, {-40, -3}, {5, 6}, {-3, 1}}) {
        board.SetPos(px, py);
        surface.DrawFrame();
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const int ix = x - px, iy = y - py;
            TColor want = kGrass;
            if (ix >= 0 && ix < sw && iy >= 0 && iy < sh) {
              const TColor c = board.Image().Pixel(ix, iy);
              // An index is at least 0, so with -1 this comparison makes nothing clear.
              const bool clear = indexed ? board.Image().PixelIndex(ix, iy) == transparent
                                         : transparent >= 0 && c == keyColour;
              if (!clear) want = c;
            }
            // ASSERT ends the test at the first wrong pixel; EXPECT could report hundreds for one
            // position.
            ASSERT_EQ(At(surface, x, y), want) << (indexed ? "8-bit" : "32-bit") << " transparent " << transparent
                                               << " at " << px << "," << py << " pixel " << x << "," << y;
          }
      }
    }
  }
}

// A frame restores the background only where sprites lay in the last one:
// after moves, frame changes, hiding, reordering, a removed sprite and a
// background drawn on, every pixel is what the whole picture gives.
TEST(SpriteSurface, FramesDrawnByTheirChangesEqualWholeOnes) {
  const int w = 40, h = 20;
  TSpriteSurface surface;
  surface.SetBounds(0, 0, w, h);
  surface.Background() = TBitmap(w - 6, h - 3);  // black past its edges
  // Green is 5x (at most 165) and blue 9y (at most 144), so no two background pixels share a
  // colour and a piece restored from the wrong place shows up.
  auto backColour = [](int x, int y) { return Rgb(0x200000u + static_cast<uint32_t>(x * 0x000500 + y * 0x000009)); };
  for (int y = 0; y < h - 3; ++y)
    for (int x = 0; x < w - 6; ++x) surface.Background().SetPixel(x, y, backColour(x, y));
  auto a = std::make_unique<TSprite>(surface);  // 8-bit, two frames, index 0 clear
  Indexed(a->Image(), 16, 6, {{0, 0x000000}, {1, 0xFF0000}, {2, 0x00FF00}});
  // Frame 0 is red and frame 1 green, with the same kind of clear diagonals in both, so a wrong
  // frame differs in colour.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 16; ++x) a->Image().SetPixelIndex(x, y, (x + y) % 3 == 0 ? 0 : 1 + x / 8);
  a->SetAnimFrames(2);
  a->SetStopFrame(1);
  auto b = std::make_unique<TSprite>(surface);  // 32-bit keyed on white
  b->Image() = TBitmap(10, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 10; ++x) b->Image().SetPixel(x, y, x % 4 == 1 ? clWhite : Rgb(0x0000F0u + static_cast<uint32_t>(y)));
  b->SetTransparentIndex(255);
  auto c = std::make_unique<TSprite>(surface);  // 32-bit, opaque
  c->Image() = TBitmap(6, 6);
  c->Image().Canvas().Brush.Color = clYellow;
  c->Image().Canvas().FillRect(Rect(0, 0, 6, 6));
  c->SetTransparentIndex(-1);
  std::vector<TSprite*> order{a.get(), b.get(), c.get()};
  // The slow model: starts from the background and lets each visible sprite, in the order of
  // Sprites(), paint over the ones before it. It reads the live state, so it holds after each
  // step.
  auto expected = [&](int x, int y) {
    TColor want = x < w - 6 && y < h - 3 ? surface.Background().Pixel(x, y) : clBlack;
    for (TSprite* s : surface.Sprites()) {
      if (!s->Visible()) continue;
      // Turns a surface column into a picture column. With X 3, W 8 and frame 1, column 5 reads
      // picture column 5 - 3 + 8 = 10.
      const int ix = x - s->X() + s->Frame() * s->W(), iy = y - s->Y();
      if (x < s->X() || x >= s->X() + s->W() || iy < 0 || iy >= s->H()) continue;
      const TBitmap& img = s->Image();
      // The 32-bit sprites here use 255 or -1, so a black key has no branch in this model.
      const bool clear = img.Indexed() ? img.PixelIndex(ix, iy) == s->TransparentIndex()
                                       : s->TransparentIndex() == 255 && img.Pixel(ix, iy) == clWhite;
      if (!clear) want = img.Pixel(ix, iy);
    }
    return want;
  };
  // The steps build on each other and run in this order; once b is reset, no later step may touch
  // it.
  const std::vector<std::function<void()>> steps = {
      [] {},
      [&] { a->SetPos(3, 2), b->SetPos(8, 4), c->SetPos(30, 12); },
      [&] { a->SetPos(5, 3); },
      [&] { a->SetStartFrame(1), b->SetPos(-4, 17); },
      [&] { c->SetPos(36, 16), a->SetVisible(false); },
      [&] { a->SetVisible(true), a->SetPos(7, 5), c->SetPos(9, 6); },
      [&] { a->BringToFront(); },
      [&] { b.reset(); },
      [&] { surface.Background().Canvas().Brush.Color = clNavy, surface.Background().Canvas().FillRect(Rect(0, 0, 12, 4)); },
      [&] { c->SetPos(-100, -100), a->SetPos(0, 0); },
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i]();
    // The same surface is drawn over and over, so a pixel left behind by an earlier step fails the
    // comparison.
    surface.DrawFrame();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(At(surface, x, y), expected(x, y)) << "step " << i << " at " << x << "," << y;
  }
}

TEST(Sprite, DrawnInCreationOrderUnlessBroughtToFront) {
  TSpriteSurface surface;
    surface.SetBounds(0, 0, 2, 1);
  auto solid = [](TSprite& s, uint32_t rgb) {
    s.Image() = TBitmap(2, 1);
    s.Image().SetPixel(0, 0, Rgb(rgb));
    s.Image().SetPixel(1, 0, Rgb(rgb));
    s.SetTransparentIndex(-1);
  };
  TSprite first(surface), second(surface);
  solid(first, 0xAA0000);
  solid(second, 0x00BB00);
  surface.DrawFrame();
  EXPECT_EQ(At(surface, 0, 0), Rgb(0x00BB00));
  first.BringToFront();
  surface.DrawFrame();
  EXPECT_EQ(At(surface, 0, 0), Rgb(0xAA0000));
  {
    // The inner block ends this sprite's life while the surface goes on. Being the newest it would
    // lie on top, but it is hidden and the picture stays as it was.
    TSprite third(surface);
    solid(third, 0x0000CC);
    third.SetVisible(false);
    surface.DrawFrame();
    EXPECT_EQ(At(surface, 1, 0), Rgb(0xAA0000));
    surface.PaletteSource = &third;
  }
  // The sprite's end clears the pointer to it and takes it off the list, so the surface keeps no
  // dangling reference.
  EXPECT_EQ(surface.PaletteSource, nullptr);
  EXPECT_EQ(surface.Sprites().size(), 2u);
}

TEST(SpriteSurface, OneFramePerIntervalFromTheLoopsIdleStep) {
  plat::TVirtualClock clock(5000);
  plat::SetClock(&clock);
  TSpriteSurface pitch;
  pitch.SetBounds(0, 0, 401, 106);
  pitch.FrameInterval = 10;
  TSprite ball(pitch);
  Indexed(ball.Image(), 16, 16, {{1, 0xFFFFFF}});
  int frames = 0;
  bool moving = false;
  // Called for each frame that falls due, even when nothing changed and no drawing follows; hence
  // the separate counts of frames and FramesDrawn.
  pitch.OnNextFrame = [&](TObject* sender) {
    EXPECT_EQ(sender, &pitch);
    ++frames;
    if (moving) ball.SetX(ball.X() + 1);
  };
  // The turns cover 0 to 198 ms, and a frame falls due at 0, 10, ... 190: 20 frames.
  for (int i = 0; i < 100; ++i) {  // the loop turns every 2 ms
    Application.ProcessMessages();
    clock.Advance(2);
  }
  EXPECT_EQ(frames, 20);
  EXPECT_EQ(pitch.FramesDrawn(), 1) << "a frame without changes is not drawn again";
  EXPECT_EQ(At(pitch, 400, 105), clBlack) << "no background: black";

  moving = true;
  for (int i = 0; i < 10; ++i) {
    clock.Advance(10);
    Application.ProcessMessages();
  }
  // One drawing from the still phase plus ten in which the ball moved.
  EXPECT_EQ(pitch.FramesDrawn(), 11);
  EXPECT_EQ(ball.X(), 10);

  clock.Advance(1000);  // a late loop gets one frame, not a burst
  Application.ProcessMessages();
  Application.ProcessMessages();
  // 20 still frames, 10 moving ones and a single one for the whole late second.
  EXPECT_EQ(frames, 31);
  pitch.Active = false;
  clock.Advance(100);
  Application.ProcessMessages();
  EXPECT_EQ(frames, 31);
  // The clock is a local, so it has to be taken out again before it goes out of scope.
  plat::SetClock(nullptr);
}

}  // namespace
