// The control tree: enabled inheritance, z-order painting and clipping,
// mouse routing through the window's scaling, align and MDI layout.
#include <gtest/gtest.h>

#include "platform/ui/menus.h"

#include "tests/mainform.h"

#include "platform/ui/buttons.h"
#include "platform/ui/grid.h"
#include "platform/ui/lists.h"
#include "platform/ui/notebook.h"
#include "platform/ui/stdctrls.h"
#include "platform/ui/testing.h"

namespace {

// Fixture for the tests that need a whole main form. `main` comes from MainFormTest; the
// expectations below take its client area as 632 by 453.
class ControlsTest : public MainFormTest {
 protected:
  // The panel is owned by `main` whatever its parent is, so a nested panel has a different owner
  // and parent. The bevel is turned off so that the given colour reaches the panel's edges and a
  // probe near an edge reads that colour.
  TPanel* NewPanel(TWinControl* parent, TRect r, TColor color) {
    auto* p = new TPanel(main);
    p->SetParent(parent);
    p->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    p->SetBevelOuter(bvNone);
    p->SetColor(color);
    return p;
  }
};

TEST_F(ControlsTest, DisabledParentBlocksInputButChildDrawsNormally) {
  TPanel* panel = NewPanel(main, Bounds(10, 10, 200, 100), clSilver);
  auto* button = new TSpeedButton(main);
  button->SetParent(panel);
  button->SetBounds(10, 10, 60, 25);
  button->SetCaption("Go");
  int clicks = 0, panelClicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  panel->OnClick = [&](TObject*) { ++panelClicks; };
  // Taken while everything is enabled, as the reference for the render made after the panel is
  // disabled.
  TBitmap before = uitest::Render(*button);

  int formClicks = 0;
  main->OnClick = [&](TObject*) { ++formClicks; };
  panel->SetEnabled(false);
  // Enabled() is the button's own flag and stays true. IsEnabled() also takes the parents into
  // account, and that is what decides whether input arrives.
  EXPECT_TRUE(button->Enabled());
  EXPECT_FALSE(button->IsEnabled());
  uitest::Click(*button);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(panelClicks, 0);
  EXPECT_EQ(formClicks, 1);  // the press reaches what lies below the disabled panel
  TBitmap after = uitest::Render(*button);
  // (30, 12) is the middle of the 60 by 25 button. Its own flag is still set, so the pixel must
  // match the reference.
  EXPECT_EQ(after.Pixel(30, 12), before.Pixel(30, 12));

  panel->SetEnabled(true);
  uitest::Click(*button);
  EXPECT_EQ(clicks, 1);
  // A disabled windowless control lets the press through to its parent.
  button->SetEnabled(false);
  uitest::Click(*button);
  // Still 1 from the click before, so the disabled button did not count this press. The panel's
  // count goes from 0 to 1 because the panel is enabled again.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(panelClicks, 1);
}

TEST_F(ControlsTest, ZOrderAndClipping) {
  // Red covers 10 to 109 in both directions and blue 60 to 159, so they share 60 to 109. Blue is
  // made later and therefore starts on top.
  TPanel* red = NewPanel(main, Bounds(10, 10, 100, 100), clRed);
  TPanel* blue = NewPanel(main, Bounds(60, 60, 100, 100), clBlue);
  // A child reaching beyond its parent is cut at the parent's edge.
  TPanel* green = NewPanel(red, Bounds(50, 50, 100, 20), clLime);
  // Renders the form anew on each call, so a probe shows the state after the latest change and not
  // an earlier picture.
  auto probe = [&](int x, int y) { return uitest::Render(*main).Pixel(x, y); };
  // (80, 80) lies in the shared square and tells which panel is on top; (20, 20) belongs to red
  // alone.
  EXPECT_EQ(probe(80, 80), clBlue);
  EXPECT_EQ(probe(20, 20), clRed);
  EXPECT_EQ(probe(105, 62), clBlue);  // green lies below blue
  EXPECT_EQ(probe(115, 62), clBlue);  // outside red: green is clipped
  EXPECT_EQ(probe(65, 62), clBlue);

  red->BringToFront();
  EXPECT_EQ(probe(80, 80), clRed);
  // (65, 65) on the form is (55, 55) in red, inside green, which starts at (50, 50) there. Green
  // came to the front along with its parent.
  EXPECT_EQ(probe(65, 65), clLime);
  EXPECT_EQ(probe(112, 65), clBlue);  // green is clipped at red's right edge
  red->SendToBack();
  EXPECT_EQ(probe(80, 80), clBlue);
  green->SetVisible(false);
  // Blue covers this point with or without green. Once blue is hidden too, the point shows red,
  // which proves that green is really gone.
  EXPECT_EQ(probe(65, 62), clBlue);
  blue->SetVisible(false);
  EXPECT_EQ(probe(65, 65), clRed);

  // A transparent label shows its parent; an opaque one its own colour.
  auto* label = new TLabel(main);
  label->SetParent(red);
  // In form coordinates the label covers (10, 10) up to (50, 30), so the probe at (12, 12) falls
  // inside it. It has no caption, so the pixel shows the background.
  label->SetBounds(0, 0, 40, 20);
  label->SetAutoSize(false);
  label->SetColor(clYellow);
  EXPECT_EQ(probe(12, 12), clYellow);
  label->SetTransparent(true);
  EXPECT_EQ(probe(12, 12), clRed);
}

TEST_F(ControlsTest, MouseThroughScalingWithCapture) {
  // A window twice the design size and 100 pixels wider: 50 pixel bars left and right.
  Application.SetWindowSize(632 * 2 + 100, 453 * 2);
  // The scale is 2, so the view is 1264 by 906. The window is 1364 wide and the 100 spare pixels
  // are split into 50 on each side.
  EXPECT_EQ(Application.ViewRect(632 * 2 + 100, 453 * 2), Bounds(50, 0, 1264, 906));
  // Window to surface takes off the bar and divides by the scale, rounding down: 21 / 2 gives 10
  // and 41 / 2 gives 20.
  EXPECT_EQ(Application.WindowToSurface(50 + 21, 41), (TPoint{10, 20}));

  auto* button = new TSpeedButton(main);
  button->SetParent(main);
  button->SetBounds(100, 100, 50, 30);
  int clicks = 0;
  std::vector<TPoint> moves;
  button->OnClick = [&](TObject*) { ++clicks; };
  button->OnMouseMove = [&](TObject*, TShiftState, int x, int y) { moves.push_back({x, y}); };
  // The events below are sent in window coordinates, so surface points are converted first and
  // pass through the scaling on their way to the button.
  auto win = [](int sx, int sy) { return Application.SurfaceToWindow(sx, sy); };

  TPoint in = win(110, 110);
  uitest::WindowMouseDown(in.X, in.Y);
  EXPECT_EQ(button->State(), bsDown);
  // (300, 300) is well outside the button, which starts at (100, 100). Without capture the move
  // would not reach the button at all.
  TPoint out = win(300, 300);
  uitest::WindowMouseMove(out.X, out.Y, true);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], (TPoint{200, 200}));  // captured: relative to the button
  // The button is drawn up while the pointer is off it, although the press is still held.
  // Releasing there gives no click.
  EXPECT_EQ(button->State(), bsUp);
  uitest::WindowMouseUp(out.X, out.Y);
  EXPECT_EQ(clicks, 0);

  uitest::WindowMouseDown(in.X, in.Y);
  uitest::WindowMouseUp(in.X, in.Y);
  EXPECT_EQ(clicks, 1);
  // A press in the letterbox bar reaches nothing.
  uitest::WindowMouseDown(10, 10);
  // x = 10 falls in the left bar, which is 50 pixels wide, so there is no surface point under it
  // and the click count stays at 1.
  uitest::WindowMouseUp(10, 10);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, InitialScaleIsTheLargestWholeMultiple) {
  // The tighter direction decides: 1920 / 632 is just over 3, but 1080 / 453 is about 2.4, so the
  // scale is 2.
  EXPECT_EQ(Application.InitialScale(1920, 1080), 2);
  EXPECT_EQ(Application.InitialScale(3840, 2160), 4);
  // 400 is less than the design height of 453, so not even one multiple fits. The result still
  // does not drop below 1.
  EXPECT_EQ(Application.InitialScale(640, 400), 1);
}

