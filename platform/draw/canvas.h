#pragma once
// A canvas draws on a software surface (a form's surface or a bitmap's).
//
// Coordinates follow the classic rules: a rectangle (l, t, r, b) covers the
// pixels l..r-1 and t..b-1; Rectangle fills with the brush and draws the pen
// outline inside that area; LineTo leaves out its end point.
//
// Controls draw in their own coordinates: a canvas has an origin (where its
// (0, 0) lies on the surface) and a clip rectangle; TCanvasState moves both
// for a scope and restores them, with pen, brush and font, afterwards.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/draw/colors.h"
#include "platform/draw/font.h"

struct SDL_Surface;
class TBitmap;
class TPicture;

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  bool operator==(const TSize&) const = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
  bool Contains(TPoint p) const { return Contains(p.X, p.Y); }
  TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
  TRect Inflate(int dx, int dy) const { return {Left - dx, Top - dy, Right + dx, Bottom + dy}; }
  TRect Intersect(const TRect& o) const;  // empty rectangles come out as {0,0,0,0}
  bool operator==(const TRect&) const = default;
};

constexpr TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }
constexpr TRect Bounds(int l, int t, int w, int h) { return {l, t, l + w, t + h}; }

enum TPenStyle { psSolid, psDot, psClear };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
  bool operator==(const TPen&) const = default;
};

// bsPattern repeats Brush.Bitmap (8x8 or any size) aligned to the canvas
// origin; the hatch styles draw their lines in Brush.Color and leave the
// background as it is.
enum TBrushStyle {
  bsSolid,
  bsClear,
  bsPattern,
  bsHorizontal,
  bsVertical,
  bsFDiagonal,
  bsBDiagonal,
  bsCross,
  bsDiagCross,
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
  const TBitmap* Bitmap = nullptr;  // for bsPattern; not owned
  bool operator==(const TBrush&) const = default;
};

// DrawText flags.
enum : unsigned {
  dtLeft = 0,
  dtCenter = 1,
  dtRight = 2,
  dtTop = 0,
  dtVCenter = 4,
  dtBottom = 8,
  dtWordBreak = 0x10,
  dtSingleLine = 0x20,
  dtExpandTabs = 0x40,
  dtNoClip = 0x100,
  dtCalcRect = 0x400,
  dtNoPrefix = 0x800,
};

class TCanvas {
 public:
  explicit TCanvas(SDL_Surface* target = nullptr);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // The surface drawn on (not owned). Setting it resets origin and clip.
  void SetTarget(SDL_Surface* target);
  SDL_Surface* Target() const { return target_; }
  int SurfaceWidth() const;
  int SurfaceHeight() const;

  TPen Pen;
  TBrush Brush;
  TFont Font;
  TPoint PenPos;
  // Runs after each drawing operation (not after measuring or state changes).
  std::function<void()> OnChange;

  // Origin (surface position of the canvas's (0, 0)) and clip rectangle in
  // canvas coordinates.
  TPoint Origin() const { return origin_; }
  TRect ClipRect() const;
  void SetOrigin(TPoint origin) { origin_ = origin; }
  void MoveOrigin(int dx, int dy) { origin_.X += dx; origin_.Y += dy; }
  void IntersectClip(const TRect& r);  // in canvas coordinates
  void ResetClip();                    // the whole surface

  // Shapes.
  void FillRect(const TRect& r);   // brush only
  void FrameRect(const TRect& r);  // one pixel in the brush colour
  void Rectangle(const TRect& r);
  void Rectangle(int l, int t, int r, int b) { Rectangle(TRect{l, t, r, b}); }
  void RoundRect(const TRect& r, int cornerW, int cornerH);
  void Ellipse(const TRect& r);
  void Polygon(const std::vector<TPoint>& points);
  void Polyline(const std::vector<TPoint>& points);
  void MoveTo(int x, int y) { PenPos = {x, y}; }
  void LineTo(int x, int y);
  TColor Pixel(int x, int y) const;  // clNone outside the surface or clip
  void SetPixel(int x, int y, TColor c);
  // Rings of `width` pixels: top and left in topLeft, bottom and right in
  // bottomRight (the top-right and bottom-left corner pixels belong to the
  // bottom-right colour); r shrinks by width on each side.
  void Frame3D(TRect& r, TColor topLeft, TColor bottomRight, int width);

  // Text (Windows-1252). A solid brush fills the text's cell first, a clear
  // brush leaves the background.
  void TextOut(int x, int y, const std::string& text);
  void TextRect(const TRect& r, int x, int y, const std::string& text);
  int TextWidth(const std::string& text);
  int TextHeight(const std::string& text);
  TSize TextExtent(const std::string& text);
  // Lays out and draws text in r by the dt* flags; returns the text height.
  // With dtCalcRect nothing is drawn and r gets the text's extent (its right
  // and bottom change). Without dtNoPrefix "&&" draws "&" and a single "&"
  // underlines the character after it. Lines break at CR/LF unless
  // dtSingleLine; dtWordBreak wraps at blanks.
  int DrawText(const std::string& text, TRect& r, unsigned flags);

  // Pictures and copies. Copies clip to the canvas and to the source, and
  // stretch by nearest pixel when the rectangles differ in size. Between two
  // indexed surfaces the palette indices are copied as they are (the
  // palettes are taken to be the same); otherwise by colour.
  void Draw(int x, int y, const TBitmap& bmp);
  void Draw(int x, int y, const TPicture& pic);
  void StretchDraw(const TRect& r, const TBitmap& bmp);
  void StretchDraw(const TRect& r, const TPicture& pic);
  void CopyRect(const TRect& dest, const TBitmap& src, const TRect& srcRect);
  void CopyRect(const TRect& dest, const TCanvas& src, const TRect& srcRect);
  // Copies all source pixels except those of the key colour.
  void TransparentCopy(const TRect& dest, const TBitmap& src, const TRect& srcRect, TColor key);
  // Same for an indexed bitmap: pixels of palette index `index` are left out.
  void TransparentCopyIndex(const TRect& dest, const TBitmap& src, const TRect& srcRect,
                            uint8_t index);
  // Paints `ink` wherever the source pixel is not the key colour (the mask
  // of a glyph in one colour).
  void StencilCopy(const TRect& dest, const TBitmap& src, const TRect& srcRect, TColor key,
                   TColor ink);
  // The classic brush copy: like CopyRect, with the key colour's pixels
  // painted in Brush.Color.
  void BrushCopy(const TRect& dest, const TBitmap& src, const TRect& srcRect, TColor key);

 private:
  friend class TCanvasState;
  struct DrawNotice;
  int drawing_ = 0;  // nesting depth of drawing operations
  SDL_Surface* target_ = nullptr;
  TPoint origin_;
  TRect clip_;  // surface coordinates
};

// Saves origin, clip, pen, brush and font; restores them when it ends.
// The constructor with bounds moves the origin to bounds' top left corner
// and clips to bounds (both given in the canvas's current coordinates).
class TCanvasState {
 public:
  explicit TCanvasState(TCanvas& canvas);
  TCanvasState(TCanvas& canvas, const TRect& bounds);
  ~TCanvasState();
  TCanvasState(const TCanvasState&) = delete;
  TCanvasState& operator=(const TCanvasState&) = delete;

 private:
  TCanvas& canvas_;
  TPoint origin_;
  TRect clip_;
  TPen pen_;
  TBrush brush_;
  TFont font_;
  TPoint penPos_;
};
