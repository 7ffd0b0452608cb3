/*
 * Checks how bitmaps load, keep, resize, save and copy pictures of a few pixels, where the right
 * result can be worked out by hand. Source pictures are built as file bytes by MakeBmp and read
 * through LoadBmp, painted onto a White bitmap, or handed over as an SDL surface. They are then
 * drawn through the canvas of a second bitmap, and single pixels, palette indices or character
 * maps of the target are compared. MakeBmp takes its pixel values row by row from the top. The
 * tests share only the helper functions and the sprite palette, and those that need files work in
 * a TempDir of their own.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "../tempdir.h"
#include "drawtest.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/canvas.h"

using drawtest::Count;
using drawtest::MakeBmp;
using drawtest::White;

namespace {

// Palette where entries 1 and 2 have the same colour, so only indices tell them apart.
std::vector<TColor> SpritePalette() {
  // Entries not set here stay black, so index 0 is black as well. Index 200 needs a palette that
  // reaches far beyond the first few entries.
  std::vector<TColor> p(256, clBlack);
  p[1] = clFuchsia;
  p[2] = clFuchsia;
  p[3] = clLime;
  p[200] = clNavy;
  return p;
}

// EXPECT is used because ASSERT cannot leave a function that returns a value; after a failed load
// the test goes on with an empty bitmap and its own checks fail too. Size and pointer are passed
// separately since the bytes contain zeros.
TBitmap LoadBmp(const std::string& bytes) {
  TBitmap b;
  EXPECT_TRUE(b.LoadFromMemory(bytes.data(), bytes.size()));
  return b;
}

}  // namespace

TEST(Bitmap, EightBitFilesKeepIndicesAndPalette) {
  // Rows of a BMP file are padded to four bytes, so a width of 3 shows whether the padding is
  // skipped: the fourth value, 200, must land at (0, 1) and not at the end of the first row.
  TBitmap b = LoadBmp(MakeBmp(8, 3, 2, SpritePalette(), {1, 2, 3, 200, 0, 1}));
  ASSERT_TRUE(b.Indexed());
  EXPECT_EQ(b.Width(), 3);
  EXPECT_EQ(b.Height(), 2);
  EXPECT_EQ(b.PixelIndex(0, 0), 1);
  EXPECT_EQ(b.PixelIndex(1, 0), 2);
  EXPECT_EQ(b.PixelIndex(0, 1), 200);
  EXPECT_EQ(b.Pixel(1, 0), clFuchsia);
  EXPECT_EQ(b.Pixel(0, 1), clNavy);
  // Index 200 is in use, so the palette must hold at least 201 entries; the check also has to come
  // before the palette is indexed directly.
  ASSERT_GE(b.Palette().size(), 201u);
  EXPECT_EQ(b.Palette()[3], clLime);

  // Copies between indexed bitmaps keep the indices, even of equal colours.
  TBitmap copy(3, 2, TPixelFormat::Indexed8);
  // The target gets the same palette before the drawing. Matching by colour could turn index 2
  // into 1, since both are fuchsia, and the next checks would catch it.
  copy.SetPalette(SpritePalette());
  copy.Canvas().Draw(0, 0, b);
  EXPECT_EQ(copy.PixelIndex(1, 0), 2);
  EXPECT_EQ(copy.PixelIndex(2, 1), 1);
  TBitmap assigned = b;
  EXPECT_EQ(assigned.PixelIndex(1, 0), 2);
  EXPECT_EQ(assigned.Palette(), b.Palette());
}

TEST(Bitmap, LowDepthAndTrueColourFiles) {
  // Nine pixels at one bit each spill into a second byte, so pixel 8 is the top bit of that byte.
  // Both rows end in a 1 to test this place.
  TBitmap mono = LoadBmp(MakeBmp(1, 9, 2, {clBlack, clWhite}, {1, 0, 1, 0, 1, 0, 1, 0, 1,  //
                                                               0, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_TRUE(mono.Indexed());
  EXPECT_EQ(mono.Pixel(0, 0), clWhite);
  EXPECT_EQ(mono.Pixel(1, 0), clBlack);
  EXPECT_EQ(mono.Pixel(8, 1), clWhite);
  // Two pixels share a byte here, so the third one sits alone in the upper half of the second
  // byte.
  TBitmap four = LoadBmp(MakeBmp(4, 3, 1, {clBlack, clRed, clGreen, clBlue}, {3, 1, 2}));
  EXPECT_TRUE(four.Indexed());
  EXPECT_EQ(four.PixelIndex(0, 0), 3);
  EXPECT_EQ(four.Pixel(2, 0), clGreen);

  const TColor c1 = RgbColor(10, 20, 30), c2 = RgbColor(200, 100, 50);
  // BMP rows may be stored from the bottom up or from the top down. MakeBmp gets the same values
  // both times, so the loaded picture must not depend on the storage order.
  for (bool topDown : {false, true}) {
    TBitmap t = LoadBmp(MakeBmp(24, 2, 2, {}, {c1, c2, clWhite, clBlack}, topDown));
    EXPECT_FALSE(t.Indexed());
    EXPECT_EQ(t.Pixel(0, 0), c1) << topDown;
    EXPECT_EQ(t.Pixel(1, 0), c2) << topDown;
    EXPECT_EQ(t.Pixel(0, 1), clWhite) << topDown;
    // A true-colour bitmap has no indices and reports -1.
    EXPECT_EQ(t.PixelIndex(0, 0), -1);
  }
  // 32-bit files are opaque, whatever their fourth bytes hold.
  TBitmap t32 = LoadBmp(MakeBmp(32, 3, 1, {}, {c1, 0x80000000u | c2, 0x01000000u | clWhite}));
  EXPECT_FALSE(t32.Indexed());
  EXPECT_FALSE(t32.HasAlpha());
  EXPECT_EQ(t32.Pixel(0, 0), c1);
  EXPECT_EQ(t32.Pixel(1, 0), c2);
  // Drawing shows whether the fourth byte is ignored in copies too: taken as alpha, the 01 of the
  // last pixel would let almost none of its white through.
  TBitmap over(3, 1);
  over.Canvas().Draw(0, 0, t32);
  EXPECT_EQ(over.Pixel(2, 0), clWhite);
}

TEST(Bitmap, FailedLoadKeepsTheOldPicture) {
  TempDir dir;
  TBitmap b = LoadBmp(MakeBmp(24, 2, 1, {}, {clRed, clBlue}));
  int changes = 0;
  // The handler is attached after the first load, so the counter sees only the loads below: none
  // for the two failures, one for the success.
  b.OnChange = [&] { ++changes; };
  // The text begins with the BMP signature, so the load cannot be turned down by the first two
  // bytes alone.
  dir.write("broken.bmp", "BM not really a bitmap");
  EXPECT_FALSE(b.LoadFromFile(dir / "broken.bmp"));
  EXPECT_FALSE(b.LoadBitmapFile(dir / "missing.bmp"));
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(b.Pixel(1, 0), clBlue);
  EXPECT_EQ(changes, 0);
  dir.write("ok.bmp", MakeBmp(24, 1, 1, {}, {clLime}));
  EXPECT_TRUE(b.LoadBitmapFile(dir / "ok.bmp"));
  EXPECT_EQ(b.Pixel(0, 0), clLime);
  EXPECT_EQ(changes, 1);
}

// Pictures are kept by file: loading one again gives a copy of its own (with
// indices and palette), and a file written again is read again.
TEST(Bitmap, AKeptPictureIsACopyAndAChangedFileIsReadAgain) {
  TempDir dir;
  const std::string path = dir / "kept.bmp";
  // Sets access and modification time to an hour ago, so that rewritten files do not stand out by
  // a fresh modification time. The ASSERT inside leaves only the lambda, not the test.
  auto backdate = [&] {
    timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  };
  dir.write("kept.bmp", MakeBmp(8, 2, 1, SpritePalette(), {1, 3}));
  backdate();
  TBitmap first, second;
  ASSERT_TRUE(first.LoadFromFile(path));
  // If both loads shared their pixels, the second bitmap would show index 200 here instead of 1.
  first.SetPixelIndex(0, 0, 200);  // changes this copy only
  ASSERT_TRUE(second.LoadFromFile(path));
  EXPECT_TRUE(second.Indexed());
  EXPECT_EQ(second.PixelIndex(0, 0), 1);
  EXPECT_EQ(second.Pixel(0, 0), clFuchsia);
  EXPECT_EQ(second.Pixel(1, 0), clLime);
  EXPECT_EQ(first.PixelIndex(0, 0), 200);
  struct Step {
    const char* what;
    std::string bytes;
    TColor left;
  };
  // The first step differs from the original file only in its first pixel, index 3 for 1, at equal
  // file size. The second changes depth and width, and the third again keeps the size and changes
  // one pixel.
  const Step steps[] = {
      {"same size, old time", MakeBmp(8, 2, 1, SpritePalette(), {3, 3}), clLime},
      {"other size", MakeBmp(24, 3, 1, {}, {clRed, clBlue, clRed}), clRed},
      {"same again", MakeBmp(24, 3, 1, {}, {clBlue, clBlue, clRed}), clBlue},
  };
  for (const Step& st : steps) {
    dir.write("kept.bmp", st.bytes);
    backdate();  // the time alone does not hide the change
    TBitmap b;
    ASSERT_TRUE(b.LoadFromFile(path)) << st.what;
    EXPECT_EQ(b.Pixel(0, 0), st.left) << st.what;
  }
  // Replaced by another file under the same name, then removed.
  dir.write("other.bmp", MakeBmp(24, 1, 1, {}, {clNavy}));
  // The rename puts a different file under the old path, without writing to the old one.
  ASSERT_EQ(std::rename((dir / "other.bmp").c_str(), path.c_str()), 0);
  backdate();
  TBitmap b;
  ASSERT_TRUE(b.LoadFromFile(path));
  EXPECT_EQ(b.Pixel(0, 0), clNavy);
  std::remove(path.c_str());
  // A picture kept from earlier loads must not stand in for a file that is gone. The load fails
  // and b still holds the navy pixel.
  EXPECT_FALSE(b.LoadFromFile(path));
  EXPECT_EQ(b.Pixel(0, 0), clNavy);
}

TEST(Bitmap, SetSizeKeepsPixelsThatStillFit) {
  TBitmap b = White(3, 3);
  b.SetPixel(1, 1, clRed);
  // Grows the width from 3 to 5 and cuts the height from 3 to 2. The red pixel at (1, 1) fits both
  // sizes, while (4, 1) lies in a new column, which starts black.
  b.SetSize(5, 2);
  EXPECT_EQ(b.Width(), 5);
  EXPECT_EQ(b.Pixel(1, 1), clRed);
  EXPECT_EQ(b.Pixel(4, 1), clBlack);
  b.Canvas().Brush.Color = clBlue;  // the canvas follows the new surface
  b.Canvas().FillRect({0, 0, 5, 2});
  EXPECT_EQ(Count(b, clBlue), 10);
  b.SetSize(0, 0);
  EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, PngSaveAndReload) {
  TempDir dir;
  TBitmap b = White(4, 3);
  // The pixel in the last corner has three different channel values, so swapped channels or a lost
  // row or column would show.
  b.SetPixel(3, 2, RgbColor(1, 2, 3));
  ASSERT_TRUE(b.SaveToPng(dir / "out.png"));
  SDL_Surface* s = IMG_Load((dir / "out.png").c_str());
  ASSERT_NE(s, nullptr);
  TBitmap back;
  // The surface is handed over and not freed by the test afterwards.
  back.TakeSurface(s);
  EXPECT_EQ(back.Width(), 4);
  EXPECT_EQ(back.Height(), 3);
  EXPECT_EQ(back.Pixel(3, 2), RgbColor(1, 2, 3));
  EXPECT_EQ(back.Pixel(0, 0), clWhite);

  // Only the colours are compared after the round trip, not the indices.
  TBitmap indexed = LoadBmp(MakeBmp(8, 2, 1, SpritePalette(), {3, 200}));
  ASSERT_TRUE(indexed.SaveToPng(dir / "indexed.png"));
  TBitmap back8;
  back8.TakeSurface(IMG_Load((dir / "indexed.png").c_str()));
  EXPECT_EQ(back8.Pixel(0, 0), clLime);
  EXPECT_EQ(back8.Pixel(1, 0), clNavy);
  EXPECT_FALSE(b.SaveToPng(dir / "no/such/folder/x.png"));
}

TEST(Bitmap, TransparentCopiesByColourAndByIndex) {
  // Indices 1 and 2 are both fuchsia. The copy by colour therefore leaves out two pixels, and the
  // copy by index only the first.
  TBitmap sprite = LoadBmp(MakeBmp(8, 3, 1, SpritePalette(), {1, 2, 3}));
  TBitmap dst = White(3, 1);
  dst.Canvas().TransparentCopy({0, 0, 3, 1}, sprite, {0, 0, 3, 1}, clFuchsia);
  EXPECT_EQ(dst.Pixel(0, 0), clWhite);
  EXPECT_EQ(dst.Pixel(1, 0), clWhite);
  EXPECT_EQ(dst.Pixel(2, 0), clLime);
  TBitmap byIndex = White(3, 1);
  byIndex.Canvas().TransparentCopyIndex({0, 0, 3, 1}, sprite, {0, 0, 3, 1}, 1);
  EXPECT_EQ(byIndex.Pixel(0, 0), clWhite);
  EXPECT_EQ(byIndex.Pixel(1, 0), clFuchsia);  // same colour, other index: drawn
  EXPECT_EQ(byIndex.Pixel(2, 0), clLime);

  // Onto an indexed target the indices come through.
  TBitmap sprites(3, 1, TPixelFormat::Indexed8);
  sprites.SetPalette(SpritePalette());
  // Index 3 is the key now, so the third target pixel keeps its starting index 0, while 1 and 2
  // arrive as they are although their colours are equal.
  sprites.Canvas().TransparentCopyIndex({0, 0, 3, 1}, sprite, {0, 0, 3, 1}, 3);
  EXPECT_EQ(sprites.PixelIndex(0, 0), 1);
  EXPECT_EQ(sprites.PixelIndex(1, 0), 2);
  EXPECT_EQ(sprites.PixelIndex(2, 0), 0);

  // A true-colour source by key, placed partly outside the canvas.
  TBitmap tc = LoadBmp(MakeBmp(24, 3, 1, {}, {clRed, clOlive, clBlue}));
  TBitmap shifted = White(3, 2);
  // The source starts at x = -1: red falls off the left side, olive meets x = 0 and is left out as
  // the key, and blue lands at x = 1. The map marks white, so the blue pixel is the one gap.
  shifted.Canvas().TransparentCopy(Bounds(-1, 1, 3, 1), tc, {0, 0, 3, 1}, clOlive);
  EXPECT_EQ(drawtest::Map(shifted, clWhite, {0, 0, 3, 2}), "###\n#.#\n");
  EXPECT_EQ(shifted.Pixel(1, 1), clBlue);

  // Brush copy paints the key colour in the brush colour.
  TBitmap glyph = LoadBmp(MakeBmp(24, 3, 1, {}, {clOlive, clRed, clOlive}));
  TBitmap bc = White(3, 1);
  bc.Canvas().Brush.Color = clSilver;
  bc.Canvas().BrushCopy({0, 0, 3, 1}, glyph, {0, 0, 3, 1}, clOlive);
  EXPECT_EQ(bc.Pixel(0, 0), clSilver);
  EXPECT_EQ(bc.Pixel(1, 0), clRed);
}

TEST(Bitmap, StencilCopyPaintsTheMaskInOneColour) {
  // A glyph on an olive background; the disabled look is the mask drawn in
  // white one pixel down and right, then in grey.
  TBitmap glyph = LoadBmp(MakeBmp(24, 3, 2, {}, {clOlive, clRed, clBlue,  //
                                                 clOlive, clOlive, clBlack}));
  TBitmap dst(5, 4);
  dst.Canvas().Brush.Color = clSilver;
  dst.Canvas().FillRect({0, 0, 5, 4});
  dst.Canvas().StencilCopy(Bounds(1, 1, 3, 2), glyph, {0, 0, 3, 2}, clOlive, clWhite);
  // Grey has to come second. The mask pixels (1, 0), (2, 0) and (2, 1) first turn white at (2, 1),
  // (3, 1) and (3, 2); grey then covers (2, 1), which leaves two white pixels.
  dst.Canvas().StencilCopy(Bounds(0, 0, 3, 2), glyph, {0, 0, 3, 2}, clOlive, clGray);
  EXPECT_EQ(drawtest::Map(dst, clGray, {0, 0, 5, 4}),
            ".##..\n"
            "..#..\n"
            ".....\n"
            ".....\n");
  EXPECT_EQ(drawtest::Map(dst, clWhite, {0, 0, 5, 4}),
            ".....\n"
            "...#.\n"
            "...#.\n"
            ".....\n");
}

TEST(Bitmap, CopyRectClipsStretchesAndCopiesWithinOneSurface) {
  TBitmap src = LoadBmp(MakeBmp(24, 2, 2, {}, {clRed, clLime, clBlue, clYellow}));
  TBitmap big = White(6, 6);
  big.Canvas().StretchDraw({0, 0, 4, 4}, src);  // each pixel becomes 2 x 2
  EXPECT_EQ(Count(big, clRed, {0, 0, 2, 2}), 4);
  EXPECT_EQ(Count(big, clYellow, {2, 2, 4, 4}), 4);
  // The target has 36 pixels and the stretched picture covers 16 of them.
  EXPECT_EQ(Count(big, clWhite), 20);

  TBitmap pal = LoadBmp(MakeBmp(8, 2, 1, SpritePalette(), {3, 200}));
  TBitmap wide = White(6, 2);
  // Two pixels stretched over six give three each, with the palette turned into colours on the
  // way. The target is one row high, so the second row stays white.
  wide.Canvas().StretchDraw({0, 0, 6, 1}, pal);
  EXPECT_EQ(drawtest::Map(wide, clLime, {0, 0, 6, 2}), "###...\n......\n");
  EXPECT_EQ(Count(wide, clNavy), 3);

  // Source parts outside the bitmap are left out; destination clips.
  TBitmap d = White(3, 3);
  // Both rectangles are 3 x 3, but the source bitmap ends after its pixel (1, 1). That one pixel
  // is copied at its own size and not stretched over the rest, so (2, 2) stays white.
  d.Canvas().CopyRect({1, 1, 4, 4}, src, {1, 1, 4, 4});
  EXPECT_EQ(d.Pixel(1, 1), clYellow);
  EXPECT_EQ(d.Pixel(2, 2), clWhite);

  // Overlapping copy inside one canvas: moves a row down by one.
  TBitmap o = White(1, 4);
  o.SetPixel(0, 0, clRed);
  o.SetPixel(0, 1, clLime);
  // Rows 0 and 1 go to rows 1 and 2. A plain copy from the top would overwrite the lime row with
  // red before reading it, and row 2 would end up red.
  o.Canvas().CopyRect({0, 1, 1, 3}, o.Canvas(), {0, 0, 1, 2});
  EXPECT_EQ(o.Pixel(0, 1), clRed);
  EXPECT_EQ(o.Pixel(0, 2), clLime);
}

TEST(Bitmap, PicturesWithAlphaBlendOverWhatIsBeneath) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  Uint32* px = static_cast<Uint32*>(s->pixels);
  px[0] = SDL_MapRGBA(s->format, 255, 0, 0, 255);
  // Half-transparent black over white leaves 255 * (255 - 128) / 255 = 127 in each channel. The
  // neighbours are the limits: full alpha replaces the white, alpha 0 leaves it alone although the
  // pixel holds blue.
  px[1] = SDL_MapRGBA(s->format, 0, 0, 0, 128);
  px[2] = SDL_MapRGBA(s->format, 0, 0, 255, 0);
  TBitmap icon;
  icon.TakeSurface(s);
  EXPECT_TRUE(icon.HasAlpha());
  TBitmap dst = White(3, 1);
  dst.Canvas().Draw(0, 0, icon);
  EXPECT_EQ(dst.Pixel(0, 0), clRed);
  EXPECT_EQ(dst.Pixel(1, 0), RgbColor(127, 127, 127));
  EXPECT_EQ(dst.Pixel(2, 0), clWhite);
}
