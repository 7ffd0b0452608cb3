// TSpeedButton3D: states, groups, the remembered state, glyphs and layout.
#include "fixture.h"

namespace {

class SpeedButton3DTest : public Controls3DTest {
 protected:
  TSpeedButton3D* Button(int left, int group = 0) {
    auto* b = Add<TSpeedButton3D>(left, 10, 60, 30);
    b->SetCaption("Go");
    b->SetGroupIndex(group);
    return b;
  }
  // The face is sunken when the top-left inner pixel is the shadow colour.
  bool Sunken(TControl& b) { return uitest::Render(b).Pixel(1, 1) == clBtnShadow; }
  bool Patterned(TControl& b) {
    TBitmap img = uitest::Render(b);
    return img.Pixel(3, 3) == clWhite && img.Pixel(4, 3) == clSilver && img.Pixel(3, 4) == clSilver;
  }
};

TEST_F(SpeedButton3DTest, ConstructorDefaults) {
  TSpeedButton3D b;
  EXPECT_EQ(b.Width(), 25);
  EXPECT_EQ(b.Height(), 25);
  EXPECT_EQ(b.Spacing(), 4);
  EXPECT_EQ(b.Margin(), -1);
  EXPECT_EQ(b.Layout(), blGlyphLeft);
  EXPECT_TRUE(b.Font3D());
  EXPECT_TRUE(b.ParentFont());
  EXPECT_EQ(b.NumGlyphs(), 1);
}

TEST_F(SpeedButton3DTest, PlainButtonStateMachine) {
  auto* b = Button(10);
  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  uitest::Press(*b);
  EXPECT_EQ(b->State(), bsDown);
  EXPECT_TRUE(Sunken(*b));
  uitest::MoveTo(*b, 100, 5);
  EXPECT_EQ(b->State(), bsUp);
  uitest::MoveTo(*b, 5, 5);
  EXPECT_EQ(b->State(), bsDown);
  uitest::Release(*b, 5, 5);
  EXPECT_EQ(b->State(), bsUp);
  EXPECT_EQ(clicks, 1);
  // Pressed inside and let go outside: no click, the old look back.
  uitest::Press(*b);
  uitest::MoveTo(*b, -5, 5);
  uitest::Release(*b, -5, 5);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->State(), bsUp);
  EXPECT_FALSE(Sunken(*b));
  // SetDown without a group keeps the button up.
  b->SetDown(true);
  EXPECT_FALSE(b->Down());
}

TEST_F(SpeedButton3DTest, GroupKeepsOneDown) {
  auto* a = Button(10, 1);
  auto* b = Button(80, 1);
  auto* other = Button(150, 2);
  int clicks = 0;
  a->OnClick = [&](TObject*) { ++clicks; };
  other->SetDown(true);
  uitest::Click(*a);
  EXPECT_TRUE(a->Down());
  EXPECT_EQ(a->State(), bsExclusive);
  EXPECT_TRUE(Patterned(*a));
  uitest::Click(*b);
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(other->Down());  // another group
  // AllowAllUp False: clicking the down button leaves it down and still clicks.
  uitest::Click(*b);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(b->State(), bsExclusive);
  b->SetDown(false);
  EXPECT_TRUE(b->Down());
  uitest::Click(*a);
  EXPECT_EQ(clicks, 2);
  // Pressed inside and let go outside: a down button stays exclusive.
  uitest::Press(*a);
  EXPECT_EQ(a->State(), bsExclusive);
  uitest::Release(*a, -5, -5);
  EXPECT_EQ(a->State(), bsExclusive);
  EXPECT_EQ(clicks, 2);

  // AllowAllUp is shared by the group; then the down one clicks up.
  b->SetAllowAllUp(true);
  EXPECT_TRUE(a->AllowAllUp());
  EXPECT_FALSE(other->AllowAllUp());
  uitest::Click(*a);
  EXPECT_FALSE(a->Down());
  EXPECT_EQ(a->State(), bsUp);

  // Force-up works whatever the group allows.
  b->SetAllowAllUp(false);
  b->SetDown(true);
  b->ForceUp();
  EXPECT_FALSE(b->Down());
  EXPECT_FALSE(Sunken(*b));
}

