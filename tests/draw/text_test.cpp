/*
 * Paints text onto small in-memory bitmaps and reads the pixels back to check font sizes, font
 * file lookup, text measuring and text layout. Expected positions mostly come from the canvas's
 * own TextWidth, TextHeight and Ascent, so drawing is tested against measuring and not against
 * fixed coordinates. Ink is found by exact colour, which is why most tests start from a white
 * bitmap with the black default font and choose a solid or clear brush before drawing. The last
 * test reuses one string object across draws, because layouts are remembered between calls.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../tempdir.h"
#include "drawtest.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/canvas.h"
#include "platform/draw/font.h"

using drawtest::Count;
using drawtest::Extent;
using drawtest::White;

namespace {

// Right and Bottom are one past the last inked pixel, so "ink.Right <= x + width" means the ink
// fits exactly. A pixel of a blended shade does not count as ink.
TRect InkOf(const TBitmap& b, TColor ink = clBlack) {
  return Extent(b, [ink](TColor c) { return c == ink; });
}

}  // namespace

TEST(Font, SizesFollowTheClassicRules) {
  TFont f;
  EXPECT_EQ(f.Size(), 8);
  f.SetSize(10);
  // 10 points at 96 pixels per inch are 10 * 96 / 72 = 13.3, stored as -13. Going back gives 13 *
  // 72 / 96 = 9.75, so Size() has to round to return 10 again.
  EXPECT_EQ(f.Height, -13);
  EXPECT_EQ(f.Size(), 10);
  TFont small;
  EXPECT_GE(small.LineHeight(), 12);  // 8 points: a cell of about 13 pixels
  EXPECT_LE(small.LineHeight(), 14);
  TFont cell;
  cell.Height = 16;  // a positive height is the whole cell
  EXPECT_LE(cell.LineHeight(), 16);
  EXPECT_GE(cell.LineHeight(), 14);
  TFont em;
  // A negative height measures the characters without the extra space of the line, so the line
  // comes out taller than 16. The same number as a positive height stays within 16.
  em.Height = -16;
  EXPECT_GT(em.LineHeight(), 16);
  EXPECT_NE(FontFileFor("Arial", fsBold), FontFileFor("Arial", 0));
  // Both names lead to the same file, while bold has a file of its own.
  EXPECT_EQ(FontFileFor("Arial", 0), FontFileFor("MS Sans Serif", 0));
  EXPECT_FALSE(FontFileFor("System", fsBold | fsItalic).empty());
  TFont huge;
  huge.Height = 32000;  // held to a sane size, found quickly
  EXPECT_LE(huge.LineHeight(), 1000);
  EXPECT_GT(huge.LineHeight(), 900);
}

TEST(Font, AFontFolderSetByTheProgramComesFirst) {
  TempDir dir;
  std::string regular = FontFileFor("Arial", 0);
  ASSERT_FALSE(regular.empty());
  // The copy has to carry the file name the lookup tries for plain Arial. Only the regular face is
  // put there, so the bold lookup below has to go on to the other places.
  std::filesystem::copy_file(regular, dir / "LiberationSans-Regular.ttf");
  SetFontFolder(dir.path());
  EXPECT_EQ(FontFileFor("Arial", 0), dir.path() + "/LiberationSans-Regular.ttf");
  EXPECT_EQ(FontFileFor("Arial", fsBold).find(dir.path()), std::string::npos);  // not there
  SetFontFolder("");
  // The first answer must come back once the folder is reset, so a result found while the folder
  // was set must not be kept.
  EXPECT_EQ(FontFileFor("Arial", 0), regular);
}

TEST(Text, SmallCaptionsAreCrispAndBoldIsWider) {
  TBitmap b(120, 20);
  TCanvas& cv = b.Canvas();
  cv.Brush.Color = clSilver;
  cv.FillRect({0, 0, 120, 20});
  cv.Font.Color = clNavy;
  cv.TextOut(2, 2, "Fish && Chips 1997");
  // Collects the different colours in the whole bitmap. The brush is still silver when the text is
  // drawn, so filling the text cell adds no new colour, and a third one could only come from
  // smoothed glyph edges.
  std::set<TColor> seen;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 120; ++x) seen.insert(b.Pixel(x, y));
  EXPECT_EQ(seen, (std::set<TColor>{clSilver, clNavy}));
  TRect ink = InkOf(b, clNavy);
  EXPECT_GE(ink.Left, 2);
  EXPECT_LE(ink.Right, 2 + cv.TextWidth("Fish && Chips 1997"));
  EXPECT_GE(ink.Top, 2);
  EXPECT_LE(ink.Bottom, 2 + cv.TextHeight("W"));

  int regular = cv.TextWidth("Overview");
  cv.Font.Style = fsBold;
  EXPECT_GT(cv.TextWidth("Overview"), regular);
  EXPECT_EQ(cv.TextExtent("x").cy, cv.TextHeight("x"));
}

// The bitmap face drawn bold as a bold bitmap face is: every glyph one pixel
// wider and one pixel further on, so the gaps between letters stay; the ink
// stays inside the measured width. The small face's zeros stand two pixels
// apart, plain and bold ("0000" is four glyphs, not a chain).
TEST(Text, BoldBitmapFaceAdvancesOnePixelMorePerGlyph) {
  for (int height : {-11, -13, -16}) {
    TFont plain;
    plain.Height = height;
    // A '#' in the returned name tells a bitmap face from an ordinary font file. The skip leaves
    // the whole test, so the check of the zeros below does not run either.
    if (FontFileFor(plain).find('#') == std::string::npos) GTEST_SKIP() << "no bitmap face here";
    TFont bold = plain;
    bold.Style = fsBold;
    TBitmap b(200, 24);
    TCanvas& cv = b.Canvas();
    for (const std::string text : {"programming", "Cash & Carry", "Ill 1,500,000"}) {
      cv.Font = plain;
      const int regular = cv.TextWidth(text);
      cv.Font = bold;
      // One extra pixel per character: "programming" has 11 letters and must measure 11 pixels
      // more in bold. The "&" of "Cash & Carry" counts as a character too, since TextWidth knows
      // no prefixes.
      EXPECT_EQ(cv.TextWidth(text), regular + static_cast<int>(text.size())) << height << " " << text;
      // The brush must be solid to wipe the previous text, then clear so that the next text adds
      // ink only.
      cv.Brush.Style = bsSolid;
      cv.Brush.Color = clWhite;
      cv.FillRect({0, 0, 200, 24});
      cv.Brush.Style = bsClear;
      cv.TextOut(3, 2, text);
      TRect ink = InkOf(b, clBlack);
      EXPECT_GE(ink.Left, 3);
      EXPECT_LE(ink.Right, 3 + cv.TextWidth(text)) << height << " " << text;
    }
    // "ll": two bold strokes with a gap between them.
    cv.Brush.Style = bsSolid;
    cv.Brush.Color = clWhite;
    cv.FillRect({0, 0, 200, 24});
    cv.TextOut(0, 0, "ll");
    // Holds the first column of each run of inked columns. Two runs mean the bold strokes are
    // still apart; one would mean the wider strokes had closed the gap.
    std::vector<int> runs;
    bool inInk = false;
    for (int x = 0; x < 40; ++x) {
      bool any = false;
      for (int y = 0; y < 24; ++y) any = any || b.Pixel(x, y) == clBlack;
      if (any && !inInk) runs.push_back(x);
      inInk = any;
    }
    EXPECT_EQ(runs.size(), 2u) << height;
  }
  for (TFontStyles style : {0u, static_cast<unsigned>(fsBold)}) {
    TBitmap b(60, 16);
    TCanvas& cv = b.Canvas();
    cv.Font.Style = style;
    cv.Brush.Color = clWhite;
    cv.FillRect({0, 0, 60, 16});
    cv.TextOut(0, 0, "0000");
    int first = -1, last = -1;
    for (int x = 0; x < 60; ++x) {
      bool any = false;
      for (int y = 0; y < 16; ++y) any = any || b.Pixel(x, y) == clBlack;
      if (any) last = x, first = first < 0 ? x : first;
    }
    // Measures the blank columns between the first and last inked ones. A gap is booked when the
    // next inked column ends it: ink in column 4, blanks in 5 and 6, ink in 7 gives a gap of 2.
    // The 99 is only a start value above any real gap, and four zeros give three gaps.
    int gap = 0, gaps = 0, narrowest = 99;
    for (int x = first; x <= last; ++x) {
      bool any = false;
      for (int y = 0; y < 16; ++y) any = any || b.Pixel(x, y) == clBlack;
      if (!any) ++gap;
      else if (gap) narrowest = std::min(narrowest, gap), ++gaps, gap = 0;
    }
    // A zero's top and bottom rows span it, so every blank column lies between two.
    EXPECT_GE(narrowest, 2) << "style " << style;
    EXPECT_GE(gaps, 3);
  }
}

TEST(Text, SolidBrushFillsTheTextCellClearBrushLeavesIt) {
  TBitmap b = White(60, 20);
  TCanvas& cv = b.Canvas();
  cv.Brush.Color = clYellow;
  cv.TextOut(3, 2, "Ab");
  int w = cv.TextWidth("Ab"), h = cv.TextHeight("Ab");
  // The cell must hold nothing but brush and ink, so the two counts add up to its area. Ink
  // outside the cell or a blended pixel inside it would break the sum.
  EXPECT_EQ(Count(b, clYellow) + Count(b, clBlack), w * h);
  // TextOut leaves the pen at the right end of the text and at the same top, ready for text to
  // follow.
  EXPECT_EQ(cv.PenPos, (TPoint{3 + w, 2}));
  TBitmap c = White(60, 20);
  c.Canvas().Brush.Style = bsClear;
  c.Canvas().TextOut(3, 2, "Ab");
  EXPECT_EQ(Count(c, clYellow), 0);
  EXPECT_GT(Count(c, clBlack), 0);
}

TEST(Text, PrefixUnderlinesTheNextCharacterAndDoubledAmpersandIsOne) {
  TBitmap b = White(80, 20);
  TCanvas& cv = b.Canvas();
  cv.Brush.Style = bsClear;
  TRect r{0, 0, 80, 20};
  cv.DrawText("A&BC", r, dtSingleLine);
  // The underline lies one row below the baseline. None of the letters A, B and C reaches down
  // there, so black in this row can only be the underline.
  int underline = cv.Font.Ascent() + 1;
  int a = cv.TextWidth("A"), ab = cv.TextWidth("AB");
  // Checks both ways: the columns under "B" must be black and the others must not.
  for (int x = 0; x < 80; ++x)
    EXPECT_EQ(b.Pixel(x, underline) == clBlack, x >= a && x < ab) << x;

  // "&&" draws one "&" and underlines nothing; dtNoPrefix draws the text as it is.
  TRect calc{0, 0, 200, 20};
  // With dtCalcRect the rectangle takes the size of the text, so its width is no longer the 200
  // passed in. TextWidth measures "&" literally and is therefore given the text as it should
  // appear.
  cv.DrawText("Fish && Chips", calc, dtSingleLine | dtCalcRect);
  EXPECT_EQ(calc.Width(), cv.TextWidth("Fish & Chips"));
  TRect raw{0, 0, 200, 20};
  cv.DrawText("Fish && Chips", raw, dtSingleLine | dtCalcRect | dtNoPrefix);
  EXPECT_EQ(raw.Width(), cv.TextWidth("Fish && Chips"));

  TBitmap d = White(120, 20);
  TRect dr{0, 0, 120, 20};
  d.Canvas().Brush.Style = bsClear;
  // No letter here goes below the baseline, so a black pixel in the tested row would be an
  // unwanted underline.
  d.Canvas().DrawText("Cash && Card", dr, dtSingleLine);
  int row = d.Canvas().Font.Ascent() + 1;
  for (int x = 0; x < 120; ++x) EXPECT_NE(d.Pixel(x, row), clBlack) << x;
}

TEST(Text, DrawTextAlignsInItsRectangle) {
  struct Case {
    unsigned flags;
    const char* name;
  };
  const Case cases[] = {{dtLeft, "left"}, {dtCenter, "centre"}, {dtRight, "right"}};
  for (const Case& c : cases) {
    TBitmap b = White(100, 40);
    TCanvas& cv = b.Canvas();
    cv.Brush.Style = bsClear;
    TRect r{10, 5, 90, 35};
    cv.DrawText("MMM", r, c.flags | dtSingleLine | dtVCenter);
    TRect ink = InkOf(b);
    int w = cv.TextWidth("MMM"), h = cv.TextHeight("M");
    // The rectangle is 80 wide from 10 to 90. A text 30 wide would start at 10, at 10 + 25 = 35 or
    // at 90 - 30 = 60.
    int x = c.flags == dtLeft ? 10 : c.flags == dtCenter ? 10 + (80 - w) / 2 : 90 - w;
    EXPECT_GE(ink.Left, x) << c.name;
    // Two pixels are allowed for the blank space a glyph may have on its left.
    EXPECT_LE(ink.Left, x + 2) << c.name;
    EXPECT_LE(ink.Right, x + w) << c.name;
    int top = 5 + (30 - h) / 2;
    EXPECT_GE(ink.Top, top) << c.name;
    EXPECT_LE(ink.Bottom, top + h) << c.name;
  }
  // Bottom alignment of a single line; multi-line text ignores it.
  {
    TBitmap b = White(100, 40);
    TCanvas& cv = b.Canvas();
    cv.Brush.Style = bsClear;
    TRect r{0, 0, 100, 40};
    cv.DrawText("MMM", r, dtSingleLine | dtBottom);
    EXPECT_LE(InkOf(b).Bottom, 40);
    EXPECT_GE(InkOf(b).Top, 40 - cv.TextHeight("M"));
    TBitmap m = White(100, 40);
    m.Canvas().Brush.Style = bsClear;
    m.Canvas().DrawText("MMM", r, dtBottom);
    EXPECT_LT(InkOf(m).Top, cv.TextHeight("M"));
  }
  // Clipped to the rectangle unless dtNoClip.
  TBitmap b = White(100, 20);
  TRect narrow{0, 0, 10, 20};
  b.Canvas().DrawText("MMMMMM", narrow, dtSingleLine);
  EXPECT_LE(InkOf(b).Right, 10);
  // Drawn over the clipped text on the same bitmap. That text ended by column 10, so ink further
  // right comes from this call.
  b.Canvas().DrawText("MMMMMM", narrow, dtSingleLine | dtNoClip);
  EXPECT_GT(InkOf(b).Right, 10);
}

TEST(Text, WordBreakWrapsAtBlanksAndLineBreaksStartLines) {
  TBitmap b = White(200, 100);
  TCanvas& cv = b.Canvas();
  int lh = cv.TextHeight("W");
  int w = cv.TextWidth("one two");
  struct Case {
    const char* text;
    int width;
    unsigned flags;
    int lines;
    int widest;  // expected width of the calculated rectangle
  };
  // A line may fill the width exactly: w holds "one two", one pixel less pushes "two" onto a line
  // of its own. Under dtSingleLine the line break takes no room, an empty text still counts as one
  // line, and a tab after "ab" fills columns 2 to 7, six blanks.
  const Case cases[] = {
      {"one two three", w, dtWordBreak, 2, cv.TextWidth("one two")},
      {"one two three", w - 1, dtWordBreak, 3, cv.TextWidth("three")},
      {"one two three", 200, dtWordBreak, 1, cv.TextWidth("one two three")},
      {"extraordinarily", 10, dtWordBreak, 1, cv.TextWidth("extraordinarily")},  // stays whole
      {"a\r\nbb\ncc", 200, 0, 3, cv.TextWidth("bb")},
      {"a\r\nbb", 200, dtSingleLine, 1, cv.TextWidth("abb")},
      {"", 200, 0, 1, 0},
      {"ab\tc", 200, dtExpandTabs, 1, cv.TextWidth("ab      c")},  // tab stops every 8
      {"ab\tc", 200, 0, 1, cv.TextWidth("ab c")},
  };
  for (const Case& c : cases) {
    // The height starts at 0, so the height found afterwards was set by the call.
    TRect r{0, 0, c.width, 0};
    int h = cv.DrawText(c.text, r, c.flags | dtCalcRect);
    EXPECT_EQ(h, c.lines * lh) << c.text << " " << c.width;
    EXPECT_EQ(r.Height(), c.lines * lh) << c.text;
    EXPECT_EQ(r.Width(), c.widest) << c.text << " " << c.width;
  }
  // Drawn, the second line starts at the left edge one line lower.
  TRect r{5, 0, 5 + w, 100};
  cv.Brush.Style = bsClear;
  cv.DrawText("one two three", r, dtWordBreak);
  TRect ink = InkOf(b);
  EXPECT_GE(ink.Bottom, lh + 5);
  EXPECT_LE(ink.Bottom, 2 * lh);
  EXPECT_LE(ink.Right, 5 + w);
}

// Layouts are found again by the string they were asked for from: the same
// string object with another text, font or flags draws what a fresh string
// with those draws.
TEST(Text, ACaptionStringThatChangesDrawsItsNewText) {
  // Neighbouring steps mostly differ in one thing, first nothing, then text, height or flags, so a
  // remembered layout that ignores one of them shows up. The order of the steps matters for this.
  struct Step {
    const char* text;
    int height;
    unsigned flags;
  };
  const Step steps[] = {
      {"Wide MMMM", -11, dtSingleLine}, {"Wide MMMM", -11, dtSingleLine}, {"ii", -11, dtSingleLine},
      {"ii", -16, dtSingleLine},        {"ii", -16, dtCenter},            {"A&bc", -16, dtCenter},
      {"A&bc", -16, dtNoPrefix},        {"one two three", -11, dtWordBreak},
  };
  std::string caption;
  // Takes the text by reference, so DrawText sees the caller's own string object and not a copy.
  auto draw = [](const std::string& text, const Step& s) {
    TBitmap b = White(80, 50);
    TCanvas& cv = b.Canvas();
    cv.Brush.Style = bsClear;
    cv.Font.Height = s.height;
    TRect r{2, 2, 60, 48};
    cv.DrawText(text, r, s.flags);
    return b;
  };
  // The references first, each from a string of its own.
  std::vector<std::string> texts;
  // The strings are all in place before the first draw, because a growing vector would move them
  // and change the objects the layouts were asked for from.
  for (const Step& s : steps) texts.emplace_back(s.text);
  std::vector<TBitmap> fresh;
  for (size_t i = 0; i < texts.size(); ++i) fresh.push_back(draw(texts[i], steps[i]));
  for (size_t i = 0; i < texts.size(); ++i) {
    const Step& s = steps[i];
    caption = s.text;
    TBitmap kept = draw(caption, s);
    // Without this check two blank bitmaps would pass as equal.
    EXPECT_GT(Count(kept, clBlack), 0) << s.text;
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 80; ++x) ASSERT_EQ(kept.Pixel(x, y), fresh[i].Pixel(x, y)) << s.text << " " << x << "," << y;
  }
  // One caption cut at the right edge of rooms of several widths.
  caption = "MMMMMMMM";
  // Width 10 comes back after 25, so a cut remembered for one width must not serve another. The
  // lower bound finds one cut too early: in a room of 25 the ink must pass column 13.
  for (int room : {10, 25, 10, 40}) {
    TBitmap b = White(80, 20);
    TRect r{0, 0, room, 20};
    b.Canvas().DrawText(caption, r, dtSingleLine);
    EXPECT_LE(InkOf(b).Right, room) << room;
    EXPECT_GT(InkOf(b).Right, room - 12) << room;
  }
}
