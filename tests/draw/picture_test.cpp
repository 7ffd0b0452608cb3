/*
 * Loads icons, metafiles and bitmaps through TPicture and TMetafile, then draws them and checks
 * the pixels. The input is built in memory by MakeIco, MakeBmp and SampleMetafile, so the expected
 * colours are known; tests that load by name write it to a temporary folder first. The same sample
 * metafile serves for the comparison with direct drawing, for stretching, and as the base for
 * damaged variants. Failed loads must leave the held picture alone, and OnChange must report real
 * changes.
 */
#include <gtest/gtest.h>

#include "../tempdir.h"
#include "drawtest.h"
#include "platform/draw/metafile.h"
#include "platform/draw/picture.h"

using drawtest::Count;
using drawtest::MakeBmp;
using drawtest::Put16;
using drawtest::Put32;
using drawtest::White;

namespace {

// A 2 x 2 icon of 32 bits: red, clear (by the mask) / blue, green.
std::string MakeIco() {
  std::string img;
  Put32(img, 40);
  Put32(img, 2);
  Put32(img, 4);  // twice the height: colour part and mask
  Put16(img, 1);
  Put16(img, 32);
  for (int i = 0; i < 6; ++i) Put32(img, 0);
  auto bgra = [&](int r, int g, int b, int a) {
    img += static_cast<char>(b);
    img += static_cast<char>(g);
    img += static_cast<char>(r);
    img += static_cast<char>(a);
  };
  bgra(0, 0, 255, 255);  // bottom row first
  // Becomes pixel (1, 1) of the icon. Its alpha is 128, yet the load test expects pure lime there,
  // so partial transparency is not blended.
  bgra(0, 255, 0, 128);
  bgra(255, 0, 0, 255);
  bgra(0, 0, 0, 0);
  Put32(img, 0);  // mask rows, 4 bytes each
  // Put32 writes the low byte first, so 0x40 lands in the first byte of the row. Bits count from
  // the left: 0x80 is x = 0, 0x40 is x = 1. As the second mask row it belongs to the top, which
  // makes (1, 0) clear.
  Put32(img, 0x40);
  std::string ico;
  Put16(ico, 0);
  Put16(ico, 1);
  Put16(ico, 1);
  ico += static_cast<char>(2);
  ico += static_cast<char>(2);
  ico += std::string(2, '\0');
  Put16(ico, 1);
  Put16(ico, 32);
  Put32(ico, static_cast<uint32_t>(img.size()));
  // Offset of the image: 6 bytes of file header plus one 16-byte directory entry.
  Put32(ico, 22);
  return ico + img;
}

// Four different colours, so that a stretched copy shows which quarter each pixel came from and a
// flip would be noticed.
TBitmap Checker2x2() {
  TBitmap b(2, 2);
  b.SetPixel(0, 0, clRed);
  b.SetPixel(1, 0, clLime);
  b.SetPixel(0, 1, clBlue);
  b.SetPixel(1, 1, clYellow);
  return b;
}

// The shapes both drawn directly and written to a metafile.
TMetafileWriter SampleMetafile() {
  TMetafileWriter w(40, 30);
  w.SetPen(clBlack);
  w.SetBrush(clRed);
  w.Rectangle({2, 2, 12, 12});
  // The third argument pairs with psClear in DrawSampleDirectly: the ellipse gets no outline.
  w.SetPen(clBlack, 1, true);
  w.SetBrush(clLime);
  w.Ellipse({20, 2, 30, 12});
  w.SetPen(clBlue, 2);
  w.SetBrush(clYellow);
  w.Polygon({{14, 14}, {24, 14}, {14, 24}});
  w.SetFont("Arial", -12, fsBold);
  w.SetTextColor(clNavy);
  w.SetTransparentText(true);
  w.TextOut(1, 15, "Hi");
  w.ExtTextOut(1, 26, "x");
  w.StretchBitmap({30, 20, 40, 30}, Checker2x2());
  return w;
}

// Must repeat the shapes of SampleMetafile in the same order and colours. The texts and the bitmap
// are left out here; the comparison therefore stops at x = 30, where the bitmap begins, and does
// not look at navy.
void DrawSampleDirectly(TCanvas& cv) {
  cv.Pen = TPen{};
  cv.Brush.Color = clRed;
  cv.Rectangle({2, 2, 12, 12});
  cv.Pen.Style = psClear;
  cv.Brush.Color = clLime;
  cv.Ellipse({20, 2, 30, 12});
  cv.Pen = TPen{clBlue, 2, psSolid};
  cv.Brush.Color = clYellow;
  cv.Polygon({{14, 14}, {24, 14}, {14, 24}});
}

TMetafile Loaded(const TMetafileWriter& w) {
  std::vector<uint8_t> bytes = w.Bytes();
  TMetafile mf;
  // A non-fatal check, since the fatal ones need a function returning void. The byte buffer ends
  // with this function, so the metafile played later cannot depend on it.
  EXPECT_TRUE(mf.LoadFromMemory(bytes.data(), bytes.size()));
  return mf;
}

}  // namespace

