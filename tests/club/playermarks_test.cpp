#include <gtest/gtest.h>

#include "club/playermarks.h"
#include "platform/draw/bitmap.h"

namespace {

// Which pixels of a row have the colour, as '#' and '.'.
std::string Row(const TBitmap& b, int y, TColor c) {
  std::string s;
  for (int x = 0; x < b.Width(); ++x) s += b.Pixel(x, y) == c ? '#' : '.';
  return s;
}

TBitmap Marked(int yellows, int redBan, int injury, int knock, int w = 40, int h = 30) {
  TBitmap b(w, h);
  b.Canvas().Brush.Color = clWhite;
  b.Canvas().FillRect({0, 0, w, h});
  TPlayerStatus s{};
  s.Yellows = static_cast<int8_t>(yellows);
  s.RedBan = static_cast<int8_t>(redBan);
  s.InjuryWeeks = static_cast<int8_t>(injury);
  s.Knock = static_cast<int16_t>(knock);
  DrawPlayerMarks(s, b.Canvas(), w, h);
  return b;
}

const TColor kYellow = RgbColor(255, 255, 0);
const TColor kRed = RgbColor(255, 0, 0);

}  // namespace

TEST(PlayerMarks, CardBoxesSitSideBySideAlongTheBottom) {
  // Two yellow cards and a ban: boxes over x 2..7, 10..15 and 18..23, rows
  // 20..27 of a 30-pixel picture, outlined in black.
  TBitmap b = Marked(2, 1, 0, 0);
  EXPECT_EQ(Row(b, 20, clBlack), "..######..######..######................");
  EXPECT_EQ(Row(b, 27, clBlack), "..######..######..######................");
  EXPECT_EQ(Row(b, 23, kYellow), "...####....####.........................");
  EXPECT_EQ(Row(b, 23, kRed), "...................####.................");
  EXPECT_EQ(Row(b, 19, clWhite), std::string(40, '#'));
  EXPECT_EQ(Row(b, 28, clWhite), std::string(40, '#'));

  // A ban alone takes the first place.
  TBitmap ban = Marked(0, 3, 0, 0);
  EXPECT_EQ(Row(ban, 23, kRed), "...####.................................");
  EXPECT_EQ(Row(ban, 23, clBlack), "..#....#................................");

  // Counts of zero or below draw nothing.
  TBitmap none = Marked(-1, 0, -2, 0);
  for (int y = 0; y < 30; ++y) EXPECT_EQ(Row(none, y, clWhite), std::string(40, '#'));
}

TEST(PlayerMarks, InjuryBoxAndKnockCross) {
  TBitmap b = Marked(0, 0, 4, -1, 40, 30);
  // Injury: box (W-10, H-10)-(W-2, H-2) = x 30..37, y 20..27.
  EXPECT_EQ(Row(b, 20, clBlack).substr(28), "..########..");
  EXPECT_EQ(Row(b, 24, kRed).substr(28), "...######...");
  // Knock: bars without outline, (W-11, 3)-(W-2, 6) and (W-8, 0)-(W-5, 9).
  EXPECT_EQ(Row(b, 0, kRed).substr(28), "....###.....");
  EXPECT_EQ(Row(b, 4, kRed).substr(28), ".#########..");
  EXPECT_EQ(Row(b, 8, kRed).substr(28), "....###.....");
  EXPECT_EQ(Row(b, 9, kRed).substr(28), "............");
  for (int y = 0; y < 10; ++y) EXPECT_EQ(Row(b, y, clBlack), std::string(40, '.'));
}