TEST_F(ControlsTest, AlignAndMdiChildLayout) {
  main->FormStyle = fsMDIForm;
  // An aligned panel keeps just the size across its edge: `buttons` keeps its width of 101 and
  // `top` its height of 20. The other numbers given here are replaced by the layout.
  auto* buttons = NewPanel(main, Bounds(0, 0, 101, 10), clGray);
  buttons->SetAlign(alRight);
  auto* top = NewPanel(main, Bounds(0, 0, 10, 20), clGray);
  top->SetAlign(alTop);
  // `top` is placed first although it was made later, and takes the full width. `buttons` gets
  // what is left: 632 - 101 = 531 for its left edge and 453 - 20 = 433 for its height.
  EXPECT_EQ(buttons->BoundsRect(), Bounds(531, 20, 101, 433));
  EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, 632, 20));
  // A hidden control gives up its space, so `buttons` moves up to 0 and regains the full height.
  top->SetVisible(false);
  EXPECT_EQ(buttons->BoundsRect(), Bounds(531, 0, 101, 453));

  auto* child = new TForm;
  child->FormStyle = fsMDIChild;
  child->SetBorderStyle(bsNone);
  // 531 is the client width left beside `buttons`. With no border, the client size is also the
  // size of the bounds.
  child->SetClientSize(531, 453);
  child->SetColor(clLime);
  int activations = 0;
  child->OnActivate = [&](TObject*) { ++activations; };
  child->Show();
  // The child was made without owner or parent; showing it as an MDI child puts it into the main
  // form and activates it once.
  EXPECT_EQ(child->Parent(), main);
  EXPECT_EQ(child->BoundsRect(), Bounds(0, 0, 531, 453));
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(main->ActiveMDIChild(), child);
  // x = 100 lies in the child and x = 600 in `buttons`, which starts at 531, so the two do not
  // overlap.
  EXPECT_EQ(uitest::Render(*main).Pixel(100, 100), clLime);
  EXPECT_EQ(uitest::Render(*main).Pixel(600, 100), clGray);

  buttons->SetVisible(false);
  // The child follows the free client area as aligned panels come and go: 632 wide without
  // `buttons`, 531 with it.
  EXPECT_EQ(child->BoundsRect(), Bounds(0, 0, 632, 453));
  buttons->SetVisible(true);
  EXPECT_EQ(child->BoundsRect(), Bounds(0, 0, 531, 453));

  // A cover panel filling the client area lies over the child screen.
  auto* cover = NewPanel(main, Bounds(0, 0, 1, 1), clNavy);
  // The 1 by 1 bounds are a placeholder, since alClient stretches the panel over the free area.
  cover->SetAlign(alClient);
  EXPECT_EQ(uitest::Render(*main).Pixel(100, 100), clNavy);
  cover->SetVisible(false);

  // Closing with caFree frees the child after the handler.
  child->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  Application.Guard([&] { child->Close(); });
  EXPECT_EQ(main->ActiveMDIChild(), nullptr);
  // The child list is checked after the pending messages have run. `child` must not be used from
  // here on, as caFree gives the form up.
  Application.ProcessMessages();
  EXPECT_TRUE(main->MDIChildren().empty());
}

