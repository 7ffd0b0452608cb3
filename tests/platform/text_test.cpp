/*
 * Checks number parsing and formatting, conversion between code page 1252 and UTF-8, one-based
 * string helpers and integer narrowing. The tests stand alone except for the thousands separator,
 * which is shared state and is therefore set again at the end of its test.
 */
#include "platform/core/text.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"

namespace {

TEST(StrToInt, AcceptsOnlyWholeNumbers) {
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"80", true, 80},          {" 80", true, 80},   {"80 ", true, 80},
      {"-3", true, -3},          {"+7", true, 7},     {"", false, 0},
      {"8a", false, 0},          {"abc", false, 0},   {"-", false, 0},
      {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},  {"1.5", false, 0},
  };
  for (const Case& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(plat::TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_THROW(plat::StrToInt("x1"), plat::ConvertError);
}

TEST(FormatNumber, GroupsThousands) {
  plat::SetThousandsSeparator(",");
  EXPECT_EQ(plat::FormatNumber(0), "0");
  EXPECT_EQ(plat::FormatNumber(999), "999");
  EXPECT_EQ(plat::FormatNumber(1000), "1,000");
  EXPECT_EQ(plat::FormatNumber(-2000000), "-2,000,000");
  // The positive counterpart of INT32_MIN does not fit in 32 bits, so a plain negation before
  // grouping would overflow.
  EXPECT_EQ(plat::FormatNumber(INT32_MIN), "-2,147,483,648");
  plat::SetThousandsSeparator(".");
  EXPECT_EQ(plat::FormatNumber(1234567), "1.234.567");
  plat::SetThousandsSeparator("");
}

TEST(Cp1252, ConvertsBothWays) {
  EXPECT_EQ(plat::Cp1252ToUtf8("L\xE4nder \x80"), "L\xC3\xA4nder \xE2\x82\xAC");
  bool ok;
  EXPECT_EQ(plat::Utf8ToCp1252("L\xC3\xA4nder \xE2\x82\xAC", &ok), "L\xE4nder \x80");
  EXPECT_TRUE(ok);
  // A character outside the code page becomes one question mark for its three bytes, and ok
  // reports the loss.
  EXPECT_EQ(plat::Utf8ToCp1252("\xE4\xB8\xAD", &ok), "?");  // no such letter
  EXPECT_FALSE(ok);
}

TEST(PascalStrings, CopyAndPos) {
  EXPECT_EQ(plat::Copy("abcdef", 2, 3), "bcd");
  // Positions count from 1, and a start of 0 is treated as 1.
  EXPECT_EQ(plat::Copy("abc", 0, 2), "ab");
  EXPECT_EQ(plat::Copy("abc", 4, 2), "");
  EXPECT_EQ(plat::Copy("abc", 2, 100), "bc");
  EXPECT_EQ(plat::Pos(" : ", "2 : 1"), 2);
  EXPECT_EQ(plat::Pos(",", "abc"), 0);
}

TEST(Wrap, FixedWidthsWrapAround) {
  EXPECT_EQ(plat::Wrap32(int64_t{INT32_MAX} + 1), INT32_MIN);
  // 40000 - 65536 = -25536; likewise 130 - 256 = -126 and 300 - 256 = 44.
  EXPECT_EQ(plat::Wrap16(40000), -25536);
  EXPECT_EQ(plat::Wrap8(130), -126);
  EXPECT_EQ(plat::Low8(300), 44);
}

}  // namespace
