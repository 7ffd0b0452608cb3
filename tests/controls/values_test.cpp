// Gauges and spin edits: values outside the range.
#include "fixture.h"

namespace {

TEST_F(ControlsTest, GaugeTakesNoValueOutsideItsRange) {
  auto* g = Add<TGauge>(10, 10, 20, 102);
  g->SetMinValue(20);
  g->SetMaxValue(120);
  EXPECT_EQ(g->Progress(), 20);  // moved into the new range
  struct Case {
    int set, expected;
  } cases[] = {{50, 50}, {19, 50}, {121, 50}, {120, 120}, {20, 20}, {-5, 20}, {70, 70}};
  for (const Case& c : cases) {
    g->SetProgress(c.set);
    EXPECT_EQ(g->Progress(), c.expected) << c.set;
  }
  EXPECT_EQ(g->PercentDone(), 50);
  g->SetMaxValue(10);  // below the minimum: not taken
  EXPECT_EQ(g->MaxValue(), 120);
  g->SetMaxValue(60);  // narrowed: the progress follows
  EXPECT_EQ(g->Progress(), 60);
  EXPECT_EQ(g->PercentDone(), 100);
}

TEST_F(ControlsTest, VerticalGaugeFillsFromTheBottomWithoutText) {
  auto* g = Add<TGauge>(10, 10, 20, 102);
  g->SetKind(gkVerticalBar);
  g->SetForeColor(clGreen);
  g->SetShowText(false);
  g->SetProgress(25);
  TBitmap b = uitest::Render(*g);
  int green = 0;
  for (int y = 1; y < 101; ++y) green += b.Pixel(10, y) == clGreen;
  EXPECT_EQ(green, 25);
  EXPECT_EQ(b.Pixel(10, 100), clGreen);
  EXPECT_EQ(b.Pixel(10, 1), clWhite);
  EXPECT_EQ(b.Pixel(0, 50), clBlack);  // the border
}

TEST_F(ControlsTest, PieGaugeFillsClockwiseFromTwelve) {
  auto* g = Add<TGauge>(10, 10, 41, 41);
  g->SetKind(gkPie);
  g->SetForeColor(clRed);
  g->SetShowText(false);
  g->SetProgress(25);
  TBitmap b = uitest::Render(*g);
  EXPECT_EQ(b.Pixel(28, 12), clRed);    // upper right quarter
  EXPECT_EQ(b.Pixel(12, 12), clWhite);  // upper left
  EXPECT_EQ(b.Pixel(28, 28), clWhite);  // lower right
  // Drawn again from its kept pixels, and anew once the share or a colour changes.
  b = uitest::Render(*g);
  EXPECT_EQ(b.Pixel(28, 12), clRed);
  EXPECT_EQ(b.Pixel(28, 28), clWhite);
  g->SetProgress(75);
  b = uitest::Render(*g);
  EXPECT_EQ(b.Pixel(28, 28), clRed);
  EXPECT_EQ(b.Pixel(12, 12), clWhite);
  g->SetForeColor(clBlue);
  b = uitest::Render(*g);
  EXPECT_EQ(b.Pixel(28, 28), clBlue);
}

TEST_F(ControlsTest, SpinEditClampsCodeAndTypedText) {
  auto* se = Add<TSpinEdit>(10, 10, 50, 24);
  se->SetMinValue(0);
  se->SetMaxValue(2);
  int changes = 0;
  se->OnChange = [&](TObject*) { ++changes; };
  struct Case {
    int set, expected;
  } cases[] = {{1, 1}, {7, 2}, {-1, 0}, {2, 2}};
  for (const Case& c : cases) {
    se->SetValue(c.set);
    EXPECT_EQ(se->Value(), c.expected) << c.set;
    EXPECT_EQ(se->Text(), std::to_string(c.expected));
  }
  se->SetFocus();
  se->SelectAll();
  changes = 0;
  int keyDowns = 0;
  se->OnKeyDown = [&](TObject*, int&, TShiftState) { ++keyDowns; };
  uitest::Type("9x");  // a letter is no number
  EXPECT_EQ(se->Text(), "2");
  EXPECT_EQ(se->Value(), 2);
  EXPECT_EQ(changes, 1);
  se->SelectAll();
  uitest::Key(VK_BACK);
  EXPECT_EQ(se->Text(), "");
  EXPECT_EQ(se->Value(), 0);  // empty text counts as the minimum
  uitest::Key(VK_RETURN);
  EXPECT_EQ(se->Text(), "0");
  // The buttons and arrow keys step within the range.
  uitest::Click(*se, se->UpButton().Left + 3, se->UpButton().Top + 3);
  uitest::Key(VK_UP);
  uitest::Key(VK_UP);
  EXPECT_EQ(se->Value(), 2);
  uitest::Click(*se, se->DownButton().Left + 3, se->DownButton().Top + 3);
  EXPECT_EQ(se->Value(), 1);
  EXPECT_EQ(keyDowns, 4);  // each key once: back, Enter and two ups
}

}  // namespace
namespace {

// A small pie drawn by runs of one colour gives the pixels it gave drawn one
// by one: ForeColor (F) clockwise from twelve, BackColor (B), the black ring
// (K), and what lies below left as it is (.).
TEST_F(ControlsTest, PieGaugePixelsOnASmallFixture) {
  struct Case {
    bool border;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {true,
       {"....KKKKK....", "..KKBBFFFKK..", ".KBBBBFFFFFK.", "KKBBBBFFFFFKK", "KBBBBBFFFFFFK", "KBBBBBBFFFFFK",
        "KBBBBBBBFFFFK", "KKBBBBBBBFFKK", ".KBBBBBBBBFK.", "..KKBBBBBKK..", "....KKKKK...."}},
      {false,
       {"....BBFFF....", "..BBBBFFFFF..", ".BBBBBFFFFFF.", "BBBBBBFFFFFFF", "BBBBBBFFFFFFF", "BBBBBBBFFFFFF",
        "BBBBBBBBFFFFF", "BBBBBBBBBFFFF", ".BBBBBBBBBFF.", "..BBBBBBBBB..", "....BBBBB...."}},
  };
  for (const Case& c : cases) {
    auto* g = Add<TGauge>(10, 10, 13, 11);
    g->SetKind(gkPie);
    g->SetForeColor(clRed);
    g->SetBackColor(clLime);
    g->SetBorder(c.border);
    g->SetShowText(false);
    g->SetProgress(37);
    for (int pass = 0; pass < 2; ++pass) {  // drawn anew, then from what it kept
      TBitmap b = uitest::Render(*g);
      for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 13; ++x) {
          const TColor got = b.Pixel(x, y);
          const char want = c.rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
          const char seen = got == clRed ? 'F' : got == clLime ? 'B' : got == clBlack ? 'K' : '.';
          EXPECT_EQ(seen, want) << "border " << c.border << " pass " << pass << " at " << x << "," << y;
        }
    }
  }
}

}  // namespace