TEST_F(ControlsTest, FloatingFormOverTheFrameAndCloseBox) {
  auto* status = new TForm;
  status->SetBorderStyle(bsSingle);
  status->SetClientSize(120, 60);
  // SetClientSize has already worked out the outer size from the border and caption, so this call
  // passes that size on and changes the position alone.
  status->SetBounds(200, 100, status->Width(), status->Height());
  status->SetColor(clTeal);
  status->Show();
  TPoint client = status->ClientToScreen({0, 0});
  // The frame takes 3 pixels on the left and 21 at the top, caption included: 200 + 3 and 100 +
  // 21.
  EXPECT_EQ(client, (TPoint{203, 121}));
  TBitmap surface = uitest::RenderSurface();
  EXPECT_EQ(surface.Pixel(client.X + 5, client.Y + 5), clTeal);
  // (150, 300) lies left of and below the floating form, so it shows the white main form.
  EXPECT_EQ(surface.Pixel(150, 300), clWhite);
  bool closed = false;
  status->OnClose = [&](TObject*, TCloseAction& a) {
    closed = true;
    a = caHide;
  };
  // Dragging the caption bar moves the form.
  Application.MouseDownAt(260, 105, mbLeft, 0);
  // The press at y = 105 is inside the 21 pixels above the client area. The pointer then travels
  // 30 right and 20 down, and the form must travel the same way.
  Application.MouseMoveTo(290, 125, ssLeft);
  Application.MouseUpAt(290, 125, mbLeft, 0);
  EXPECT_EQ(status->BoundsRect().Offset(-30, -20), Bounds(200, 100, status->Width(), status->Height()));
  // Back to the first position, because the box coordinates below are counted from (200, 100).
  status->SetBounds(200, 100, status->Width(), status->Height());
  // The system-menu box: a click opens the menu, whose Close closes; a double
  // click closes at once.
  TRect box = SystemMenuBoxRect(*status);
  // The box rectangle is relative to the form, so the form's position is added, and 3 more pixels
  // to land inside it.
  int bx = 200 + box.Left + 3, by = 100 + box.Top + 3;
  Application.MouseDownAt(bx, by, mbLeft, 0);
  Application.MouseUpAt(bx, by, mbLeft, 0);
  EXPECT_FALSE(closed);
  ASSERT_NE(status->SystemMenu(), nullptr);
  ASSERT_TRUE(status->SystemMenu()->IsOpen());
  TRect item = status->SystemMenu()->ItemRect(status->SystemMenu()->Items().Items(0));
  Application.MouseDownAt(item.Left + 4, item.Top + 4, mbLeft, 0);
  Application.MouseUpAt(item.Left + 4, item.Top + 4, mbLeft, 0);
  Application.ProcessMessages();
  EXPECT_TRUE(closed);
  EXPECT_FALSE(status->Visible());
  // caHide has hidden the form without freeing it, so it can be shown again for the double click.
  // The flag is reset so that the second close is seen on its own.
  closed = false;
  status->Show();
  Application.MouseDownAt(bx, by, mbLeft, 0, 1);
  Application.MouseUpAt(bx, by, mbLeft, 0);
  // The last argument is the press count. The press with 1 is an ordinary click; the one with 2
  // makes the pair a double click.
  Application.MouseDownAt(bx, by, mbLeft, 0, 2);
  Application.MouseUpAt(bx, by, mbLeft, 0);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(status->Visible());
  // The form has no owner and caHide keeps it alive, so the test has to free it itself.
  status->Free();
}

