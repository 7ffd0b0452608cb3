/*
 * Checks the drawing operations of the canvas pixel by pixel on small white bitmaps: shapes, pens,
 * brushes, patterns, clipping and saved states. A test sets pen and brush, draws, and then counts
 * a colour, compares a character map or reads single pixels. Rectangles leave out their right and
 * bottom edges, and coordinates count from the current origin. TCanvasState objects change origin
 * and clip for a scope and put the earlier settings back at its end. Later tests use huge
 * coordinates and compare thick lines with a slow reference drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "drawtest.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/canvas.h"

using drawtest::Count;
using drawtest::Map;
using drawtest::White;

TEST(Canvas, RectangleFollowsTheExclusiveEdgesWithThePenInside) {
  struct Case {
    TRect r;
    int pen;
    int outline, inside;
  };
  const Case cases[] = {
      {{2, 3, 8, 7}, 1, 16, 8},   // 6 x 4: ring of 16, inner 4 x 2
      {{0, 0, 5, 5}, 2, 24, 1},   // 5 x 5 with a 2-pixel pen: inner 1 x 1
      {{4, 4, 5, 5}, 1, 1, 0},    // a single pixel is all outline
      {{5, 5, 5, 9}, 1, 0, 0},    // no width: nothing
      {{8, 7, 2, 3}, 1, 16, 8},   // corners given the wrong way round
  };
  // A fresh bitmap for each case keeps the counts separate. Outline and inside are counted by
  // colour, so a pixel painted by both pen and brush counts for the one drawn last.
  for (const Case& c : cases) {
    TBitmap b = White(12, 12);
    TCanvas& cv = b.Canvas();
    cv.Pen.Color = clBlack;
    cv.Pen.Width = c.pen;
    cv.Brush.Color = clRed;
    cv.Rectangle(c.r);
    EXPECT_EQ(Count(b, clBlack), c.outline) << c.r.Left << "," << c.r.Top;
    EXPECT_EQ(Count(b, clRed), c.inside) << c.r.Left << "," << c.r.Top;
  }
  TBitmap b = White(10, 10);
  b.Canvas().Brush.Color = clRed;
  b.Canvas().Rectangle(2, 3, 8, 7);
  // The map reaches one pixel beyond the rectangle on each side, so an edge drawn too far out
  // would show. The pen is left at its defaults, which give a black line one pixel wide.
  EXPECT_EQ(Map(b, clBlack, {1, 2, 9, 8}),
            "........\n"
            ".######.\n"
            ".#....#.\n"
            ".#....#.\n"
            ".######.\n"
            "........\n");
}

TEST(Canvas, PenAndBrushStyles) {
  TBitmap b = White(10, 10);
  TCanvas& cv = b.Canvas();
  // With a clear brush only the ring is drawn: 100 pixels less the inner 8 x 8 leaves 36 black
  // ones.
  cv.Brush.Style = bsClear;
  cv.Rectangle(0, 0, 10, 10);
  EXPECT_EQ(Count(b, clBlack), 36);
  EXPECT_EQ(Count(b, clWhite), 64);

  cv.Brush.Style = bsSolid;
  cv.Brush.Color = clBlue;
  cv.Pen.Style = psClear;
  cv.Rectangle(0, 0, 10, 10);  // without a pen the brush fills the whole area
  EXPECT_EQ(Count(b, clBlue), 100);

  // The first fill is blue on blue and changes nothing. The lime one covers 2 x 3 pixels, which
  // gives the 6 counted below.
  cv.FillRect({2, 2, 4, 5});  // brush only, right and bottom edge excluded
  cv.Brush.Color = clLime;
  cv.FillRect({2, 2, 4, 5});
  EXPECT_EQ(Count(b, clLime), 6);
  cv.Brush.Color = clRed;
  // The frame is 4 x 3 with a 2 x 1 hole, so 12 - 2 = 10 red pixels.
  cv.FrameRect({5, 5, 9, 8});  // one pixel in the brush colour
  EXPECT_EQ(Count(b, clRed), 10);
}

TEST(Canvas, PatternBrushRepeatsFromTheCanvasOrigin) {
  TBitmap pattern(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pattern.SetPixel(x, y, (x % 2) == (y % 2) ? clWhite : clSilver);
  TBitmap b = White(20, 20);
  TCanvas& cv = b.Canvas();
  cv.Brush.Style = bsPattern;
  // The brush is given the address of the pattern, so the bitmap has to outlive the drawing.
  cv.Brush.Bitmap = &pattern;
  {
    // The state moves the origin to (3, 4) and clips to 10 x 10. Counted from the bitmap's corner,
    // (3, 4) would be silver, because one coordinate is odd and the other even; white there proves
    // that the pattern moved along.
    TCanvasState inControl(cv, Bounds(3, 4, 10, 10));
    cv.FillRect({0, 0, 10, 10});
  }
  // The control's own (0, 0) gets the pattern's (0, 0) even at an odd place.
  EXPECT_EQ(b.Pixel(3, 4), clWhite);
  EXPECT_EQ(b.Pixel(4, 4), clSilver);
  EXPECT_EQ(b.Pixel(12, 13), clWhite);
  EXPECT_EQ(Count(b, clSilver), 50);

  // An uneven pattern at origins left of and above the target, cut by a clip.
  TBitmap uneven(3, 2);
  // Six different colours on an odd width make a shift by one pixel visible in either direction.
  const TColor colours[2][3] = {{clRed, clLime, clBlue}, {clNavy, clYellow, clFuchsia}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) uneven.SetPixel(x, y, colours[y][x]);
  for (TPoint at : {TPoint{0, 0}, TPoint{-7, -3}, TPoint{5, 1}}) {
    TBitmap u = White(20, 12);
    TCanvas& uc = u.Canvas();
    uc.Brush.Style = bsPattern;
    uc.Brush.Bitmap = &uneven;
    TCanvasState moved(uc);
    uc.SetOrigin(at);
    // The clip is given relative to the new origin. Subtracting it again yields the same target
    // area, columns 1 to 18 and rows 2 to 10, in each round, so the origin has to be set first.
    uc.IntersectClip(Rect(1 - at.X, 2 - at.Y, 19 - at.X, 11 - at.Y));
    uc.FillRect({-50, -50, 50, 50});
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool in = x >= 1 && x < 19 && y >= 2 && y < 11;
        // The % operator keeps the sign of its left side, so the size is added and the remainder
        // taken again. With the origin at x = 5, column 1 gives -4 % 3 = -1, then 2 % 3 = 2, the
        // third pattern column.
        const TColor want = in ? colours[((y - at.Y) % 2 + 2) % 2][((x - at.X) % 3 + 3) % 3] : clWhite;
        ASSERT_EQ(u.Pixel(x, y), want) << at.X << "," << at.Y << " at " << x << "," << y;
      }
  }

  TBitmap h = White(8, 8);
  h.Canvas().Brush.Style = bsCross;
  h.Canvas().Brush.Color = clBlack;
  h.Canvas().FillRect({0, 0, 8, 8});
  // 8 + 8 pixels, less the one where row and column cross.
  EXPECT_EQ(Count(h, clBlack), 15);  // one row and one column, background kept
}

TEST(Canvas, LinesLeaveOutTheirEndPoint) {
  TBitmap b = White(10, 10);
  TCanvas& cv = b.Canvas();
  cv.MoveTo(1, 1);
  cv.LineTo(5, 1);
  EXPECT_EQ(Map(b, clBlack, {0, 1, 7, 2}), ".####..\n");
  // Goes on from the pen position (5, 1), which the first line left undrawn. The corner is thus
  // drawn once, by the second line.
  cv.LineTo(5, 5);
  EXPECT_EQ(b.Pixel(5, 1), clBlack);
  EXPECT_EQ(b.Pixel(5, 5), clWhite);
  EXPECT_EQ((cv.PenPos), (TPoint{5, 5}));
  cv.Pen.Color = clRed;
  // Starts at (5, 5), the undrawn end of the line before, and stops short of (1, 1). The four red
  // pixels are (5, 5), (4, 4), (3, 3) and (2, 2).
  cv.LineTo(1, 1);  // the diagonal back
  EXPECT_EQ(Count(b, clRed), 4);
  EXPECT_EQ(b.Pixel(4, 4), clRed);
  EXPECT_EQ(b.Pixel(2, 2), clRed);
}

TEST(Canvas, Frame3DRingsAndCorners) {
  TBitmap b = White(6, 5);
  TRect r{0, 0, 6, 5};
  // The rectangle is passed by reference and comes back smaller by the frame's width, ready for
  // what is drawn inside. The top right and bottom left corners take the second colour.
  b.Canvas().Frame3D(r, clYellow, clGray, 1);
  EXPECT_EQ(r, (TRect{1, 1, 5, 4}));
  EXPECT_EQ(Map(b, clYellow, {0, 0, 6, 5}),
            "#####.\n"
            "#.....\n"
            "#.....\n"
            "#.....\n"
            "......\n");
  EXPECT_EQ(Map(b, clGray, {0, 0, 6, 5}),
            ".....#\n"
            ".....#\n"
            ".....#\n"
            ".....#\n"
            "######\n");
  TBitmap c = White(8, 8);
  TRect r2{0, 0, 8, 8};
  c.Canvas().Frame3D(r2, clWhite, clBlack, 2);
  EXPECT_EQ(r2, (TRect{2, 2, 6, 6}));
  // Outer ring: 7 pixels in the right column and 8 in the bottom row, which owns the shared
  // corner. The inner ring is 6 x 6 and adds 5 and 6 in the same way.
  EXPECT_EQ(Count(c, clBlack), 7 + 8 + 5 + 6);
  EXPECT_EQ(c.Pixel(1, 1), clWhite);
  EXPECT_EQ(c.Pixel(6, 6), clBlack);
}

TEST(Canvas, OriginAndClipMoveWithAStateAndComeBack) {
  TBitmap b = White(20, 20);
  TCanvas& cv = b.Canvas();
  cv.Pen.Color = clRed;
  {
    TCanvasState control(cv, Bounds(5, 5, 4, 4));
    cv.Brush.Color = clBlue;
    cv.FillRect({-10, -10, 100, 100});  // only the control's area is drawn
    // The clip is reported from the moved origin, so it starts at (0, 0) although the area lies at
    // (5, 5) in the bitmap.
    EXPECT_EQ(cv.ClipRect(), (TRect{0, 0, 4, 4}));
    EXPECT_EQ(cv.Pixel(0, 0), clBlue);
    EXPECT_EQ(cv.Pixel(4, 0), clNone);  // outside the clip
    {
      TCanvasState child(cv, Bounds(2, 2, 10, 10));  // clipped by the parent too
      cv.Brush.Color = clLime;
      cv.FillRect({0, 0, 10, 10});
    }
  }
  // The child starts at (7, 7) and asks for 10 x 10, but only 2 x 2 of that lies within its
  // parent. This makes 4 lime pixels and leaves 16 - 4 = 12 blue ones.
  EXPECT_EQ(Count(b, clBlue), 12);
  EXPECT_EQ(Count(b, clLime), 4);
  EXPECT_EQ(b.Pixel(7, 7), clLime);
  // The brush is back at its white default, although both scopes changed it. The pen was set to
  // red before the first state was opened, so red is what comes back.
  EXPECT_EQ(cv.Brush.Color, clWhite);
  EXPECT_EQ(cv.Pen.Color, clRed);
  EXPECT_EQ(cv.Origin(), (TPoint{0, 0}));
  EXPECT_EQ(cv.ClipRect(), (TRect{0, 0, 20, 20}));
}

TEST(Canvas, EllipseAndPolygonStayInsideTheirArea) {
  TBitmap b = White(20, 20);
  TCanvas& cv = b.Canvas();
  cv.Brush.Color = clRed;
  cv.Ellipse({2, 3, 12, 9});
  TRect ink = drawtest::Extent(b, [](TColor c) { return c != clWhite; });
  EXPECT_EQ(ink, (TRect{2, 3, 12, 9}));
  EXPECT_EQ(b.Pixel(2, 3), clWhite);  // corners stay free
  EXPECT_EQ(b.Pixel(7, 6), clRed);
  // Symmetric left to right and top to bottom.
  for (int y = 3; y < 9; ++y)
    for (int x = 2; x < 12; ++x) {
      // The area covers columns 2 to 11 and rows 3 to 8, so the mirror partners add up to 13 and
      // 11.
      EXPECT_EQ(b.Pixel(x, y), b.Pixel(13 - x, y)) << x << "," << y;
      EXPECT_EQ(b.Pixel(x, y), b.Pixel(x, 11 - y)) << x << "," << y;
    }

  TBitmap p = White(20, 20);
  p.Canvas().Brush.Color = clLime;
  p.Canvas().Polygon({{2, 2}, {12, 2}, {2, 12}});
  TRect pin = drawtest::Extent(p, [](TColor c) { return c != clWhite; });
  // The polygon's corners are drawn themselves, unlike the end point of a line. Column and row 12
  // hold ink, which puts the excluded edges at 13.
  EXPECT_EQ(pin, (TRect{2, 2, 13, 13}));  // the outline touches the corners
  EXPECT_EQ(p.Pixel(3, 3), clLime);
  // The slanted side runs along x + y = 14, so (10, 10) lies well beyond it.
  EXPECT_EQ(p.Pixel(10, 10), clWhite);
  EXPECT_EQ(p.Pixel(12, 2), clBlack);
}

TEST(Canvas, IndexedBitmapsAreDrawnWithTheNearestPaletteEntry) {
  TBitmap b(4, 4, TPixelFormat::Indexed8);
  std::vector<TColor> pal(256, clBlack);
  pal[7] = clRed;
  pal[9] = clWhite;
  b.SetPalette(pal);
  // This red is not in the palette. Entry 7 is far nearer to it than black or white, and reading a
  // pixel back gives the palette's colour, not the brush's. Pixels outside the fill keep index 0.
  b.Canvas().Brush.Color = RgbColor(250, 10, 10);
  b.Canvas().FillRect({0, 0, 2, 4});
  EXPECT_EQ(b.PixelIndex(0, 0), 7);
  EXPECT_EQ(b.Pixel(1, 3), clRed);
  EXPECT_EQ(b.PixelIndex(2, 0), 0);
}

TEST(Canvas, RoundedCornersAndDottedPens) {
  TBitmap b = White(12, 12);
  TCanvas& cv = b.Canvas();
  cv.Brush.Color = clRed;
  cv.RoundRect({0, 0, 12, 10}, 6, 6);
  EXPECT_EQ(b.Pixel(0, 0), clWhite);  // the corners are cut
  EXPECT_EQ(b.Pixel(11, 9), clWhite);
  EXPECT_EQ(b.Pixel(6, 0), clBlack);  // straight edges stay on the rectangle
  EXPECT_EQ(b.Pixel(0, 5), clBlack);
  EXPECT_EQ(b.Pixel(11, 5), clBlack);
  EXPECT_EQ(b.Pixel(6, 5), clRed);
  EXPECT_EQ(b.Pixel(6, 10), clWhite);

  TBitmap d = White(10, 1);
  d.Canvas().Pen.Style = psDot;
  d.Canvas().MoveTo(0, 0);
  d.Canvas().LineTo(10, 0);
  // The dots begin with the first pixel of the line and take every second one.
  EXPECT_EQ(Map(d, clBlack, {0, 0, 10, 1}), "#.#.#.#.#.\n");
  d.Canvas().Pen.Style = psClear;
  // The line before left the pen at (10, 0), so it is moved back to run over the same pixels. A
  // clear pen adds nothing to the 5 dots.
  d.Canvas().MoveTo(0, 0);
  d.Canvas().LineTo(10, 0);
  EXPECT_EQ(Count(d, clBlack), 5);
}

// Shapes with far-away corners: cut to the target first, in 64-bit steps, so
// they draw what falls inside at once and never overflow.
TEST(Canvas, FarAwayShapesDrawTheirVisiblePartAtOnce) {
  TBitmap b = White(20, 20);
  TCanvas& cv = b.Canvas();
  cv.Pen.Color = clBlack;
  // The two ends lie 4,000,000,000 apart in each direction, more than a signed 32-bit number can
  // hold.
  cv.MoveTo(-2000000000, -2000000000);
  cv.LineTo(2000000000, 2000000000);  // the diagonal through the target
  for (int k = 0; k < 20; ++k) EXPECT_EQ(b.Pixel(k, k), clBlack) << k;
  EXPECT_EQ(Count(b, clBlack), 20);

  // cv still refers to the canvas of b after the assignment. Further down, the red brush set for
  // the ellipse must outlast such an assignment too, since the polygon is expected in red.
  b = White(20, 20);
  cv.MoveTo(-2000000000, 5);
  cv.LineTo(2000000000, 5);
  EXPECT_EQ(Count(b, clBlack), 20);
  // This line is 1000 pixels long and far outside, so the count of the line before must not
  // change.
  cv.MoveTo(-2000000000, 2000000000);
  cv.LineTo(-1999999000, 2000000000);  // nowhere near
  EXPECT_EQ(Count(b, clBlack), 20);

  b = White(20, 20);
  cv.Brush.Color = clRed;
  cv.Ellipse({-2147483000, -2147483000, 2147483000, 2147483000});
  EXPECT_EQ(Count(b, clRed), 400);  // the target lies deep inside
  b = White(20, 20);
  cv.Polygon({{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}});
  EXPECT_GT(Count(b, clRed), 0);
  // At the height of the target the triangle is about 2,000,000,000 wide, so no white pixel may be
  // left.
  EXPECT_EQ(Count(b, clRed) + Count(b, clBlack), 400);
}

// A thick pen's line is the union of the pen's squares at the line's dots,
// clipped: drawn row by row it gives exactly the pixels of the squares.
TEST(Canvas, ThickLinesAreTheirPenSquares) {
  // A fixed seed gives the same 400 lines in each run, so a failure can be repeated.
  uint32_t seed = 36;
  auto next = [&](int lo, int hi) {
    // Both limits are included: next(2, 40) takes the remainder by 39 and adds 2. The unsigned
    // product wraps round without harm, and the shift drops the low bits, which repeat after few
    // steps in such a generator.
    seed = seed * 1103515245u + 12345u;
    return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
  };
  for (int round = 0; round < 400; ++round) {
    const int w = next(2, 40);
    const TPenStyle style = next(0, 3) == 0 ? psDot : psSolid;
    const int x0 = next(-120, 160), y0 = next(-120, 140), x1 = next(-120, 160), y1 = next(-120, 140);
    // Braces fix the order of the four calls from left to right, which round brackets would not.
    // Left and top are at most 10, right and bottom at least 20, so the clip is never empty.
    const TRect clip{next(0, 10), next(0, 10), next(20, 40), next(20, 30)};
    TBitmap drawn = White(40, 30);
    TCanvas& cv = drawn.Canvas();
    cv.Pen.Color = clBlack;
    cv.Pen.Width = w;
    cv.Pen.Style = style;
    cv.IntersectClip(clip);
    cv.MoveTo(x0, y0);
    cv.LineTo(x1, y1);
    // The squares one by one, as a reference.
    TBitmap want = White(40, 30);
    int x = x0, y = y0, n = 0;
    // dy is kept negative, so that err can hold the balance of both directions in one sum.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    // Stops before the end point, as LineTo does; equal ends give no dot at all. The square begins
    // (w - 1) / 2 left of and above the dot: a pen of 5 reaches 2 pixels to both sides, a pen of 4
    // reaches 1 back and 2 forward.
    while (!(x == x1 && y == y1)) {
      if (style != psDot || n % 2 == 0)
        for (int yy = y - (w - 1) / 2; yy < y - (w - 1) / 2 + w; ++yy)
          for (int xx = x - (w - 1) / 2; xx < x - (w - 1) / 2 + w; ++xx)
            if (clip.Contains(xx, yy) && xx >= 0 && yy >= 0 && xx < 40 && yy < 30) want.SetPixel(xx, yy, clBlack);
      // Counts the dots along the line, not the pixels painted, so a dotted pen leaves out every
      // second square even where squares overlap.
      ++n;
      // Doubled once before both tests, so a single step can move in x and y together. With dx = 4
      // and dy = -2, err starts at 2: e2 = 4 passes both tests and steps diagonally, then e2 = 8
      // passes only the first and moves x alone.
      const int e2 = 2 * err;
      if (e2 >= dy) err += dy, x += sx;
      if (e2 <= dx) err += dx, y += sy;
    }
    // Comparing whole maps also catches pixels painted outside the clip. The first difference ends
    // the test and reports pen and end points.
    ASSERT_EQ(Map(drawn, clBlack, {0, 0, 40, 30}), Map(want, clBlack, {0, 0, 40, 30}))
        << "pen " << w << (style == psDot ? " dotted" : "") << " from " << x0 << "," << y0 << " to " << x1 << ","
        << y1;
  }
}