TEST_F(SpeedButton3DTest, PlainAndThreeDButtonsFormSeparateGroups) {
  auto* a = Button(10, 1);
  auto* plain = Add<TSpeedButton>(80, 10, 60, 30);
  plain->SetGroupIndex(1);
  a->SetDown(true);
  plain->SetDown(true);
  EXPECT_TRUE(a->Down());
  EXPECT_TRUE(plain->Down());
}

TEST_F(SpeedButton3DTest, DisabledDownButtonComesBackDown) {
  auto* a = Button(10, 1);
  a->SetFontColor(clRed);
  a->SetDown(true);
  a->SetEnabled(false);
  EXPECT_TRUE(Sunken(*a));
  TBitmap img = uitest::Render(*a);
  EXPECT_EQ(a->State(), bsDisabled);
  EXPECT_EQ(a->SavedState(), bsExclusive);
  // The disabled caption shows only the white and gray copies.
  TRect inner = Rect(2, 2, 58, 28);
  EXPECT_EQ(CountOf(img, clRed, inner), 0);
  EXPECT_GT(CountOf(img, clGray, inner), 0);
  a->SetEnabled(true);
  uitest::Render(*a);
  EXPECT_EQ(a->State(), bsExclusive);
  EXPECT_TRUE(a->Down());
  EXPECT_TRUE(Patterned(*a));

  // The platform's plain button forgets the sunken face while disabled.
  auto* plain = Add<TSpeedButton>(100, 10, 60, 30);
  plain->SetGroupIndex(3);
  plain->SetDown(true);
  plain->SetEnabled(false);
  EXPECT_FALSE(Sunken(*plain));
}

// Buttons on a disabled panel (the frame's column during a match, the
// kick-off after full time) take no input and are drawn disabled: the 3D
// button keeps its sunken face and comes back down, the plain one greys too;
// the window shows it as soon as the panel changes.
TEST_F(SpeedButton3DTest, ButtonsOnADisabledPanelAreDrawnDisabled) {
  auto* panel = new TPanel(main);
  panel->SetParent(main);
  panel->SetBounds(0, 0, 200, 50);
  auto* down = new TSpeedButton3D(main);
  down->SetParent(panel);
  down->SetBounds(10, 10, 60, 30);
  down->SetCaption("Go");
  down->SetGroupIndex(1);
  down->SetFontColor(clRed);
  down->SetDown(true);
  auto* up = new TSpeedButton3D(main);
  up->SetParent(panel);
  up->SetBounds(70, 10, 60, 30);
  up->SetCaption("Go");
  up->SetFontColor(clRed);
  auto* plain = new TSpeedButton(main);
  plain->SetParent(panel);
  plain->SetBounds(130, 10, 60, 30);
  plain->SetCaption("Go");
  plain->SetFontColor(clRed);
  auto surface = [] {
    Application.PaintInvalidated();
    TBitmap b(200, 50);
    b.Canvas().CopyRect(Rect(0, 0, 200, 50), Application.SurfaceCanvas(), Rect(0, 0, 200, 50));
    return b;
  };
  auto caption = [](const TBitmap& b, int left, TColor c) { return CountOf(b, c, Rect(left + 2, 12, left + 58, 38)); };
  Application.PaintSurface();
  TBitmap on = surface();
  for (int left : {10, 70, 130}) {
    EXPECT_GT(caption(on, left, clRed), 0) << left;
    EXPECT_EQ(caption(on, left, clGray), 0) << left;
  }
  panel->SetEnabled(false);
  TBitmap off = surface();
  for (int left : {10, 70, 130}) {
    EXPECT_EQ(caption(off, left, clRed), 0) << left;
    EXPECT_GT(caption(off, left, clGray), 0) << left;
  }
  EXPECT_EQ(down->State(), bsDisabled);
  EXPECT_EQ(down->SavedState(), bsExclusive);
  EXPECT_EQ(off.Pixel(11, 11), clBtnShadow);  // still sunken
  int clicks = 0;
  up->OnClick = [&](TObject*) { ++clicks; };
  uitest::WindowMouseDown(100, 25);
  uitest::WindowMouseUp(100, 25);
  EXPECT_EQ(clicks, 0);
  panel->SetEnabled(true);
  TBitmap back = surface();
  EXPECT_EQ(down->State(), bsExclusive);
  EXPECT_GT(caption(back, 10, clRed), 0);
  EXPECT_EQ(back.Pixel(13, 13), clWhite);  // the pattern of a down button again
}