TEST_F(ControlsTest, LabelAutoSizeAndAccelerator) {
  auto* label = new TLabel(main);
  label->SetParent(main);
  // A doubled ampersand shows as one character. A single one is not shown and marks the next
  // character as the accelerator, so the second caption may not be wider than the first.
  label->SetCaption("Fish && Chips");
  int wide = label->Width();
  label->SetCaption("Fish & Chips");
  EXPECT_LT(label->Width(), wide + 1);
  label->SetCaption("");
  EXPECT_GT(label->Width(), 0);  // an empty caption still has a blank's size
  EXPECT_EQ(label->Height(), TFont{}.LineHeight());

  auto* panel = new TBitBtn(main);
  panel->SetParent(main);
  panel->SetBounds(300, 300, 80, 25);
  label->SetCaption("&Name");
  // A label cannot take the focus itself, so its accelerator hands the focus to this control.
  // Alt+N therefore activates the button.
  label->FocusControl = panel;
  uitest::Key('N', ssAlt);
  EXPECT_EQ(main->ActiveControl(), panel);
  int clicks = 0;
  panel->OnClick = [&](TObject*) { ++clicks; };
  uitest::Key(VK_RETURN);  // the focused button takes Enter
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, HintShowsAfterPause) {
  // Replaces the clock so that the test moves time itself. It is set up before the pointer moves,
  // so the hint's pause is measured on it from the start.
  uitest::TClockScope clock;
  auto* button = new TSpeedButton(main);
  button->SetParent(main);
  button->SetBounds(10, 10, 40, 40);
  button->Hint = "Save the game";
  button->SetShowHint(true);
  uitest::MoveTo(*button, 5, 5, 0);
  clock.Advance(100);
  EXPECT_EQ(Application.ShownHint(), "");
  // 600 in total since the pointer came to rest. The two checks put the pause above 100 and at 600
  // or below, without fixing its exact length.
  clock.Advance(500);
  EXPECT_EQ(Application.ShownHint(), "Save the game");
  // A press takes the hint away at once, with no time passing on the clock.
  uitest::Press(*button);
  EXPECT_EQ(Application.ShownHint(), "");
  uitest::Release(*button);
}

}  // namespace

namespace {

TEST(Keyboard, TabOrderEnterExitAndKeyPreview) {
  uitest::EnsureApplication();
  TForm form;
  form.SetClientSize(300, 200);
  Application.SetMainForm(&form);
  form.Show();
  std::vector<std::string> log;
  auto add = [&](const std::string& name, int order, TWinControl* parent) {
    auto* b = new TBitBtn(&form);
    b->Name = name;
    b->SetParent(parent);
    b->TabOrder = order;
    // `name` is captured by copy because the parameter may be gone when the handler runs; `log`
    // outlives the handlers' use and is captured by reference.
    b->OnEnter = [&log, name](TObject*) { log.push_back("enter " + name); };
    b->OnExit = [&log, name](TObject*) { log.push_back("exit " + name); };
    return b;
  };
  auto* panel = new TPanel(&form);
  panel->SetParent(&form);
  panel->TabOrder = 1;
  // The buttons are made in a different order from their TabOrder, so the test shows that TabOrder
  // decides. The numbers count within one parent: b1 and b2 are ordered inside the panel, which
  // itself stands between a and c.
  TBitBtn* c = add("c", 2, &form);
  TBitBtn* a = add("a", 0, &form);
  TBitBtn* b1 = add("b1", 0, panel);
  TBitBtn* b2 = add("b2", 1, panel);
  b2->SetEnabled(false);
  uitest::Key(VK_TAB);
  EXPECT_EQ(form.ActiveControl(), a);
  uitest::Key(VK_TAB);
  EXPECT_EQ(form.ActiveControl(), b1);
  uitest::Key(VK_TAB);  // b2 is disabled
  EXPECT_EQ(form.ActiveControl(), c);
  uitest::Key(VK_TAB, ssShift);
  EXPECT_EQ(form.ActiveControl(), b1);
  // The old control's exit comes before the new one's enter. The disabled b2 appears in neither
  // direction.
  EXPECT_EQ(log, (std::vector<std::string>{"enter a", "exit a", "enter b1", "exit b1", "enter c",
                                           "exit c", "enter b1"}));
  // Keys reach the focused control; with KeyPreview the form sees them first.
  std::vector<int> keys;
  b1->OnKeyDown = [&](TObject*, int& key, TShiftState) { keys.push_back(key); };
  form.KeyPreview = true;
  form.OnKeyDown = [&](TObject*, int& key, TShiftState) {
    // The key is passed by reference, and setting it to 0 swallows it, so b1 never sees F1. The
    // Down key is left alone and goes on to b1.
    if (key == VK_F1) key = 0;
  };
  uitest::Key(VK_F1);
  uitest::Key(VK_DOWN);
  EXPECT_EQ(keys, (std::vector<int>{VK_DOWN}));
  // The form lives on the stack, so the application has to let go of it before it is destroyed.
  Application.SetMainForm(nullptr);
}

}  // namespace

