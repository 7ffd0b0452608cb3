// Check boxes and radio buttons: the click handler echoes every change of
// state, from the mouse and from code; radio siblings untick silently.
#include <vector>

#include "fixture.h"

namespace {

TEST_F(ControlsTest, CheckBoxEchoesChangesFromCodeAndClicks) {
  auto* cb = Add<TCheckBox>(10, 10, 120, 17);
  cb->SetCaption("Enable sound");
  std::vector<bool> seen;
  // The handler reads the box itself, so each entry holds the state after the change that ran it.
  cb->OnClick = [&](TObject*) { seen.push_back(cb->Checked()); };
  cb->SetChecked(true);
  cb->SetChecked(true);  // no change, no click
  cb->SetChecked(false);
  uitest::Click(*cb);
  uitest::Key(VK_SPACE);  // the click gave it the focus
  // Five actions leave four entries: code ticks (true), the repeat adds nothing, code unticks
  // (false), the mouse ticks (true), the space bar unticks (false).
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ControlsTest, RefusalInsideTheClickHandlerRunsItAgain) {
  auto* cb = Add<TCheckBox>(10, 10, 120, 17);
  int calls = 0;
  bool ignoreNext = false;
  cb->OnClick = [&](TObject*) {
    ++calls;
    if (ignoreNext) {
      ignoreNext = false;
      return;
    }
    if (cb->Checked()) {  // refuse: untick, and skip the echo
      // The flag must be set before SetChecked, which runs this handler again before it returns.
      // The click ticks the box and makes call 1; the untick makes call 2, which clears the flag
      // and leaves at once.
      ignoreNext = true;
      cb->SetChecked(false);
    }
  };
  uitest::Click(*cb);
  EXPECT_FALSE(cb->Checked());
  EXPECT_EQ(calls, 2);
}

TEST_F(ControlsTest, RadioButtonsTickOneAndUntickTheOthersSilently) {
  auto* panel = Add<TPanel>(10, 10, 200, 100);
  auto* other = Add<TPanel>(220, 10, 200, 100);
  std::vector<std::string> log;
  auto make = [&](TWinControl* parent, int top, const std::string& name) {
    auto* rb = Add<TRadioButton>(5, top, 100, 17, parent);
    rb->SetCaption(name);
    // The pointer rb is captured by value because the local variable is gone once make returns;
    // log outlives the buttons' use of it and is shared by reference.
    rb->OnClick = [&log, rb](TObject*) { log.push_back(rb->Caption() + (rb->Checked() ? "+" : "-")); };
    return rb;
  };
  TRadioButton* a = make(panel, 5, "a");
  TRadioButton* b = make(panel, 25, "b");
  TRadioButton* c = make(other, 5, "c");  // another group
  a->SetChecked(true);
  c->SetChecked(true);
  uitest::Click(*b);
  uitest::Click(*b);  // already ticked: nothing
  b->SetChecked(false);  // unticking from code runs nothing
  // Clicking b also unticks a, yet no "a-" appears. The last call leaves the first panel with no
  // button ticked, while c in the other panel keeps its tick.
  EXPECT_EQ(log, (std::vector<std::string>{"a+", "c+", "b+"}));
  EXPECT_FALSE(a->Checked());
  EXPECT_FALSE(b->Checked());
  EXPECT_TRUE(c->Checked());
}

TEST_F(ControlsTest, DisabledBoxesTakeNoClicksAndStillShowTheirState) {
  auto* cb = Add<TCheckBox>(10, 10, 120, 17);
  cb->SetChecked(true);
  TBitmap enabled = uitest::Render(*cb);
  cb->SetEnabled(false);
  uitest::Click(*cb);
  EXPECT_TRUE(cb->Checked());
  TBitmap disabled = uitest::Render(*cb);
  TRect box = cb->MarkRect();
  int black = 0, blackDisabled = 0, grayDisabled = 0;
  // The inset of two pixels counts only the inside of the mark's rectangle, at the same points in
  // both pictures.
  for (int y = box.Top + 2; y < box.Bottom - 2; ++y)
    for (int x = box.Left + 2; x < box.Right - 2; ++x) {
      black += enabled.Pixel(x, y) == clWindowText;
      blackDisabled += disabled.Pixel(x, y) == clWindowText;
      grayDisabled += disabled.Pixel(x, y) == clGrayText;
    }
  // Without this lower bound, a box that drew no mark at all would pass the two comparisons below
  // with zeros.
  EXPECT_GT(black, 5);
  EXPECT_EQ(blackDisabled, 0);
  EXPECT_EQ(grayDisabled, black);
}

}  // namespace
