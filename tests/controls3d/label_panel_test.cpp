// TLabel3D and TPanel3D: the caption copy, tiling, the opaque rule.
#include "fixture.h"

#include "platform/draw/metafile.h"

namespace {

TBitmap MarkedTile(int w, int h) {
  // Blue with a red first column and row: each tile's top-left corner shows.
  TBitmap b(w, h);
  b.Canvas().Brush.Color = clBlue;
  b.Canvas().FillRect(Rect(0, 0, w, h));
  b.Canvas().Brush.Color = clRed;
  b.Canvas().FillRect(Rect(0, 0, w, 1));
  b.Canvas().FillRect(Rect(0, 0, 1, h));
  return b;
}

using LabelPanel3DTest = Controls3DTest;

TEST_F(LabelPanel3DTest, LabelCopyLiesAbstandRightAndDown) {
  auto* label = Add<TLabel3D>(20, 20, 10, 10);
  label->SetFontHeight(-24);
  label->SetFontStyle(fsBold);
  label->SetFarbe3D(clRed);
  label->SetAbstand(2);
  label->SetAutoSize(false);
  label->SetBounds(20, 20, 80, 40);
  label->SetCaption("HI");
  TBitmap b = uitest::Render(*label);
  TBox text = BoxOf(b, clBlack), copy = BoxOf(b, clRed);
  ASSERT_FALSE(text.Empty());
  ASSERT_FALSE(copy.Empty());
  EXPECT_EQ(copy.right, text.right + 2);
  EXPECT_EQ(copy.bottom, text.bottom + 2);
  EXPECT_GE(copy.left, text.left);
  EXPECT_EQ(b.Pixel(79, 39), clWhite);  // transparent: the form shows

  label->SetFont3D(false);
  EXPECT_TRUE(BoxOf(uitest::Render(*label), clRed).Empty());
  label->SetFont3D(true);
  label->SetCaption("");
  EXPECT_TRUE(BoxOf(uitest::Render(*label), clRed).Empty());
}

// Label and panel, each alignment: the copy lies where the caption is,
// Abstand right and down, laid out as the caption is (a right-aligned
// caption's copy is cut at the control's right edge, as any copy there).
TEST_F(LabelPanel3DTest, CopyFollowsTheCaptionsAlignment) {
  auto* label = Add<TLabel3D>(10, 10, 10, 10);
  auto* panel = Add<TPanel3D>(10, 80, 10, 10);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 160, 40);
  panel->SetBounds(10, 80, 160, 40);
  panel->SetBevelOuter(bvNone);
  panel->SetBevelWidth(0);
  panel->SetColor(clWhite);
  for (int which = 0; which < 2; ++which)
    for (TAlignment a : {taLeftJustify, taCenter, taRightJustify}) {
      TControl* c = which ? static_cast<TControl*>(panel) : label;
      if (which) {
        panel->SetFontHeight(-24), panel->SetFarbe3D(clRed), panel->SetAbstand(2);
        panel->SetAlignment(a), panel->SetCaption("HIM");
      } else {
        label->SetFontHeight(-24), label->SetFarbe3D(clRed), label->SetAbstand(2);
        label->SetAlignment(a), label->SetCaption("HIM");
      }
      TBitmap b = uitest::Render(*c);
      TBox text = BoxOf(b, clBlack), copy = BoxOf(b, clRed);
      const std::string what = std::string(which ? "panel " : "label ") + std::to_string(a);
      ASSERT_FALSE(text.Empty()) << what;
      EXPECT_EQ(copy.left, text.left + 2) << what;
      EXPECT_EQ(copy.top, text.top + 2) << what;
      EXPECT_EQ(copy.bottom, text.bottom + 2) << what;
      if (a == taRightJustify) EXPECT_EQ(copy.right, std::min(text.right + 2, 159)) << what;
      else EXPECT_EQ(copy.right, text.right + 2) << what;
    }
  // A wrapped label's copy wraps as its caption does.
  label->SetAlignment(taCenter);
  label->SetWordWrap(true);
  label->SetBounds(10, 10, 60, 90);
  label->SetCaption("HI HIM");
  TBitmap b = uitest::Render(*label);
  TBox text = BoxOf(b, clBlack), copy = BoxOf(b, clRed);
  EXPECT_EQ(copy.left, text.left + 2);
  EXPECT_EQ(copy.bottom, text.bottom + 2);
}