namespace {

TEST(Panels, BevelCornersAndRaisedLoweredRings) {
  uitest::EnsureApplication();
  TForm form;
  form.SetClientSize(100, 100);
  form.SetBorderStyle(bsNone);
  auto* p = new TPanel(&form);
  p->SetParent(&form);
  p->SetBounds(0, 0, 20, 10);
  p->SetColor(clLime);
  p->SetBevelWidth(2);
  struct Probe {
    int x, y;
    TColor raised, lowered;
  };
  // With a bevel width of 2 the rings are at 0 and 1, and at 19 and 18 across or 9 and 8 down. The
  // corners (19, 0) and (0, 9), where two edges meet, take the colour of the right and bottom
  // edges. (2, 2) and (17, 7) are the first and last pixels of the face.
  const Probe probes[] = {
      {0, 0, clBtnHighlight, clBtnShadow},  {1, 1, clBtnHighlight, clBtnShadow},
      {19, 0, clBtnShadow, clBtnHighlight}, {0, 9, clBtnShadow, clBtnHighlight},
      {19, 9, clBtnShadow, clBtnHighlight}, {18, 8, clBtnShadow, clBtnHighlight},
      {2, 2, clLime, clLime},               {17, 7, clLime, clLime},
  };
  TBitmap raised = uitest::Render(*p);
  p->SetBevelOuter(bvLowered);
  TBitmap lowered = uitest::Render(*p);
  for (const Probe& pr : probes) {
    EXPECT_EQ(raised.Pixel(pr.x, pr.y), pr.raised) << pr.x << "," << pr.y;
    EXPECT_EQ(lowered.Pixel(pr.x, pr.y), pr.lowered) << pr.x << "," << pr.y;
  }
  // Aligned children stay inside the bevel.
  auto* child = new TPanel(&form);
  child->SetParent(p);
  child->SetAlign(alClient);
  // Rect takes corners where Bounds takes a size: a 20 by 10 panel less 2 on each side leaves 2 to
  // 18 across and 2 to 8 down.
  EXPECT_EQ(child->BoundsRect(), Rect(2, 2, 18, 8));
}

// What says it paints all its bounds does: drawn over two different grounds,
// every pixel of its bounds comes out the same.
TEST(Panels, WhatCoversItsBoundsPaintsEveryPixel) {
  uitest::EnsureApplication();
  TForm form;
  form.SetClientSize(200, 150);
  form.SetBorderStyle(bsNone);
  auto place = [&](TControl* c, int w, int h) {
    c->SetParent(&form);
    c->SetBounds(0, 0, w, h);
    return c;
  };
  auto* panel = new TPanel(&form);
  panel->SetBevelInner(bvLowered);
  panel->SetBorderWidth(2);
  // Two bevels, the border width between them and the single border give several rings, and each
  // has to be painted for the test to pass.
  panel->SetSingleBorder(true);
  auto* notebook = new TTabbedNotebook(&form);
  notebook->AddPage("One");
  notebook->AddPage("Two");
  auto* list = new TListBox(&form);
  for (int i = 0; i < 20; ++i) list->Items.Add("Item " + std::to_string(i));
  auto* grid = new TStringGrid(&form);
  grid->SetColCount(12);
  grid->SetRowCount(30);
  auto* image = new TImage(&form);
  // Larger than the 60 by 50 image it goes into, so when centred it overlaps by 5 pixels left and
  // right and 10 above and below, leaving no gap.
  TBitmap pic(70, 70);
  pic.Canvas().Brush.Color = clTeal;
  pic.Canvas().FillRect(Rect(0, 0, 70, 70));
  image->Picture.SetBitmap(pic);
  image->SetCenter(true);
  auto* child = new TForm(&form);
  child->SetBorderStyle(bsSingle);
  child->SetCaption("Child");
  const std::pair<TControl*, TSize> cases[] = {
      {panel, {60, 40}}, {notebook, {150, 120}}, {list, {90, 70}},
      {grid, {120, 90}}, {image, {60, 50}},      {child, {120, 100}},
  };
  // All controls share the same corner of the form, so they are hidden first and then shown one at
  // a time.
  for (auto [c, size] : cases) place(c, size.cx, size.cy)->SetVisible(false);
  for (auto [c, size] : cases) {
    SCOPED_TRACE(c->ClassName());
    EXPECT_TRUE(c->PaintsWholeBounds());
    c->SetVisible(true);
    TBitmap red(size.cx, size.cy), lime(size.cx, size.cy);
    for (TBitmap* b : {&red, &lime}) {
      // A pixel the control leaves out keeps its ground and comes out red in one bitmap and lime
      // in the other. Counting the differences gives one result per control instead of one failure
      // per pixel.
      b->Canvas().Brush.Color = b == &red ? clRed : clLime;
      b->Canvas().FillRect(Rect(0, 0, size.cx, size.cy));
      PaintControl(b->Canvas(), *c);
    }
    int differ = 0;
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) differ += red.Pixel(x, y) != lime.Pixel(x, y);
    EXPECT_EQ(differ, 0);
    c->SetVisible(false);
  }
}