TEST_F(SpeedButton3DTest, DisabledWhileHeldIsNotDrawnPressedLater) {
  auto* b = Button(10);
  int ups = 0;
  b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
  uitest::Press(*b);
  EXPECT_EQ(b->State(), bsDown);
  b->SetEnabled(false);  // as a repeat timer does at the end of its range
  uitest::Render(*b);
  uitest::Release(*b);
  EXPECT_EQ(ups, 0);  // a control disabled while held gets no release
  b->SetEnabled(true);
  uitest::Render(*b);
  EXPECT_EQ(b->State(), bsUp);
  EXPECT_FALSE(Sunken(*b));
}

TEST_F(SpeedButton3DTest, MouseDownHandlerRunsBeforeTheStateChange) {
  auto* b = Button(10);
  b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { b->SetEnabled(false); };
  uitest::Press(*b);
  EXPECT_FALSE(b->Dragging());
  EXPECT_NE(b->State(), bsDown);
}

TEST_F(SpeedButton3DTest, DoubleClickOnlyWhileDown) {
  auto* b = Button(10, 1);
  b->SetAllowAllUp(true);
  int doubles = 0, clicks = 0, downs = 0;
  b->OnDblClick = [&](TObject*) { ++doubles; };
  b->OnClick = [&](TObject*) { ++clicks; };
  b->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
  uitest::DoubleClick(*b);  // first click: down; second press: a double click while down
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(downs, 2);   // the second press is a press too
  EXPECT_EQ(clicks, 2);  // and its release clicks (up again)
  EXPECT_FALSE(b->Down());
  auto* plain = Button(100);
  plain->OnDblClick = [&](TObject*) { ++doubles; };
  uitest::DoubleClick(*plain);
  EXPECT_EQ(doubles, 1);
}

TEST_F(SpeedButton3DTest, CaptionCopyAndAccelerator) {
  auto* b = Button(10);
  b->SetCaption("Fish && &Chips");
  b->SetBounds(10, 10, 140, 30);
  b->SetFontHeight(-16);
  b->SetFontColor(clNavy);
  TBitmap img = uitest::Render(*b);
  TBox text = BoxOf(img, clNavy);
  ASSERT_FALSE(text.Empty());
  // The white copy shows one pixel right of and below the caption.
  TRect right = Rect(text.right + 1, text.top, text.right + 2, text.bottom + 2);
  EXPECT_GT(CountOf(img, clWhite, right), 0);
  EXPECT_GT(CountOf(img, clWhite, Rect(text.left, text.bottom + 1, text.right + 2, text.bottom + 2)), 0);
  b->SetFont3D(false);
  TBitmap flat = uitest::Render(*b);
  EXPECT_EQ(CountOf(flat, clWhite, right), 0);

  int clicks = 0;
  b->OnClick = [&](TObject*) { ++clicks; };
  EXPECT_TRUE(b->DialogChar('C'));
  EXPECT_FALSE(b->DialogChar('F'));
  uitest::Key('C', ssAlt);
  EXPECT_EQ(clicks, 2);
  b->SetEnabled(false);
  EXPECT_FALSE(b->DialogChar('C'));
}