TEST(Picture, IconsLoadWithTheirTransparency) {
  TempDir dir;
  dir.write("ball.ico", MakeIco());
  TPicture pic;
  ASSERT_TRUE(pic.LoadPictureFile(dir / "ball.ico", 3));
  EXPECT_EQ(pic.Kind(), TPictureKind::Icon);
  EXPECT_EQ(pic.Width(), 2);
  EXPECT_EQ(pic.Height(), 2);
  TBitmap b = White(4, 4);
  pic.Draw(b.Canvas(), 1, 1);
  EXPECT_EQ(b.Pixel(1, 1), clRed);
  EXPECT_EQ(b.Pixel(2, 1), clWhite);  // clear
  EXPECT_EQ(b.Pixel(1, 2), clBlue);
  EXPECT_EQ(b.Pixel(2, 2), clLime);
  // Stretched, as a tile of a panel.
  TBitmap t = White(8, 8);
  pic.StretchDraw(t.Canvas(), {0, 0, 8, 8});
  // Each icon pixel becomes a 4 x 4 block, and the clear one lets 16 white pixels show through.
  EXPECT_EQ(Count(t, clRed), 16);
  EXPECT_EQ(Count(t, clWhite), 16);
  // Asking for the bitmap of an icon picture turns it into an empty bitmap.
  EXPECT_TRUE(pic.Bitmap().Empty());
  EXPECT_EQ(pic.Kind(), TPictureKind::Bitmap);
}

TEST(Picture, MetafileDrawsLikeTheCanvasAtItsOwnSize) {
  TMetafile mf = Loaded(SampleMetafile());
  EXPECT_EQ(mf.Width(), 40);
  EXPECT_EQ(mf.Height(), 30);
  TBitmap played = White(40, 30), direct = White(40, 30);
  mf.Draw(played.Canvas(), {0, 0, 40, 30});
  DrawSampleDirectly(direct.Canvas());
  for (TColor c : {clRed, clLime, clYellow, clBlue})
    EXPECT_EQ(drawtest::Map(played, c, {0, 0, 30, 25}), drawtest::Map(direct, c, {0, 0, 30, 25}))
        << ColorToString(c);
  EXPECT_GT(Count(played, clNavy, {0, 14, 14, 30}), 10);  // the texts
  EXPECT_EQ(Count(played, clNavy, {14, 0, 40, 30}), 0);
  // The area covers columns 0 to 13, directly beside the polygon at x = 14. The sum also fails if
  // the polygon's 2-pixel blue pen spills to the left.
  EXPECT_EQ(Count(played, clWhite, {0, 14, 14, 30}) + Count(played, clNavy, {0, 14, 14, 30}),
            14 * 16);  // transparent text: no background
  // The embedded bitmap, 2 x 2 stretched into 10 x 10.
  EXPECT_EQ(Count(played, clRed, {30, 20, 35, 25}), 25);
  EXPECT_EQ(Count(played, clLime, {35, 20, 40, 25}), 25);
  EXPECT_EQ(Count(played, clBlue, {30, 25, 35, 30}), 25);
  EXPECT_EQ(Count(played, clYellow, {35, 25, 40, 30}), 25);
}