TEST_F(LabelPanel3DTest, AutoSizedLabelCutsItsCopy) {
  auto* label = Add<TLabel3D>(20, 20, 10, 10);
  label->SetFontHeight(-24);
  label->SetFarbe3D(clRed);
  label->SetAbstand(3);
  label->SetCaption("MW");
  TBitmap whole = uitest::Render(*main);
  TBox copy = BoxOf(whole, clRed);
  ASSERT_FALSE(copy.Empty());
  EXPECT_LE(copy.right, label->Left() + label->Width() - 1);
  EXPECT_LE(copy.bottom, label->Top() + label->Height() - 1);
}

TEST_F(LabelPanel3DTest, SettersRepaintOnlyOnChange) {
  auto* label = Add<TLabel3D>(0, 0, 10, 10);
  auto* panel = Add<TPanel3D>(0, 50, 100, 50);
  struct Case {
    const char* what;
    std::function<void()> set;
    bool repaint;
  };
  const Case cases[] = {
      {"label Farbe3D same", [&] { label->SetFarbe3D(clWhite); }, false},
      {"label Farbe3D new", [&] { label->SetFarbe3D(clRed); }, true},
      {"label Abstand same", [&] { label->SetAbstand(1); }, false},
      {"label Abstand new", [&] { label->SetAbstand(2); }, true},
      {"label Font3D same", [&] { label->SetFont3D(true); }, false},
      {"label Font3D new", [&] { label->SetFont3D(false); }, true},
      {"panel Farbe3D same", [&] { panel->SetFarbe3D(clWhite); }, false},
      {"panel Abstand new", [&] { panel->SetAbstand(2); }, true},
  };
  for (const Case& c : cases) {
    Application.PaintSurface();
    ASSERT_FALSE(Application.NeedsPaint());
    c.set();
    EXPECT_EQ(Application.NeedsPaint(), c.repaint) << c.what;
  }
}

TEST_F(LabelPanel3DTest, BitmapTilesAreCutAtTheEdges) {
  auto* panel = Add<TPanel3D>(0, 0, 632, 453);
  panel->Picture.SetBitmap(MarkedTile(100, 100));
  TBitmap b = uitest::Render(*panel);
  std::vector<int> columns, rows;
  for (int x = 0; x < 632; ++x)
    if (b.Pixel(x, 50) == clRed) columns.push_back(x);
  for (int y = 0; y < 453; ++y)
    if (b.Pixel(50, y) == clRed) rows.push_back(y);
  EXPECT_EQ(columns, (std::vector<int>{1, 101, 201, 301, 401, 501, 601}));
  EXPECT_EQ(rows, (std::vector<int>{1, 101, 201, 301, 401}));
  EXPECT_EQ(b.Pixel(630, 50), clBlue);  // the last tile is cut at 631
  EXPECT_EQ(b.Pixel(631, 50), clBtnShadow);
  EXPECT_EQ(b.Pixel(50, 452), clBtnShadow);
  EXPECT_EQ(b.Pixel(0, 50), clBtnHighlight);
}

TEST_F(LabelPanel3DTest, TilesStartAtBevelWidthEvenWithoutBevel) {
  auto* panel = Add<TPanel3D>(0, 0, 50, 50);
  panel->SetColor(clLime);
  panel->SetBevelOuter(bvNone);
  panel->SetBevelWidth(3);
  panel->Picture.SetBitmap(MarkedTile(20, 20));
  TBitmap b = uitest::Render(*panel);
  EXPECT_EQ(b.Pixel(3, 3), clRed);
  // The strips around the tiles are not painted by the panel: the form shows.
  EXPECT_EQ(b.Pixel(1, 10), clWhite);
  EXPECT_EQ(b.Pixel(48, 10), clWhite);
}