TEST_F(SpeedButton3DTest, NumGlyphsFromTheBitmap) {
  struct Case {
    int w, h, numGlyphs;
  };
  const Case cases[] = {{64, 16, 4}, {80, 16, 1}, {32, 16, 2}, {16, 16, 1}, {30, 16, 3}, {0, 0, 3}};
  auto* b = Button(10);
  for (const Case& c : cases) {
    b->SetNumGlyphs(3);
    TBitmap bmp;
    if (c.w > 0) bmp = TBitmap(c.w, c.h);
    b->SetGlyph(bmp);
    EXPECT_EQ(b->NumGlyphs(), c.numGlyphs) << c.w << "x" << c.h;
  }
  b->SetNumGlyphs(7);
  EXPECT_EQ(b->NumGlyphs(), 4);
  b->SetNumGlyphs(0);
  EXPECT_EQ(b->NumGlyphs(), 4);
  b->SetNumGlyphs(-2);
  EXPECT_EQ(b->NumGlyphs(), 1);
  // Loading into the glyph keeps NumGlyphs.
  b->SetNumGlyphs(2);
  b->GetGlyph() = TBitmap(64, 16);
  EXPECT_EQ(b->NumGlyphs(), 2);
}

TEST_F(SpeedButton3DTest, GlyphTransparencyAndDisabledImage) {
  // A 10x10 glyph: green background (the key from the bottom-left pixel), a black square.
  TBitmap g(10, 10);
  g.Canvas().Brush.Color = clGreen;
  g.Canvas().FillRect(Rect(0, 0, 10, 10));
  g.Canvas().Brush.Color = clBlack;
  g.Canvas().FillRect(Rect(3, 3, 7, 7));
  auto* b = Add<TSpeedButton3D>(10, 10, 30, 30);
  b->SetGlyph(g);
  TBitmap img = uitest::Render(*b);
  EXPECT_EQ(CountOf(img, clGreen, Rect(0, 0, 30, 30)), 0);
  EXPECT_EQ(CountOf(img, clBlack, Rect(3, 3, 27, 27)), 16);
  b->SetEnabled(false);
  img = uitest::Render(*b);
  EXPECT_EQ(CountOf(img, clBlack, Rect(3, 3, 27, 27)), 0);
  EXPECT_EQ(CountOf(img, clGray, Rect(3, 3, 27, 27)), 16);
  EXPECT_EQ(CountOf(img, clWhite, Rect(3, 3, 27, 27)), 7);  // the white copy's uncovered edge
}

TEST_F(SpeedButton3DTest, LayoutFormulas) {
  // Content 20 x 20 at (2, 3); glyph 8 x 6; caption 6 x 4.
  const TRect client = Bounds(2, 3, 20, 20);
  struct Case {
    TButtonLayout layout;
    int margin, spacing;
    TPoint glyph;
    TPoint text;
  };
  const Case cases[] = {
      {blGlyphLeft, -1, 4, {2 + 1, 3 + 7}, {2 + 13, 3 + 8}},      // margin 10 - 18/2
      {blGlyphLeft, -1, -1, {2 + 2, 3 + 7}, {2 + 12, 3 + 8}},     // (20-14)/3 = 2
      {blGlyphLeft, 3, -1, {2 + 3, 3 + 7}, {2 + 12, 3 + 8}},      // (20-3-8)/2 - 3 = 1
      {blGlyphRight, 2, 4, {2 + 10, 3 + 7}, {2 + 0, 3 + 8}},
      {blGlyphTop, -1, 4, {2 + 6, 3 + 3}, {2 + 7, 3 + 13}},       // 10 - 14/2 = 3
      {blGlyphBottom, 1, 2, {2 + 6, 3 + 13}, {2 + 7, 3 + 7}},
  };
  for (const Case& c : cases) {
    TButtonLayoutResult r = CalcButtonLayout(client, {8, 6}, {6, 4}, c.layout, c.margin, c.spacing);
    EXPECT_EQ(r.glyph, c.glyph) << c.layout << " " << c.margin << " " << c.spacing;
    EXPECT_EQ(r.text, Bounds(c.text.X, c.text.Y, 6, 4)) << c.layout;
  }
  // No caption: spacing 0, the glyph centred.
  TButtonLayoutResult r = CalcButtonLayout(client, {8, 6}, {0, 0}, blGlyphLeft, -1, 4);
  EXPECT_EQ(r.glyph, (TPoint{2 + 6, 3 + 7}));
}

}  // namespace