TEST(Picture, MetafileStretchesIntoItsRectangle) {
  TempDir dir;
  ASSERT_TRUE(SampleMetafile().SaveToFile(dir / "cash.wmf"));
  TPicture pic;
  ASSERT_TRUE(pic.LoadFromFile(dir / "cash.wmf"));
  EXPECT_EQ(pic.Kind(), TPictureKind::Metafile);
  TBitmap b = White(100, 70);
  pic.StretchDraw(b.Canvas(), {10, 5, 90, 65});  // twice the size, moved
  EXPECT_EQ(b.Pixel(10 + 4, 5 + 4), clBlack);     // rectangle outline at (2, 2)
  EXPECT_EQ(b.Pixel(10 + 12, 5 + 12), clRed);
  EXPECT_EQ(b.Pixel(10 + 50, 5 + 14), clLime);   // ellipse centre (25, 7)
  // The bitmap's red quarter starts at (30, 20): doubled and moved it is at (70, 45), 10 x 10
  // pixels.
  EXPECT_EQ(Count(b, clRed, {70, 45, 80, 55}), 100);
  EXPECT_EQ(Count(b, clYellow, {80, 55, 90, 65}), 100);
  TRect ink = drawtest::Extent(b, [](TColor c) { return c != clWhite; });
  EXPECT_GE(ink.Left, 10);
  EXPECT_LE(ink.Right, 90);
  EXPECT_LE(ink.Bottom, 65);
}

TEST(Picture, FailedLoadsKeepTheOldPicture) {
  TempDir dir;
  dir.write("pic.bmp", MakeBmp(24, 1, 1, {}, {clTeal}));
  dir.write("junk.wmf", "not a metafile at all, but long enough to be read as one");
  dir.write("junk.ico", "nothing");
  std::vector<uint8_t> wmf = SampleMetafile().Bytes();
  dir.write("cut.wmf", std::string(wmf.begin(), wmf.begin() + 60));
  TPicture pic;
  int changes = 0;
  pic.OnChange = [&] { ++changes; };
  ASSERT_TRUE(pic.LoadPictureFile(dir / "pic.bmp", 1));
  EXPECT_EQ(changes, 1);
  struct Case {
    std::string file;
    int kind;
  };
  // Covers a missing file, a good file opened as the wrong kind, damaged content, and kinds just
  // outside 1 to 3.
  const Case cases[] = {{"missing.bmp", 1}, {"pic.bmp", 2}, {"junk.wmf", 2}, {"cut.wmf", 2},
                        {"junk.ico", 3},    {"pic.bmp", 0}, {"pic.bmp", 4}};
  for (const Case& c : cases) {
    EXPECT_FALSE(pic.LoadPictureFile(dir / c.file, c.kind)) << c.file << " " << c.kind;
    // Fatal, because the next line dereferences a pointer that is null when the picture is no
    // bitmap.
    ASSERT_EQ(pic.Kind(), TPictureKind::Bitmap);
    EXPECT_EQ(pic.BitmapOrNull()->Pixel(0, 0), clTeal);
  }
  EXPECT_EQ(changes, 1);
  // The copy must own its pixels, as the original is cleared before it is read.
  TPicture copy = pic;
  pic.Clear();
  EXPECT_TRUE(pic.IsEmpty());
  EXPECT_EQ(copy.BitmapOrNull()->Pixel(0, 0), clTeal);
}

TEST(Picture, DrawingOnItsBitmapOrLoadingIntoItIsAChange) {
  TempDir dir;
  dir.write("p.bmp", MakeBmp(24, 2, 2, {}, {clRed, clRed, clRed, clRed}));
  TPicture pic;
  int changes = 0;
  pic.OnChange = [&] { ++changes; };
  TBitmap& b = pic.Bitmap();  // becomes a bitmap picture: one change
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(b.LoadBitmapFile(dir / "p.bmp"));
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(pic.Width(), 2);
  b.Canvas().Rectangle(0, 0, 2, 2);  // one operation, one notice
  EXPECT_EQ(changes, 3);
  TRect r{0, 0, 50, 0};
  // dtCalcRect and TextWidth only measure, so they must not raise a notice.
  b.Canvas().DrawText("measured only", r, dtCalcRect);
  b.Canvas().TextWidth("x");
  EXPECT_EQ(changes, 3);
  TPicture copy = pic;  // the copy reports to its own listener only
  copy.Bitmap().Canvas().FillRect({0, 0, 1, 1});
  EXPECT_EQ(changes, 3);
  // The 2 x 2 rectangle was all outline, hence black; filling the copy did not reach the original.
  EXPECT_EQ(pic.BitmapOrNull()->Pixel(0, 0), clBlack);
}