// A face is left out only under children that paint all their bounds: the
// parts beside them, a spacing bevel's ring and a hidden child show the face.
TEST(Panels, FaceShowsWhereNoChildCoversIt) {
  uitest::EnsureApplication();
  TForm form;
  form.SetClientSize(120, 60);
  form.SetBorderStyle(bsNone);
  form.SetColor(clYellow);
  auto add = [&](TWinControl* parent, TRect r, TColor color) {
    auto* p = new TPanel(&form);
    p->SetParent(parent);
    p->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    p->SetBevelOuter(bvNone);
    p->SetColor(color);
    return p;
  };
  add(&form, Rect(10, 10, 30, 30), clLime);
  TPanel* spaced = add(&form, Rect(40, 10, 60, 30), clBlue);
  // A spacing bevel draws nothing, so its ring of 3 pixels shows the form: (40, 10) and (42, 20)
  // are yellow, while (50, 20) is inside the ring and blue.
  spaced->SetBevelOuter(bvSpace);
  spaced->SetBevelWidth(3);
  TPanel* hidden = add(&form, Rect(70, 10, 90, 30), clRed);
  hidden->SetVisible(false);
  TPanel* outer = add(&form, Rect(0, 35, 120, 60), clNavy);
  TPanel* inner = add(outer, Rect(5, 5, 25, 15), clLime);
  // Here the spacing comes from the inner bevel, and the outer one is off, so the ring starts at
  // the edge. The panel sits at (5, 40) on the form: (6, 41) is in the 2 pixel ring and shows navy
  // from `outer`, (15, 45) is lime.
  inner->SetBevelInner(bvSpace);
  inner->SetBevelWidth(2);
  struct Probe {
    int x, y;
    TColor want;
  };
  const Probe probes[] = {
      {5, 5, clYellow},   {20, 5, clYellow},  {5, 20, clYellow},  {35, 20, clYellow},
      {20, 32, clYellow}, {10, 10, clLime},   {29, 29, clLime},   {40, 10, clYellow},
      {42, 20, clYellow}, {50, 20, clBlue},   {80, 20, clYellow}, {100, 20, clYellow},
      {2, 37, clNavy},    {6, 41, clNavy},    {15, 45, clLime},   {100, 50, clNavy},
  };
  TBitmap img = uitest::Render(form);
  for (const Probe& pr : probes) EXPECT_EQ(img.Pixel(pr.x, pr.y), pr.want) << pr.x << "," << pr.y;
}

}  // namespace