TEST_F(LabelPanel3DTest, OtherPictureKindsStretchIntoEachTile) {
  TMetafileWriter w(100, 100);
  w.SetPen(clRed, 1, true);
  w.SetBrush(clRed);
  w.Rectangle(Rect(0, 0, 50, 100));
  w.SetBrush(clBlue);
  w.Rectangle(Rect(50, 0, 100, 100));
  auto* panel = Add<TPanel3D>(0, 0, 150, 102);
  TMetafile mf;
  std::vector<uint8_t> bytes = w.Bytes();
  ASSERT_TRUE(mf.LoadFromMemory(bytes.data(), bytes.size()));
  panel->Picture.SetMetafile(mf);
  TBitmap b = uitest::Render(*panel);
  // Second tile 101..149 is cut to 48 pixels: the whole picture squeezed in.
  EXPECT_EQ(b.Pixel(105, 50), clRed);
  EXPECT_EQ(b.Pixel(145, 50), clBlue);
  // A bitmap tile is only cropped: its left part shows.
  TBitmap half(100, 100);
  half.Canvas().Brush.Color = clRed;
  half.Canvas().FillRect(Rect(0, 0, 50, 100));
  half.Canvas().Brush.Color = clBlue;
  half.Canvas().FillRect(Rect(50, 0, 100, 100));
  panel->Picture.SetBitmap(half);
  b = uitest::Render(*panel);
  EXPECT_EQ(b.Pixel(145, 50), clRed);
}

TEST_F(LabelPanel3DTest, OpaqueRuleRunsOnPictureChangeOnly) {
  auto* panel = Add<TPanel3D>(0, 0, 120, 80);
  EXPECT_FALSE(panel->Opaque());
  panel->Picture.SetBitmap(MarkedTile(120, 80));
  EXPECT_TRUE(panel->Opaque());
  panel->SetBounds(0, 0, 200, 100);
  EXPECT_TRUE(panel->Opaque());
  panel->Picture.SetBitmap(MarkedTile(120, 80));
  EXPECT_FALSE(panel->Opaque());
  // Without a picture the face is the colour.
  panel->Picture.Clear();
  panel->SetColor(clLime);
  EXPECT_EQ(uitest::Render(*panel).Pixel(60, 40), clLime);
}

// The tiled face is kept between paints: drawing on the picture, a new
// picture, a new size and a new bevel all show at once in every tile; and the
// form below is painted exactly where the panel leaves it showing.
TEST_F(LabelPanel3DTest, KeptTilesFollowEveryChange) {
  main->SetColor(clLime);
  auto* panel = Add<TPanel3D>(0, 0, 632, 453);
  panel->SetBevelWidth(2);
  panel->Picture.SetBitmap(MarkedTile(100, 100));
  auto surface = [] {
    Application.PaintSurface();
    TBitmap b(632, 453);
    b.Canvas().CopyRect(Rect(0, 0, 632, 453), Application.SurfaceCanvas(), Rect(0, 0, 632, 453));
    return b;
  };
  EXPECT_EQ(surface().Pixel(302, 302), clRed);
  panel->Picture.Bitmap().Canvas().Brush.Color = clYellow;
  panel->Picture.Bitmap().Canvas().FillRect(Rect(0, 0, 1, 1));
  TBitmap b = surface();
  EXPECT_EQ(b.Pixel(2, 2), clYellow);
  EXPECT_EQ(b.Pixel(302, 302), clYellow);
  EXPECT_EQ(b.Pixel(303, 302), clRed);
  panel->Picture.SetBitmap(MarkedTile(50, 50));
  EXPECT_EQ(surface().Pixel(52, 52), clRed);
  panel->SetBounds(0, 0, 300, 200);
  b = surface();
  EXPECT_EQ(b.Pixel(252, 152), clRed);
  EXPECT_EQ(b.Pixel(400, 300), clLime);  // the form where the panel no longer is
  panel->SetAlign(alClient);
  panel->SetBevelOuter(bvNone);  // the ring of the bevel's width is left unpainted
  EXPECT_EQ(surface().Pixel(0, 0), clLime);
}

TEST_F(LabelPanel3DTest, PanelCaptionCopy) {
  auto* panel = Add<TPanel3D>(0, 0, 200, 60);
  panel->SetFontHeight(-20);
  panel->SetFarbe3D(clRed);
  panel->SetAbstand(2);
  panel->SetAlignment(taLeftJustify);
  panel->SetCaption("EE");
  TBitmap b = uitest::Render(*panel);
  TBox text = BoxOf(b, clBlack), copy = BoxOf(b, clRed);
  ASSERT_FALSE(copy.Empty());
  EXPECT_EQ(copy.right, text.right + 2);
  EXPECT_EQ(copy.bottom, text.bottom + 2);
  // Vertically centred on the height of one line.
  int h = TFont{panel->Font()}.LineHeight();
  EXPECT_GE(text.top, (60 - h) / 2);
  EXPECT_LT(text.bottom, (60 - h) / 2 + h);
}

}  // namespace