TEST(Picture, AlteredMetafilesAreRefusedOrDrawnWithinBounds) {
  TBitmap pic = Checker2x2();
  std::vector<uint8_t> base = SampleMetafile().Bytes();
  // A fixed seed makes a failing round repeatable.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    // Drops the low bits, which repeat after short periods in this kind of generator.
    return seed >> 8;
  };
  TBitmap target = White(50, 40);
  int drawn = 0;
  for (int i = 0; i < 3000; ++i) {
    std::vector<uint8_t> b = base;
    for (int k = 0, n = 1 + next() % 4; k < n; ++k)
      b[40 + next() % (b.size() - 40)] = static_cast<uint8_t>(next());
    // About one round in four also cuts the data, to a length from 40 up to one byte less than
    // before. The first 40 bytes are never altered.
    if (next() % 4 == 0) b.resize(40 + next() % (b.size() - 40));
    TMetafile mf;
    if (!mf.LoadFromMemory(b.data(), b.size())) continue;
    ++drawn;
    // Created anew per round, so whatever a damaged record does to pen, brush, origin or clip is
    // undone before the next one.
    TCanvasState inside(target.Canvas(), {5, 5, 45, 35});
    mf.Draw(target.Canvas(), {0, 0, 40, 30});
  }
  // Without enough accepted variants the check of the border would prove nothing.
  EXPECT_GT(drawn, 100);
  for (int x = 0; x < 50; ++x) {  // nothing outside the clip
    EXPECT_EQ(target.Pixel(x, 0), clWhite);
    EXPECT_EQ(target.Pixel(x, 39), clWhite);
  }
}

TEST(Picture, PictureFilesWithImpossibleSizesAreRefused) {
  // Headers that claim far more pixels than the file holds, or sizes out of range.
  std::string small = MakeBmp(24, 2, 2, {}, {clRed, clRed, clRed, clRed});
  auto withSize = [&](int32_t w, int32_t h) {
    std::string b = small;
    for (int i = 0; i < 4; ++i) {
      // Width and height stand at offsets 18 and 22 of a BMP, low byte first; the pixel data
      // itself stays 2 x 2.
      b[18 + i] = static_cast<char>((static_cast<uint32_t>(w) >> (8 * i)) & 0xFF);
      b[22 + i] = static_cast<char>((static_cast<uint32_t>(h) >> (8 * i)) & 0xFF);
    }
    return b;
  };
  TBitmap b;
  // 2 x 3 is the closest case: rows take 8 bytes, so three need 24 where the file holds 16.
  for (auto [w, h] : {std::pair{30000, 30000}, {4000, 4000}, {2, 3}, {0, 2}, {-2, 2}, {100000, 1}}) {
    std::string bytes = withSize(w, h);
    EXPECT_FALSE(b.LoadFromMemory(bytes.data(), bytes.size())) << w << "x" << h;
  }
  std::string ok = withSize(2, -2);  // top-down is fine
  EXPECT_TRUE(b.LoadFromMemory(ok.data(), ok.size()));

  TempDir dir;
  std::string ico = MakeIco();
  std::string wide = ico;
  wide[22 + 4] = static_cast<char>(0x80);  // image width 32896
  wide[22 + 5] = static_cast<char>(0x80);
  dir.write("wide.ico", wide);
  // Takes away the 8 mask bytes and the last two bytes of the colour part.
  std::string cut = ico.substr(0, ico.size() - 10);  // the image runs past the end
  dir.write("cut.ico", cut);
  TPicture pic;
  EXPECT_FALSE(pic.LoadPictureFile(dir / "wide.ico", 3));
  EXPECT_FALSE(pic.LoadPictureFile(dir / "cut.ico", 3));
  EXPECT_TRUE(pic.IsEmpty());
}
