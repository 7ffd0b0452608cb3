/*
 * Checks the colour values behind the names and the conversion from text to colour and back,
 * including texts that must be refused.
 */
#include <gtest/gtest.h>

#include "platform/draw/colors.h"

TEST(Colors, NamedAndSystemColoursAndTheirTexts) {
  EXPECT_EQ(clOlive, RgbColor(128, 128, 0));
  EXPECT_EQ(RedOf(clOlive), 128);
  EXPECT_EQ(BlueOf(clNavy), 128);
  EXPECT_EQ(clBtnFace, RgbColor(192, 192, 192));
  EXPECT_EQ(clBtnShadow, RgbColor(128, 128, 128));
  EXPECT_EQ(clBtnHighlight, clWhite);
  struct Case {
    const char* text;
    bool ok;
    TColor color;
  };
  // Red sits in the low byte, so $000000FF is red and $00FF0000 blue. Decimal 65280 is 0xFF00,
  // pure green. Names match in any case and with blanks around them.
  const Case cases[] = {
      {"clBtnFace", true, clSilver}, {"clmaroon", true, clMaroon}, {" clTeal ", true, clTeal},
      {"$000000FF", true, clRed},    {"$00FF0000", true, clBlue},  {"65280", true, clLime},
      {"clNoSuch", false, 0},        {"$", false, 0},              {"12x", false, 0},
      {"", false, 0},                {"-5", false, 0},
  };
  for (const Case& c : cases) {
    TColor out = 0;
    EXPECT_EQ(ColorFromString(c.text, out), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(out, c.color) << c.text;
    }
  }
  EXPECT_EQ(ColorToString(clRed), "clRed");
  EXPECT_EQ(ColorToString(RgbColor(1, 2, 3)), "$00030201");
  TColor back = 0;
  EXPECT_TRUE(ColorFromString(ColorToString(RgbColor(1, 2, 3)), back));
  EXPECT_EQ(back, RgbColor(1, 2, 3));
}