namespace {

// The form's face is left out under an image only where its opaque picture
// covers all of it.
TEST(Images, TheFaceShowsWhereThePictureLeavesRoom) {
  uitest::EnsureApplication();
  struct Case {
    int pw, ph;
    bool stretch, center, transparent;
    TPoint probe;
    TColor want;
  };
  // The image is 50 by 40. A 30 by 20 picture covers up to (30, 20), or from (10, 10) to (40, 30)
  // when centred, so (2, 2) shows the form. A 60 by 50 picture centred starts at (-5, -5) and
  // still covers (1, 1).
  const Case cases[] = {
      {30, 20, false, false, false, {40, 30}, clYellow}, {30, 20, false, false, false, {5, 5}, clBlue},
      {30, 20, false, true, false, {2, 2}, clYellow},    {30, 20, false, true, false, {25, 20}, clBlue},
      {30, 20, true, false, false, {45, 35}, clBlue},    {60, 50, false, false, false, {45, 35}, clBlue},
      {60, 50, false, true, false, {1, 1}, clBlue},      {60, 50, false, false, true, {5, 5}, clYellow},
  };
  for (const Case& c : cases) {
    TForm form;
    form.SetClientSize(80, 60);
    form.SetBorderStyle(bsNone);
    form.SetColor(clYellow);
    auto* image = new TImage(&form);
    image->SetParent(&form);
    image->SetBounds(0, 0, 50, 40);
    TBitmap pic(c.pw, c.ph);
    pic.Canvas().Brush.Color = clBlue;
    pic.Canvas().FillRect(Rect(0, 0, c.pw, c.ph));
    image->Picture.SetBitmap(pic);
    image->SetStretch(c.stretch);
    image->SetCenter(c.center);
    image->SetTransparent(c.transparent);  // all of it the key colour
    EXPECT_EQ(uitest::Render(form).Pixel(c.probe.X, c.probe.Y), c.want)
        << c.pw << "x" << c.ph << " stretch " << c.stretch << " centre " << c.center << " transparent "
        << c.transparent;
  }
}

TEST(Images, CanvasDrawsIntoThePictureAndShapesFill) {
  uitest::EnsureApplication();
  TForm form;
  form.SetClientSize(200, 100);
  form.SetBorderStyle(bsNone);
  form.SetColor(clWhite);
  auto* image = new TImage(&form);
  image->SetParent(&form);
  image->SetBounds(0, 0, 50, 40);
  // No picture has been set. Asking for the canvas creates a bitmap of the image's present size,
  // 50 by 40, and the drawing goes into it.
  image->Canvas().Brush.Color = clRed;
  image->Canvas().FillRect(Rect(10, 10, 20, 20));
  EXPECT_EQ(image->Picture.Kind(), TPictureKind::Bitmap);
  EXPECT_EQ(image->Picture.Width(), 50);
  EXPECT_EQ(image->Picture.Bitmap().Pixel(15, 15), clRed);
  TBitmap b = uitest::Render(form);
  EXPECT_EQ(b.Pixel(15, 15), clRed);
  EXPECT_EQ(b.Pixel(5, 5), clWhite);
  image->SetStretch(true);
  image->SetBounds(0, 0, 100, 80);
  // The 50 by 40 bitmap fills 100 by 80, so the red square from 10 to 20 now reaches from 20 to 40
  // and covers (30, 30).
  EXPECT_EQ(uitest::Render(form).Pixel(30, 30), clRed);  // stretched twice

  // Transparent: the bitmap's bottom-left colour lets the form show.
  image->SetStretch(false);
  image->SetTransparent(true);
  EXPECT_EQ(uitest::Render(form).Pixel(5, 5), clWhite);
  // Up to here a see-through pixel and a painted white one look the same on the white form. With a
  // green ground, white at (5, 5) proves that the bottom-left colour is left out, while the red
  // square stays.
  image->Canvas().Brush.Color = clGreen;
  image->Canvas().FillRect(Rect(0, 0, 50, 40));
  image->Canvas().Brush.Color = clRed;
  image->Canvas().FillRect(Rect(10, 10, 20, 20));
  b = uitest::Render(form);
  EXPECT_EQ(b.Pixel(5, 5), clWhite);
  EXPECT_EQ(b.Pixel(15, 15), clRed);

  auto* box = new TPaintBox(&form);
  box->SetParent(&form);
  box->SetBounds(160, 50, 20, 20);
  box->OnPaint = [box](TObject*) {
    box->PaintCanvas->Brush.Color = clPurple;
    box->PaintCanvas->FillRect(Rect(0, 0, 100, 100));  // clipped to the box
  };
  b = uitest::Render(form);
  EXPECT_EQ(b.Pixel(165, 55), clPurple);
  // The box ends at x = 180, so the fill of 100 by 100 must not show at 185.
  EXPECT_EQ(b.Pixel(185, 55), clWhite);

  auto* shape = new TShape(&form);
  shape->SetParent(&form);
  shape->SetBounds(120, 10, 30, 20);
  // The brush alone is set; the black outline comes from the default pen.
  shape->SetBrush(TBrush{clNavy, bsSolid, nullptr});
  b = uitest::Render(form);
  EXPECT_EQ(b.Pixel(120, 10), clBlack);  // the pen outline
  EXPECT_EQ(b.Pixel(135, 20), clNavy);
  // The shape spans 120 to 149, so x = 150 is the first column outside it.
  EXPECT_EQ(b.Pixel(150, 20), clWhite);
}

}  // namespace

namespace {

TEST(FlatButtons, FaceShowsOnlyUnderThePointer) {
  uitest::EnsureApplication();
  TForm form;
  form.SetClientSize(200, 100);
  form.SetBorderStyle(bsNone);
  form.SetColor(clWhite);
  Application.SetMainForm(&form);
  form.Show();
  auto* b = new TSpeedButton(&form);
  b->SetParent(&form);
  b->SetBounds(10, 10, 40, 30);
  b->Flat = true;
  // White is the form showing through: a flat button paints no face or frame at rest. Black at the
  // same corner is the frame that appears under the pointer.
  EXPECT_EQ(uitest::Render(*b).Pixel(0, 0), clWhite);
  uitest::MoveTo(*b, 5, 5, 0);
  EXPECT_EQ(uitest::Render(*b).Pixel(0, 0), clBlack);
  uitest::MoveTo(form, 150, 80, 0);
  EXPECT_EQ(uitest::Render(*b).Pixel(0, 0), clWhite);
  Application.SetMainForm(nullptr);
}

}  // namespace

namespace {

TEST(MouseEvents, DoubleClickSequenceAndRightButton) {
  uitest::EnsureApplication();
  TForm form;
  form.SetClientSize(200, 100);
  form.SetBorderStyle(bsNone);
  Application.SetMainForm(&form);
  form.Show();
  auto* p = new TPanel(&form);
  p->SetParent(&form);
  p->SetBounds(10, 10, 50, 50);
  std::vector<std::string> log;
  p->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    log.push_back(std::string("down") + (b == mbRight ? " right" : "") +
                  (s & ssDouble ? " double" : "") + " " + std::to_string(x) + "," + std::to_string(y));
  };
  p->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
  p->OnClick = [&](TObject*) { log.push_back("click"); };
  p->OnDblClick = [&](TObject*) { log.push_back("dblclick"); };
  // The click comes before the release event; the second press is a double click.
  uitest::DoubleClick(*p, 5, 6);
  // Coordinates are relative to the panel. The double click event comes before its own press
  // event, and the second release brings no further click.
  EXPECT_EQ(log, (std::vector<std::string>{"down 5,6", "click", "up", "dblclick", "down double 5,6", "up"}));
  log.clear();
  uitest::Press(*p, 1, 2, mbRight);
  uitest::Release(*p, 1, 2, mbRight);
  // The right button reports press and release but makes no click.
  EXPECT_EQ(log, (std::vector<std::string>{"down right 1,2", "up"}));
  Application.SetMainForm(nullptr);
}

}  // namespace

namespace {

// Painting what was invalidated: the united rectangles of the controls that
// changed, through their parents to their place on the surface; the rest of
// the surface is left as it is, and a moved control leaves no trace.
class PartialPaintTest : public MainFormTest {
 protected:
  // Reads the surface as it stands, without painting first, so leftovers of earlier painting stay
  // visible.
  TColor At(int x, int y) { return Application.SurfaceCanvas().Pixel(x, y); }
  // Writes past the controls in a colour none of them uses. A mark that survives shows that its
  // pixel was not painted again.
  void Mark(int x, int y) { Application.SurfaceCanvas().SetPixel(x, y, clFuchsia); }
};

TEST_F(PartialPaintTest, OnlyTheInvalidatedPartIsPaintedAgain) {
  auto* panel = new TPanel(main);
  panel->SetParent(main);
  panel->SetBounds(100, 100, 200, 100);
  panel->SetBevelOuter(bvNone);
  panel->SetColor(clBlue);
  auto* inner = new TPanel(main);
  inner->SetParent(panel);
  inner->SetBevelOuter(bvNone);
  inner->SetBounds(10, 10, 20, 20);
  inner->SetColor(clRed);
  auto* corner = new TPanel(main);
  corner->SetParent(main);
  corner->SetBevelOuter(bvNone);
  corner->SetBounds(400, 300, 10, 10);
  // A full paint first, so that the marks are set on a finished surface and nothing from the setup
  // is left to paint.
  Application.PaintSurface();
  Mark(5, 5);      // outside everything that will change
  Mark(115, 115);  // inside the inner panel
  Mark(150, 150);  // inside the outer panel only
  inner->Invalidate();
  Application.PaintInvalidated();
  EXPECT_EQ(At(5, 5), clFuchsia);
  EXPECT_EQ(At(115, 115), clRed);
  EXPECT_EQ(At(150, 150), clFuchsia);
  // Two changes far apart: both places (and what lies between) are painted.
  Mark(115, 115);
  inner->Invalidate();
  corner->SetColor(clGreen);
  Application.PaintInvalidated();
  EXPECT_EQ(At(115, 115), clRed);
  EXPECT_EQ(At(405, 305), clGreen);
  // The inner panel at (110, 110) and the corner ending at (410, 310) unite into one rectangle
  // that contains (150, 150), so the mark left there earlier goes too. (5, 5) is outside it.
  EXPECT_EQ(At(150, 150), clBlue);
  EXPECT_EQ(At(5, 5), clFuchsia);
  // A move paints the old place (the parent shows there) and the new one.
  inner->SetLeft(100);
  Application.PaintInvalidated();
  // The inner panel moves from x = 110 to x = 200 on the form, so 115 now shows the outer panel's
  // blue and 205 the inner panel's red.
  EXPECT_EQ(At(115, 115), clBlue);
  EXPECT_EQ(At(205, 115), clRed);
  // Invalidating the application paints it all.
  Application.Invalidate();
  Application.PaintInvalidated();
  EXPECT_EQ(At(5, 5), clWhite);
}

}  // namespace
