/*
 * Draws shapes, text and bitmaps on SDL surfaces. Each TCanvas drawing method moves its
 * coordinates by the origin, takes a Painter that holds the surface and the clip, and lets the
 * Painter, Blit, FastCopy or PaintText write the pixels. The canvas keeps its clip in surface
 * coordinates and ClipRect reports it in canvas coordinates, so the two must not be mixed. A
 * DrawNotice opened by the drawing methods makes nested calls count as one change for OnChange.
 * TCanvasState saves the drawing settings and puts them back, and a Painter must be taken after a
 * clip change because it holds a copy. Text layouts and rendered lines are remembered between
 * calls and hold pointers that are valid for one text cache generation only.
 */
#include "platform/draw/canvas.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/draw/bitmap.h"
#include "platform/draw/picture.h"
#include "platform/draw/pixels.h"
#include "platform/draw/textrender.h"

using namespace drawimpl;

TRect TRect::Intersect(const TRect& o) const {
  TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right),
          std::min(Bottom, o.Bottom)};
  // Rectangles that don't meet give a default rectangle instead of an inverted one, so callers can
  // test IsEmpty and never loop over a negative width.
  if (r.IsEmpty()) return {};
  return r;
}

namespace {

// The remainder in 0..m-1 for negative a too: the language gives -3 % 8 as -3, and this gives 5,
// so patterns run on evenly left of and above the origin.
int Mod(int a, int m) {
  int r = a % m;
  return r < 0 ? r + m : r;
}

// Half of v rounded down, where plain division rounds toward zero: 3 gives 1 and -3 gives -2. Text
// larger than its rectangle is centred by this without a jump where the difference turns negative.
int FloorHalf(int v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); }

TRect Normalized(TRect r) {
  if (r.Right < r.Left) std::swap(r.Left, r.Right);
  if (r.Bottom < r.Top) std::swap(r.Top, r.Bottom);
  return r;
}

// Tells whether a hatch style has ink at a place in its 8 by 8 cell; lx and ly must already be
// reduced to 0..7. The backward diagonal is lx + ly == 7, so it runs from (7, 0) to (0, 7).
bool HatchInk(TBrushStyle style, int lx, int ly) {
  switch (style) {
    case bsHorizontal: return ly == 0;
    case bsVertical: return lx == 0;
    case bsFDiagonal: return lx == ly;
    case bsBDiagonal: return lx + ly == 7;
    case bsCross: return lx == 0 || ly == 0;
    case bsDiagCross: return lx == ly || lx + ly == 7;
    default: return false;
  }
}

// Draws on one surface in surface coordinates, inside a clip rectangle.
struct Painter {
  SDL_Surface* s;
  // In surface coordinates and inside the surface: ResetClip sets it to the surface's size and
  // IntersectClip can only shrink it. The loops below write to memory without further checks
  // because of this.
  TRect clip;
  // Shifts the phase of hatches and patterns only. Coordinates given to the methods here have
  // already been moved by it.
  TPoint origin;

  bool Visible(int x, int y) const { return s && clip.Contains(x, y); }

  void Solid(const TRect& r, TColor c) {
    // Normalised first, so a rectangle given with swapped corners still fills, then cut to the
    // clip, which is what allows the raw writes below.
    TRect a = Normalized(r).Intersect(clip);
    if (!s || a.IsEmpty()) return;
    const Uint32 raw = MapColor(s, c);
    // Direct writes need four-byte pixels and a surface that may be touched without locking;
    // others go through SDL_FillRect.
    if (s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s)) {
      Uint8* const base = static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(a.Left) * 4;
      const int w = a.Width();
      if (w <= 8) {  // the lines of frames and bevels
        for (int y = a.Top; y < a.Bottom; ++y) {
          Uint32* row = reinterpret_cast<Uint32*>(base + static_cast<ptrdiff_t>(y) * s->pitch);
          for (int x = 0; x < w; ++x) row[x] = raw;
        }
        return;
      }
      // One row, doubled into itself, then copied down whole.
      Uint8* first = base + static_cast<ptrdiff_t>(a.Top) * s->pitch;
      const size_t bytes = static_cast<size_t>(w) * 4;
      // The narrow case has returned by now, so the row is at least nine pixels wide and these
      // eight fit.
      for (int x = 0; x < 8; ++x) reinterpret_cast<Uint32*>(first)[x] = raw;
      // The filled part doubles with each copy, and min stops it at the row's end. For 20 pixels,
      // 80 bytes, it grows 32, 64, 80. Source and target never overlap, as n is at most done.
      for (size_t done = 32; done < bytes;) {
        const size_t n = std::min(done, bytes - done);
        std::memcpy(first + done, first, n);
        done += n;
      }
      for (int y = a.Top + 1; y < a.Bottom; ++y)
        std::memcpy(base + static_cast<ptrdiff_t>(y) * s->pitch, first, bytes);
      return;
    }
    SDL_Rect sr{a.Left, a.Top, a.Width(), a.Height()};
    SDL_FillRect(s, &sr, raw);
  }

  // Fills r with the brush: clear paints nothing, solid and a pattern without pixels paint the
  // plain colour, a pattern tiles its bitmap, and a hatch writes just its ink and leaves the
  // pixels between as they were.
  void Brushed(const TRect& r, const TBrush& b) {
    if (b.Style == bsClear || !s) return;
    const TBitmap* pat = b.Bitmap;
    if (b.Style == bsSolid || (b.Style == bsPattern && (!pat || pat->Empty()))) {
      Solid(r, b.Color);
      return;
    }
    TRect a = Normalized(r).Intersect(clip);
    if (a.IsEmpty()) return;
    if (b.Style == bsPattern && s->format->BytesPerPixel == 4 && !SDL_MUSTLOCK(s)) {
      // Each pattern row in the target's values when first needed, then the
      // rows written from them.
      const int pw = pat->Width(), ph = pat->Height();
      std::vector<Uint32> rows(static_cast<size_t>(pw) * static_cast<size_t>(ph));
      std::vector<bool> mapped(static_cast<size_t>(ph), false);
      for (int y = a.Top; y < a.Bottom; ++y) {
        // Tiles are anchored at the canvas origin and not at the rectangle, so neighbouring fills
        // join without a seam. With origin 10 and a pattern 4 rows high, surface row 9 takes
        // pattern row 3.
        const int py = Mod(y - origin.Y, ph);
        Uint32* row = rows.data() + static_cast<size_t>(py) * static_cast<size_t>(pw);
        // Rows are converted on first use, so a fill lower than the pattern doesn't convert rows
        // it never shows, and a tall fill converts each one once.
        if (!mapped[static_cast<size_t>(py)]) {
          for (int i = 0; i < pw; ++i) row[i] = MapColor(s, pat->Pixel(i, py));
          mapped[static_cast<size_t>(py)] = true;
        }
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
        for (int x = a.Left, px = Mod(a.Left - origin.X, pw); x < a.Right; ++x) {
          out[x] = row[px];
          if (++px == pw) px = 0;
        }
      }
      return;
    }
    Uint32 ink = MapColor(s, b.Color);
    // Reached by hatches, and by patterns on surfaces that can't be written directly.
    for (int y = a.Top; y < a.Bottom; ++y) {
      for (int x = a.Left; x < a.Right; ++x) {
        int lx = x - origin.X, ly = y - origin.Y;
        if (b.Style == bsPattern) {
          WritePixel(s, x, y, pat->Pixel(Mod(lx, pat->Width()), Mod(ly, pat->Height())));
        } else if (HatchInk(b.Style, Mod(lx, 8), Mod(ly, 8))) {
          PutRaw(s, x, y, ink);
        }
      }
    }
  }

  // Brushed takes an exclusive right edge, hence the x1 + 1. An empty span has to be stopped here,
  // since Brushed would swap the reversed edges and paint.
  void Span(int y, int x0, int x1, const TBrush& b) {  // x0..x1 inclusive
    if (x1 >= x0) Brushed({x0, y, x1 + 1, y + 1}, b);
  }

  void PenDot(int x, int y, const TPen& pen, Uint32 raw) {
    int w = std::max(1, pen.Width);
    if (w == 1) {
      if (Visible(x, y)) PutRaw(s, x, y, raw);
      return;
    }
    int x0 = x - (w - 1) / 2, y0 = y - (w - 1) / 2;
    TRect a = TRect{x0, y0, x0 + w, y0 + w}.Intersect(clip);
    for (int yy = a.Top; yy < a.Bottom; ++yy)
      for (int xx = a.Left; xx < a.Right; ++xx) PutRaw(s, xx, yy, raw);
  }

  // A line without its end point, in 64-bit steps. A line that reaches far
  // outside the clip is first cut to a margin around it, so its length is
  // bounded by the target's size whatever the coordinates.
  void Line(int ix0, int iy0, int ix1, int iy1, const TPen& pen) {
    if (!s || pen.Style == psClear || clip.IsEmpty()) return;
    int64_t x0 = ix0, y0 = iy0, x1 = ix1, y1 = iy1;
    // Wide enough that a dot outside this box can't reach the clip with its pen square, so lines
    // lying wholly beyond one side can be dropped.
    const int64_t margin = std::max(1, pen.Width) + 2;
    const int64_t left = clip.Left - margin, right = clip.Right + margin;
    const int64_t top = clip.Top - margin, bottom = clip.Bottom + margin;
    if (std::max(x0, x1) < left || std::min(x0, x1) > right || std::max(y0, y1) < top ||
        std::min(y0, y1) > bottom)
      return;
    // Cutting rounds the new ends to whole pixels, which can shift the line's steps slightly.
    // Lines whose ends lie within this distance of the margin box are therefore stepped from their
    // true ends.
    const int64_t far = 4096;
    auto outside = [&](int64_t x, int64_t y) {
      return x < left - far || x > right + far || y < top - far || y > bottom + far;
    };
    if (outside(x0, y0) || outside(x1, y1)) {
      // Liang-Barsky against the margin box.
      double t0 = 0, t1 = 1;
      double dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
      // Narrows the kept part t0..t1 of the line by one side of the box. A negative p enters the
      // side and raises t0, a positive one leaves it and lowers t1, and zero means parallel, kept
      // if inside. For x from -10000 to 10000 and a box from -3 to 103, t0 is 0.49985 and t1 is
      // 0.50515, which gives the new ends -3 and 103.
      auto cut = [&](double p, double q) {
        if (p == 0) return q >= 0;
        double t = q / p;
        if (p < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        return t0 <= t1;
      };
      if (!cut(-dx, static_cast<double>(x0 - left)) || !cut(dx, static_cast<double>(right - x0)) ||
          !cut(-dy, static_cast<double>(y0 - top)) || !cut(dy, static_cast<double>(bottom - y0)))
        return;
      int64_t nx0 = x0 + std::llround(t0 * dx), ny0 = y0 + std::llround(t0 * dy);
      int64_t nx1 = x0 + std::llround(t1 * dx), ny1 = y0 + std::llround(t1 * dy);
      x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
    }
    Uint32 raw = MapColor(s, pen.Color);
    // Bresenham's error form: dx is the positive and dy the negated distance, and err holds the
    // balance between them, so one loop serves every slope.
    int64_t dx = x1 > x0 ? x1 - x0 : x0 - x1, dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
    int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t err = dx + dy;
    int n = 0;
    const bool thick = pen.Width > 1;
    std::vector<TPoint>& dots = ThickDots();
    dots.clear();
    // The test comes before the dot, so the end point is not painted and a line of no length
    // paints nothing. From (0,0) to (4,2) the dots are (0,0), (1,1), (2,1) and (3,2).
    while (!(x0 == x1 && y0 == y1)) {
      // A dotted pen paints every second step, counted from where the stepping began; a line that
      // was cut above starts its count at the cut.
      if (pen.Style != psDot || n % 2 == 0) {
        if (thick) dots.push_back({static_cast<int>(x0), static_cast<int>(y0)});
        else PenDot(static_cast<int>(x0), static_cast<int>(y0), pen, raw);
      }
      ++n;
      int64_t e2 = 2 * err;
      if (e2 >= dy) { err += dy; x0 += sx; }
      if (e2 <= dx) { err += dx; y0 += sy; }
    }
    // Thick lines are collected first and painted at once, because the squares of neighbouring
    // dots overlap and would write the same pixels again and again.
    if (thick) ThickLine(dots, pen.Width, raw);
  }

  // One buffer per thread that keeps its memory from line to line. Line clears it before use, and
  // its content is valid until the next line is drawn.
  static std::vector<TPoint>& ThickDots() {
    static thread_local std::vector<TPoint> dots;
    return dots;
  }

  // The squares of a thick pen at the line's dots, row by row: the dots run
  // monotonously in x and y and step at most two pixels, so the squares that
  // reach a row are a run of consecutive dots and cover one span of it. Each
  // visible pixel is written once, whatever the pen's width.
  void ThickLine(const std::vector<TPoint>& dots, int w, Uint32 raw) {
    if (dots.empty()) return;
    // The square reaches off pixels left of and above the dot, and an even width has its extra
    // pixel right and below: width 4 at column 10 covers 9 to 12.
    const int off = (w - 1) / 2;
    // The searches need to know which way the rows run. A level line counts as down; all its dots
    // share one row, so either direction would do.
    const bool down = dots.back().Y >= dots.front().Y;
    // Square i covers rows [Y - off, Y - off + w).
    auto firstReaching = [&](int64_t row) {  // first dot whose square reaches row or beyond it
      size_t lo = 0, hi = dots.size();
      while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int64_t top = static_cast<int64_t>(dots[mid].Y) - off;
        // Going down, squares that end above the row come first; going up, squares that start
        // below it do. Either way the dots to be skipped form a prefix, which the binary search
        // needs.
        bool before = down ? top + w <= row : top > row;
        if (before) lo = mid + 1;
        else hi = mid;
      }
      return lo;
    };
    for (int yy = clip.Top; yy < clip.Bottom; ++yy) {
      size_t a = firstReaching(yy);
      if (a == dots.size()) continue;
      // The run ends at the first dot whose square has passed the row.
      size_t lo = a, hi = dots.size();
      while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        int64_t top = static_cast<int64_t>(dots[mid].Y) - off;
        bool reaches = top <= yy && yy < top + w;
        if (reaches) lo = mid + 1;
        else hi = mid;
      }
      // The first square not above the row may already lie past it, as between the spaced dots of
      // a dotted pen; the row then has no ink.
      if (lo == a) continue;
      const size_t b = lo - 1;
      // The run is monotonous in x, so its first and last dots hold the extremes. With width 3 and
      // dots from column 5 to 9, the span is 4 up to but not including 11.
      int64_t left = std::min(dots[a].X, dots[b].X) - static_cast<int64_t>(off);
      int64_t right = std::max(dots[a].X, dots[b].X) - static_cast<int64_t>(off) + w;
      left = std::max<int64_t>(left, clip.Left);
      right = std::min<int64_t>(right, clip.Right);
      for (int64_t xx = left; xx < right; ++xx) PutRaw(s, static_cast<int>(xx), yy, raw);
    }
  }

  // A pixel column from a computed position, kept where an int holds it.
  static int ClampedColumn(double x) { return static_cast<int>(std::clamp(x, -1e9, 1e9)); }

  // The pixel span [x0, x1] of row y inside rectangle r with elliptic
  // corners of radii rx, ry (pixel centres count); false when none.
  static bool RoundSpan(const TRect& r, double rx, double ry, int y, int& x0, int& x1) {
    if (r.IsEmpty() || y < r.Top || y >= r.Bottom) return false;
    double yc = y + 0.5;
    // How far the row's centre lies into a corner zone, as a share of ry: 0 between the corners
    // and close to 1 at the outermost rows.
    double d = 0;
    if (ry > 0) {
      if (yc < r.Top + ry) d = (r.Top + ry - yc) / ry;
      else if (yc > r.Bottom - ry) d = (yc - (r.Bottom - ry)) / ry;
    }
    if (d > 1) return false;
    // The ellipse equation solved for x. In a 10 by 10 circle, row 0 has its centre at 0.5, so d
    // is 0.9 and the inset about 2.82, which makes the span columns 3 to 6. Rows with d = 0 have
    // no inset and run from 0 to 9.
    double inset = rx * (1 - std::sqrt(1 - d * d));
    x0 = ClampedColumn(std::ceil(r.Left + inset - 0.5));
    x1 = ClampedColumn(std::floor(r.Right - inset - 0.5));
    return x1 >= x0;
  }

  // A filled shape with a pen ring of the pen's width inside its area.
  void RoundShape(TRect r, double rx, double ry, const TPen& pen, const TBrush& brush) {
    r = Normalized(r);
    if (!s || r.IsEmpty()) return;
    int w = pen.Style == psClear ? 0 : std::max(1, pen.Width);
    TRect inner = r.Inflate(-w, -w);
    double irx = std::max(0.0, rx - w), iry = std::max(0.0, ry - w);
    Uint32 raw = w ? MapColor(s, pen.Color) : 0;
    // Rows are limited to the clip before the loop, so a huge shape costs no more than its visible
    // rows.
    int top = std::max(r.Top, clip.Top), bottom = std::min(r.Bottom, clip.Bottom);
    for (int y = top; y < bottom; ++y) {
      int o0, o1, i0, i1;
      if (!RoundSpan(r, rx, ry, y, o0, o1)) continue;
      bool hasInner = true;
      if (w > 0) {
        // False for rows that lie wholly in the ring, such as the top and bottom ones. i0 and i1
        // are then unset and must not be read.
        hasInner = RoundSpan(inner, irx, iry, y, i0, i1);
      } else {
        i0 = o0;
        i1 = o1;
      }
      if (hasInner) Span(y, i0, i1, brush);
      if (w == 0) continue;
      auto ringSpan = [&](int a, int b) {
        // Dots alternate by x + y in surface coordinates, so they make a checker pattern over the
        // ring and keep the same phase from row to row.
        for (int x = std::max(a, clip.Left); x <= std::min(b, clip.Right - 1); ++x)
          if (pen.Style != psDot || (x + y) % 2 == 0) PutRaw(s, x, y, raw);
      };
      if (hasInner) {
        ringSpan(o0, i0 - 1);
        ringSpan(i1 + 1, o1);
      } else {
        ringSpan(o0, o1);
      }
    }
  }
};

// ClipRect answers in canvas coordinates, so the origin is added back to get surface ones. The
// result is a snapshot: later changes to the canvas's clip or origin don't reach it.
Painter PainterOf(const TCanvas& c) {
  TRect clip = c.ClipRect().Offset(c.Origin().X, c.Origin().Y);
  return Painter{c.Target(), clip, c.Origin()};
}

// What Blit does with a source pixel: copy it, blend it by its alpha, leave it out when it matches
// a colour or a palette index, paint ink wherever it differs from the key, or copy it with ink in
// place of the key.
enum class CopyMode { Copy, Alpha, KeyColor, KeyIndex, Stencil, BrushCopy };

// Both formats keep red, green and blue in the same bits and differ in the top byte alone, so
// values can pass between them with simple masks.
bool Is32(const SDL_Surface* s) {
  return s->format->format == SDL_PIXELFORMAT_XRGB8888 ||
         s->format->format == SDL_PIXELFORMAT_ARGB8888;
}

// Fast colour conversions between a source and a target surface.
struct PixelBridge {
  const SDL_Surface* src;
  SDL_Surface* dst;
  bool srcIndexed, dst32, src32, rawIndex;
  TColor srcColors[256];
  Uint32 dstOfIndex[256];
  TColor lastColor = clNone;  // one-entry memory for indexed targets
  Uint32 lastRaw = 0;

  PixelBridge(const SDL_Surface* s, SDL_Surface* d)
      : src(s),
        dst(d),
        srcIndexed(s->format->format == SDL_PIXELFORMAT_INDEX8),
        dst32(Is32(d)),
        src32(Is32(s)),
        rawIndex(srcIndexed && d->format->format == SDL_PIXELFORMAT_INDEX8) {
    if (srcIndexed) {
      const SDL_Palette* pal = s->format->palette;
      for (int i = 0; i < 256; ++i) {
        // A pixel byte can exceed the number of palette entries, so the table is filled up to 256
        // with black and needs no range check later.
        srcColors[i] = i < pal->ncolors ? RgbColor(pal->colors[i].r, pal->colors[i].g,
                                                   pal->colors[i].b)
                                        : clBlack;
        dstOfIndex[i] = ToDst(srcColors[i]);
      }
    }
  }
  TColor Color(Uint32 raw) const {
    if (srcIndexed) return srcColors[raw & 0xFF];
    if (src32) return RgbColor((raw >> 16) & 0xFF, (raw >> 8) & 0xFF, raw & 0xFF);
    return RawToColor(src, raw);
  }
  Uint32 ToDst(TColor c) {
    if (dst32)
      return 0xFF000000u | (static_cast<Uint32>(RedOf(c)) << 16) |
             (static_cast<Uint32>(GreenOf(c)) << 8) | static_cast<Uint32>(BlueOf(c));
    // Runs of equal pixels are common, and remembering the last answer saves a MapColor call for
    // each repeat.
    if (c != lastColor) {
      lastColor = c;
      lastRaw = MapColor(dst, c);
    }
    return lastRaw;
  }
  // The target's raw value for a source raw value.
  Uint32 Convert(Uint32 raw) {
    // Between two indexed surfaces the index itself is carried over, without matching the
    // palettes, so the target's palette decides the colour seen.
    if (rawIndex) return raw;
    if (srcIndexed) return dstOfIndex[raw & 0xFF];
    // The top byte is forced to full, so a plain copy leaves opaque pixels whatever the source
    // held there.
    if (src32 && dst32) return 0xFF000000u | raw;
    return ToDst(Color(raw));
  }
};

// Copies srcRect of src into dest (surface coordinates of p), stretching by
// nearest pixel when the sizes differ.
void Blit(Painter& p, TRect dest, const SDL_Surface* src, TRect srcRect, CopyMode mode,
          TColor key = 0, int keyIndex = -1, TColor ink = 0) {
  if (!p.s || !src || dest.IsEmpty() || srcRect.IsEmpty()) return;
  TRect area = dest.Intersect(p.clip);
  if (area.IsEmpty()) return;
  int dw = dest.Width(), dh = dest.Height(), sw = srcRect.Width(), sh = srcRect.Height();
  PixelBridge bridge(src, p.s);
  Uint32 inkRaw = bridge.ToDst(ink);
  // The source column for each visible target column, worked out once because it is the same in
  // every row. Doubling 2 columns to 4 takes 0, 0, 1, 1; shrinking 6 to 2 takes 0 and 3. The
  // product is made in 64 bits so large sizes don't overflow.
  std::vector<int> columns(static_cast<size_t>(area.Width()));
  for (int x = area.Left; x < area.Right; ++x)
    columns[static_cast<size_t>(x - area.Left)] =
        srcRect.Left + (dw == sw ? x - dest.Left
                                 : static_cast<int>((static_cast<long long>(x - dest.Left) * sw) / dw));
  for (int y = area.Top; y < area.Bottom; ++y) {
    int sy = srcRect.Top + (dh == sh ? y - dest.Top
                                     : static_cast<int>((static_cast<long long>(y - dest.Top) * sh) / dh));
    // The source rectangle may reach beyond the source. Such rows, and columns in the same way
    // below, leave the target as it was.
    if (sy < 0 || sy >= src->h) continue;
    if (mode == CopyMode::Copy && bridge.dst32 && (bridge.srcIndexed || bridge.src32)) {
      // The common case, a plain copy onto a 32-bit surface, row by row.
      Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(p.s->pixels) + y * p.s->pitch);
      const Uint8* in = static_cast<const Uint8*>(src->pixels) + sy * src->pitch;
      for (int x = area.Left; x < area.Right; ++x) {
        int sx = columns[static_cast<size_t>(x - area.Left)];
        if (sx < 0 || sx >= src->w) continue;
        out[x] = bridge.srcIndexed ? bridge.dstOfIndex[in[sx]]
                                   : 0xFF000000u | reinterpret_cast<const Uint32*>(in)[sx];
      }
      continue;
    }
    for (int x = area.Left; x < area.Right; ++x) {
      int sx = columns[static_cast<size_t>(x - area.Left)];
      if (sx < 0 || sx >= src->w) continue;
      Uint32 raw = RawPixel(src, sx, sy);
      switch (mode) {
        case CopyMode::Copy:
          PutRaw(p.s, x, y, bridge.Convert(raw));
          break;
        case CopyMode::Alpha: {
          Uint8 r, g, b, a;
          SDL_GetRGBA(raw, src->format, &r, &g, &b, &a);
          if (a == 0) break;
          if (a == 255) {
            PutRaw(p.s, x, y, bridge.ToDst(RgbColor(r, g, b)));
            break;
          }
          TColor under = ReadPixel(p.s, x, y);
          // A rounded weighted mean: the 127 is half of the divisor. Source 200 over 100 with
          // alpha 128 gives (25600 + 12700 + 127) / 255 = 150.
          auto mix = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
          PutRaw(p.s, x, y,
                 bridge.ToDst(RgbColor(mix(r, RedOf(under)), mix(g, GreenOf(under)),
                                       mix(b, BlueOf(under)))));
          break;
        }
        case CopyMode::KeyColor:
          if (bridge.Color(raw) != key) PutRaw(p.s, x, y, bridge.Convert(raw));
          break;
        case CopyMode::KeyIndex:
          // The key has meaning for an indexed source only; from a true colour one every pixel is
          // copied.
          if (!(bridge.srcIndexed && static_cast<int>(raw) == keyIndex))
            PutRaw(p.s, x, y, bridge.Convert(raw));
          break;
        case CopyMode::Stencil:
          if (bridge.Color(raw) != key) PutRaw(p.s, x, y, inkRaw);
          break;
        case CopyMode::BrushCopy:
          PutRaw(p.s, x, y, bridge.Color(raw) == key ? inkRaw : bridge.Convert(raw));
          break;
      }
    }
  }
}

// Unscaled copies onto 32-bit surfaces from 32-bit or indexed ones go
// through SDL; with a key (a raw pixel value of the source) its pixels are
// left out.
bool FastCopy(Painter& p, const TRect& dest, SDL_Surface* src, const TRect& srcRect,
              const Uint32* key = nullptr) {
  // False means that nothing was drawn and the caller must use Blit; true means the copy is dealt
  // with, also when no part of it is visible.
  if (!p.s || dest.Width() != srcRect.Width() || dest.Height() != srcRect.Height()) return false;
  if (p.s->format->BytesPerPixel != 4) return false;
  if (src->format->BytesPerPixel != 4 && src->format->format != SDL_PIXELFORMAT_INDEX8) return false;
  TRect area = dest.Intersect(p.clip);
  // Only the part that lies inside the source.
  TRect inSrc = TRect{0, 0, src->w, src->h}.Offset(dest.Left - srcRect.Left, dest.Top - srcRect.Top);
  area = area.Intersect(inSrc);
  if (area.IsEmpty()) return true;
  SDL_Rect sr{srcRect.Left + (area.Left - dest.Left), srcRect.Top + (area.Top - dest.Top),
              area.Width(), area.Height()};
  if (!key && src->format->format == p.s->format->format && !SDL_MUSTLOCK(src) && !SDL_MUSTLOCK(p.s)) {
    // The same format: each row is one block of memory.
    const size_t bytes = static_cast<size_t>(area.Width()) * 4;
    const Uint8* in = static_cast<const Uint8*>(src->pixels) + static_cast<ptrdiff_t>(sr.y) * src->pitch +
                      static_cast<ptrdiff_t>(sr.x) * 4;
    Uint8* out = static_cast<Uint8*>(p.s->pixels) + static_cast<ptrdiff_t>(area.Top) * p.s->pitch +
                 static_cast<ptrdiff_t>(area.Left) * 4;
    // memmove allows the two blocks of a row to overlap; rows are still copied from top to bottom.
    for (int y = 0; y < area.Height(); ++y, in += src->pitch, out += p.s->pitch) std::memmove(out, in, bytes);
    return true;
  }
  SDL_Rect dr{area.Left, area.Top, area.Width(), area.Height()};
  SDL_BlendMode old;
  SDL_GetSurfaceBlendMode(src, &old);
  // SDL would otherwise blend a source that has an alpha channel, while this is a plain copy. The
  // mode belongs to the caller's surface and is put back afterwards; the key is switched off again
  // for the same reason.
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  if (key) SDL_SetColorKey(src, SDL_TRUE, *key);
  SDL_BlitSurface(src, &sr, p.s, &dr);
  if (key) SDL_SetColorKey(src, SDL_FALSE, 0);
  SDL_SetSurfaceBlendMode(src, old);
  return true;
}

// The raw value of the key colour in an opaque 32-bit source; false when the
// source cannot be keyed by one raw value.
bool RawKeyOf(const SDL_Surface* src, TColor key, Uint32& raw) {
  // An indexed source can hold the same colour under several indices, and with an alpha channel
  // one colour has many raw values. Those go through Blit, which compares colours.
  if (src->format->format != SDL_PIXELFORMAT_XRGB8888) return false;
  raw = MapColor(src, key);
  return true;
}

// The text with prefixes processed and tabs resolved, split into lines.
struct TextLine {
  std::string text;
  std::vector<int> underlined;  // character positions
  // Its width and rendered surface, remembered for one text cache generation.
  // The last cut of it to a room narrower than the line, likewise.
  mutable unsigned generation = 0;
  mutable int width = 0;
  mutable const SDL_Surface* surface = nullptr;
  mutable int cutRoom = -1;
  mutable const SDL_Surface* cutSurface = nullptr;

  // Also drops the remembered surfaces when the text cache has moved to a new generation. It must
  // therefore be called before surface or cutSurface is read, as PaintText does.
  int Width(const TFont& font) const {
    const unsigned now = TextCacheGeneration();
    if (generation != now) {
      width = drawimpl::TextWidth(font, text);
      surface = nullptr;
      cutRoom = -1;
      cutSurface = nullptr;
      generation = now;
    }
    return width;
  }
};

// Works in three passes: prefixes are resolved into disp, with ul marking the underlined
// characters, then disp is split into lines with tabs filled, and last the lines are wrapped if
// asked. The result has at least one line, even for an empty text.
std::vector<TextLine> LayoutText(const TFont& font, const std::string& text, int width,
                                 unsigned flags) {
  std::string disp;
  std::vector<bool> ul;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '&' && !(flags & dtNoPrefix)) {
      // Two ampersands give one plain one, and a single one underlines what follows: "&Open"
      // becomes "Open" with position 0 marked. One at the very end of the text is dropped.
      if (i + 1 < text.size() && text[i + 1] == '&') {
        disp += '&';
        ul.push_back(false);
        ++i;
      } else if (i + 1 < text.size()) {
        disp += text[i + 1];
        ul.push_back(true);
        ++i;
      }
      continue;
    }
    disp += c;
    ul.push_back(false);
  }
  // Split into lines.
  std::vector<TextLine> lines(1);
  for (size_t i = 0; i < disp.size(); ++i) {
    char c = disp[i];
    if (c == '\r' || c == '\n') {
      // A single line leaves break characters out altogether; nothing takes their place, so "a",
      // break, "b" becomes "ab".
      if (flags & dtSingleLine) continue;
      // A carriage return followed by a line feed is one break, not two.
      if (c == '\r' && i + 1 < disp.size() && disp[i + 1] == '\n') ++i;
      lines.emplace_back();
      continue;
    }
    TextLine& l = lines.back();
    if (c == '\t') {
      // Fills up to the next multiple of eight characters: after "ab" a tab adds 6 blanks. Without
      // dtExpandTabs it is one blank.
      int n = (flags & dtExpandTabs) ? 8 - static_cast<int>(l.text.size() % 8) : 1;
      l.text.append(n, ' ');
      continue;
    }
    if (ul[i]) l.underlined.push_back(static_cast<int>(l.text.size()));
    l.text += c;
  }
  if (!(flags & dtWordBreak) || (flags & dtSingleLine)) return lines;
  // Wrap at blanks; a word wider than the line stays whole.
  std::vector<TextLine> out;
  for (const TextLine& l : lines) {
    const std::string& t = l.text;
    size_t start = 0;
    while (true) {
      // end marks the text accepted so far and pos where the next word is looked for. With room
      // for five characters of equal width, "aa bb cc" accepts "aa", then "aa bb", fails on "aa bb
      // cc" and leaves "cc" for the next line.
      size_t end = start;  // end of the text kept on this line
      size_t pos = start;
      while (pos < t.size()) {
        size_t wordStart = pos;
        while (wordStart < t.size() && t[wordStart] == ' ') ++wordStart;
        size_t wordEnd = wordStart;
        while (wordEnd < t.size() && t[wordEnd] != ' ') ++wordEnd;
        // Blanks after an accepted word are dropped here. A line of nothing but blanks is kept as
        // it is, so it still takes up its height.
        if (wordEnd == wordStart) {  // only blanks remain
          pos = t.size();
          if (end == start) end = pos;
          break;
        }
        bool fits = drawimpl::TextWidth(font, t.substr(start, wordEnd - start)) <= width;
        // A word too wide is refused only when the line already has one. The first word is taken
        // regardless, which guarantees that each turn moves forward and the loop ends.
        if (!fits && end > start) break;
        end = wordEnd;
        pos = wordEnd;
        if (!fits) break;
      }
      TextLine wrapped;
      wrapped.text = t.substr(start, end - start);
      // Marks are moved to positions within their own piece: position 6 of the line becomes 0 in a
      // piece that starts at 6.
      for (int u : l.underlined)
        if (u >= static_cast<int>(start) && u < static_cast<int>(end))
          wrapped.underlined.push_back(u - static_cast<int>(start));
      out.push_back(wrapped);
      // The blanks at a wrap belong to neither line, so the next one starts at a word.
      start = end;
      while (start < t.size() && t[start] == ' ') ++start;
      if (start >= t.size()) break;
    }
  }
  return out;
}

// The same, kept: captions are laid out again and again with the same font,
// text, width and flags.
struct LayoutKey {
  std::string face, text;
  int height, width;
  unsigned style, flags;
  bool operator==(const LayoutKey&) const = default;
};
struct LayoutKeyHash {
  size_t operator()(const LayoutKey& k) const {
    size_t h = std::hash<std::string>()(k.text) ^ (std::hash<std::string>()(k.face) << 1);
    return h ^ (static_cast<size_t>(k.height) * 131 + static_cast<size_t>(k.width) * 7919 +
                static_cast<size_t>(k.style) * 31 + k.flags);
  }
};

// The reference stays valid only until the next call: a long text overwrites the shared vector,
// and a full store is emptied. Callers use it at once and don't keep it.
const std::vector<TextLine>& KeptLayout(const TFont& font, const std::string& text, int width,
                                        unsigned flags) {
  using Kept = std::unordered_map<LayoutKey, std::vector<TextLine>, LayoutKeyHash>;
  static Kept kept;
  // Captions come from the same strings frame after frame: the last layout
  // asked for from a string's address is checked first, without hashing.
  static std::pair<const LayoutKey, std::vector<TextLine>>* byAddress[1024] = {};
  static std::vector<TextLine> once;  // a long text, laid out for this call alone
  // Just these flags change the layout. Masking out alignment and the rest lets one entry serve a
  // caption however it is placed.
  flags &= dtNoPrefix | dtSingleLine | dtExpandTabs | dtWordBreak;
  if (text.size() > 256) return once = LayoutText(font, text, width, flags);
  // With the width set to 0, the same caption in rectangles of different sizes finds the same
  // entry.
  if (!(flags & dtWordBreak) || (flags & dtSingleLine)) width = 0;  // the width plays no part
  // The product's top ten bits choose one of the 1024 slots. The address is just a hint, since the
  // string there may have changed, so the text itself is compared before a slot is used.
  const uint64_t mixed = (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&text)) ^ flags) * 0x9E3779B97F4A7C15u;
  auto*& slot = byAddress[mixed >> 54];
  if (slot) {
    const LayoutKey& k = slot->first;
    if (k.height == font.Height && k.width == width && k.style == font.Style && k.flags == flags &&
        k.text == text && k.face == font.Name)
      return slot->second;
  }
  LayoutKey key{font.Name, text, font.Height, width, font.Style | (font.Utf8 ? 0x10000u : 0u), flags};
  auto it = kept.find(key);
  if (it == kept.end()) {
    if (kept.size() >= 2048) {
      kept.clear();
      // The slots point into the map and would dangle after clear. Growth of the map is harmless,
      // because an unordered_map doesn't move its elements when it rehashes.
      std::fill(std::begin(byAddress), std::end(byAddress), nullptr);
    }
    std::vector<TextLine> lines = LayoutText(font, text, width, flags);
    it = kept.emplace(std::move(key), std::move(lines)).first;
  }
  slot = &*it;
  return it->second;
}

#if defined(__SSE2__)
// For each set of four pixels (bit i for pixel i), all ones where ink goes.
alignas(16) constexpr Uint32 kInkLanes[16][4] = {
    {0, 0, 0, 0}, {~0u, 0, 0, 0}, {0, ~0u, 0, 0}, {~0u, ~0u, 0, 0},
    {0, 0, ~0u, 0}, {~0u, 0, ~0u, 0}, {0, ~0u, ~0u, 0}, {~0u, ~0u, ~0u, 0},
    {0, 0, 0, ~0u}, {~0u, 0, 0, ~0u}, {0, ~0u, 0, ~0u}, {~0u, ~0u, 0, ~0u},
    {0, 0, ~0u, ~0u}, {~0u, 0, ~0u, ~0u}, {0, ~0u, ~0u, ~0u}, {~0u, ~0u, ~0u, ~0u},
};
#endif

// Draws rendered text with its top left corner at (x, y) in surface
// coordinates; a laid-out line brings its width and keeps its surface.
void PaintText(Painter& p, const TFont& font, int x, int y, const std::string& text,
               const TextLine* line = nullptr) {
  // x lies left of the clip's right edge after this, so room below is at least one pixel.
  if (!p.s || text.empty() || y >= p.clip.Bottom || x >= p.clip.Right) return;
  if (y + font.LineHeight() <= p.clip.Top) return;
  // Only what can show is rendered: text past the clip's right edge is cut.
  int room = p.clip.Right - x;
  const SDL_Surface* t = nullptr;
  // Width comes first for a laid-out line, because it discards surfaces from an older cache
  // generation before the code below reads them.
  if ((line ? line->Width(font) : drawimpl::TextWidth(font, text)) > room) {
    if (line && line->cutRoom == room && line->cutSurface) {
      t = line->cutSurface;
    } else {
      // A binary search that relies on the width growing with the length. The whole text is known
      // to be too wide, so hi starts with a valid answer; the prefix found crosses the edge, and
      // the clip cuts its last character.
      size_t lo = 1, hi = text.size();  // the shortest prefix reaching past the edge
      while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (drawimpl::TextWidth(font, text.substr(0, mid)) > room) hi = mid;
        else lo = mid + 1;
      }
      // Bytes of the form 10xxxxxx continue a UTF-8 character. If the cut falls after the first
      // byte of a two-byte character, lo moves on past the second.
      if (font.Utf8)  // a whole last character
        while (lo < text.size() && (static_cast<unsigned char>(text[lo]) & 0xC0) == 0x80) ++lo;
      bool kept = false;
      t = RenderText(font, text.substr(0, lo), &kept);
      // Remembered only if the text cache keeps the surface and rendering hasn't started a new
      // generation; the pointer could not be relied on otherwise.
      if (line && kept && line->generation == TextCacheGeneration()) {
        line->cutRoom = room;
        line->cutSurface = t;
      }
    }
  } else if (line) {
    if (!line->surface) {
      bool kept = false;
      t = RenderText(font, text, &kept);
      if (kept) line->surface = t;
    } else {
      t = line->surface;
    }
  } else {
    t = RenderText(font, text);
  }
  if (!t || !p.s) return;
  // The colour is applied here and not in the rendering, so one remembered surface serves every
  // font colour.
  Uint32 ink = MapColor(p.s, font.Color);
  TRect area = Bounds(x, y, t->w, t->h).Intersect(p.clip);
  if (area.IsEmpty()) return;
  if (t->format->BytesPerPixel == 1 && p.s->format->BytesPerPixel == 4) {
    for (int yy = area.Top; yy < area.Bottom; ++yy) {
      // The clip may have cut off the text's top and left, so the first source pixel lies as far
      // into the surface as area lies from (x, y).
      const Uint8* from = static_cast<const Uint8*>(t->pixels) + (yy - y) * t->pitch + (area.Left - x);
      Uint32* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(p.s->pixels) + yy * p.s->pitch) + area.Left;
      int n = area.Width();
#if defined(__SSE2__)
      // Sixteen pixels tested at a time, written four at a time: a quarter
      // without ink is passed, one all ink stored, the rest merged.
      const __m128i zero = _mm_setzero_si128(), inks = _mm_set1_epi32(static_cast<int>(ink));
      auto four = [&](Uint32* at, unsigned nib) {
        __m128i* q = reinterpret_cast<__m128i*>(at);
        // Four pixels of ink need no look at the old ones, so this case stores without loading.
        if (nib == 15) {
          _mm_storeu_si128(q, inks);
          return;
        }
        // An aligned load, which relies on the table's alignas(16). The target row may start at
        // any pixel and uses the unaligned forms. For nib 5, pixels 0 and 2 take the ink and 1 and
        // 3 keep their value.
        const __m128i m = _mm_load_si128(reinterpret_cast<const __m128i*>(kInkLanes[nib]));
        _mm_storeu_si128(q, _mm_or_si128(_mm_andnot_si128(m, _mm_loadu_si128(q)), _mm_and_si128(m, inks)));
      };
      for (; n >= 16; n -= 16, from += 16, to += 16) {
        // The comparison marks the zero bytes, so the mask is inverted to get one bit per inked
        // pixel. It is cut to 16 bits because the inversion also sets the upper ones.
        const unsigned bits = ~static_cast<unsigned>(_mm_movemask_epi8(
                                  _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), zero))) &
                              0xFFFFu;
        if (!bits) continue;
        for (int k = 0; k < 4; ++k)
          if (const unsigned nib = (bits >> (4 * k)) & 15u) four(to + 4 * k, nib);
      }
      for (; n >= 4; n -= 4, from += 4, to += 4) {
        // The same four-bit set built by hand for what is left of the row; for the bytes 0, 9, 0,
        // 0 it is 2.
        const unsigned nib = (from[0] != 0) | (from[1] != 0) << 1 | (from[2] != 0) << 2 | (from[3] != 0) << 3;
        if (nib) four(to, nib);
      }
#else
      // Most of a caption's cell is background: eight of it are passed at once.
      for (; n >= 8; n -= 8, from += 8, to += 8) {
        uint64_t eight;
        std::memcpy(&eight, from, 8);
        if (!eight) continue;
        for (int i = 0; i < 8; ++i) {
          const Uint32 m = 0u - static_cast<Uint32>(from[i] != 0);
          to[i] = (to[i] & ~m) | (ink & m);
        }
      }
#endif
      // The last few pixels go one by one, so nothing past the visible part of the row is read or
      // written.
      for (; n > 0; --n, ++from, ++to)
        if (*from) *to = ink;
    }
    return;
  }
  for (int yy = area.Top; yy < area.Bottom; ++yy)
    for (int xx = area.Left; xx < area.Right; ++xx)
      if (RawPixel(t, xx - x, yy - y) != 0) PutRaw(p.s, xx, yy, ink);
}

}  // namespace

// ---- TCanvas ----

// Runs the canvas's change notice when the outermost drawing operation ends.
struct TCanvas::DrawNotice {
  explicit DrawNotice(TCanvas& c) : canvas(c) { ++canvas.drawing_; }
  ~DrawNotice() {
    if (--canvas.drawing_ == 0 && canvas.OnChange) canvas.OnChange();
  }
  TCanvas& canvas;
};

TCanvas::TCanvas(SDL_Surface* target) { SetTarget(target); }

// The surface is borrowed and not freed here. Origin and clip start afresh, and target_ has to be
// set first because ResetClip reads its size; pen, brush and font stay. A null target gives an
// empty clip.
void TCanvas::SetTarget(SDL_Surface* target) {
  target_ = target;
  origin_ = {0, 0};
  ResetClip();
}

int TCanvas::SurfaceWidth() const { return target_ ? target_->w : 0; }
int TCanvas::SurfaceHeight() const { return target_ ? target_->h : 0; }

TRect TCanvas::ClipRect() const { return clip_.Offset(-origin_.X, -origin_.Y); }

// r is in canvas coordinates. The clip can only shrink by this; ResetClip or a TCanvasState brings
// the larger one back.
void TCanvas::IntersectClip(const TRect& r) {
  clip_ = clip_.Intersect(Normalized(r).Offset(origin_.X, origin_.Y));
}

void TCanvas::ResetClip() { clip_ = {0, 0, SurfaceWidth(), SurfaceHeight()}; }

void TCanvas::FillRect(const TRect& r) {
  DrawNotice notice(*this);
  Painter p = PainterOf(*this);
  p.Brushed(r.Offset(origin_.X, origin_.Y), Brush);
}

void TCanvas::FrameRect(const TRect& r0) {
  DrawNotice notice(*this);
  TRect r = Normalized(r0).Offset(origin_.X, origin_.Y);
  if (r.IsEmpty()) return;
  Painter p = PainterOf(*this);
  p.Brushed({r.Left, r.Top, r.Right, r.Top + 1}, Brush);
  if (r.Height() > 1) p.Brushed({r.Left, r.Bottom - 1, r.Right, r.Bottom}, Brush);
  // The sides start below the top edge and stop above the bottom one, as those already cover the
  // corners.
  p.Brushed({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, Brush);
  if (r.Width() > 1) p.Brushed({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, Brush);
}

void TCanvas::Rectangle(const TRect& r0) {
  DrawNotice notice(*this);
  TRect r = Normalized(r0).Offset(origin_.X, origin_.Y);
  if (r.IsEmpty()) return;
  Painter p = PainterOf(*this);
  if (Pen.Style == psSolid) {
    int w = std::max(1, Pen.Width);
    // The pen lies inside the rectangle: 10 by 10 with width 2 leaves a 6 by 6 interior for the
    // brush.
    TRect inner = r.Inflate(-w, -w);
    p.Brushed(inner, Brush);
    p.Solid({r.Left, r.Top, r.Right, std::min(r.Bottom, r.Top + w)}, Pen.Color);
    p.Solid({r.Left, std::max(r.Top, r.Bottom - w), r.Right, r.Bottom}, Pen.Color);
    p.Solid({r.Left, r.Top + w, std::min(r.Right, r.Left + w), r.Bottom - w}, Pen.Color);
    p.Solid({std::max(r.Left, r.Right - w), r.Top + w, r.Right, r.Bottom - w}, Pen.Color);
  } else {
    // Zero radii make every row full width. A dotted pen gets its checker ring there, and with a
    // clear pen the brush fills the whole rectangle, edge included.
    p.RoundShape(r, 0, 0, Pen, Brush);
  }
}

// cornerW and cornerH are the full width and height of the corner ellipse, so the radii are half
// of them; negative values count as square corners.
void TCanvas::RoundRect(const TRect& r, int cornerW, int cornerH) {
  DrawNotice notice(*this);
  Painter p = PainterOf(*this);
  p.RoundShape(r.Offset(origin_.X, origin_.Y), std::max(0, cornerW) / 2.0,
               std::max(0, cornerH) / 2.0, Pen, Brush);
}

void TCanvas::Ellipse(const TRect& r0) {
  DrawNotice notice(*this);
  // The radii are taken from the width and height, which would be negative with swapped corners,
  // so the rectangle is put in order first.
  TRect r = Normalized(r0);
  Painter p = PainterOf(*this);
  p.RoundShape(r.Offset(origin_.X, origin_.Y), (static_cast<double>(r.Right) - r.Left) / 2.0,
               (static_cast<double>(r.Bottom) - r.Top) / 2.0, Pen, Brush);
}

void TCanvas::Polygon(const std::vector<TPoint>& points) {
  DrawNotice notice(*this);
  if (points.empty() || !target_) return;
  Painter p = PainterOf(*this);
  std::vector<TPoint> pts;
  for (TPoint pt : points) pts.push_back({pt.X + origin_.X, pt.Y + origin_.Y});
  int top = pts[0].Y, bottom = pts[0].Y;
  for (TPoint pt : pts) {
    top = std::min(top, pt.Y);
    bottom = std::max(bottom, pt.Y);
  }
  top = std::max(top, p.clip.Top);
  bottom = std::min(bottom, p.clip.Bottom);
  // Even-odd fill by pixel centres.
  for (int y = top; y < bottom; ++y) {
    double yc = y + 0.5;
    std::vector<double> xs;
    // Collects where the row's centre line crosses the edges, with the last point joined back to
    // the first. Sorted, each pair of crossings bounds a stretch inside, so overlapping parts of
    // the shape come out as holes.
    for (size_t i = 0; i < pts.size(); ++i) {
      TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
      if (a.Y == b.Y) continue;
      double lo = std::min(a.Y, b.Y), hi = std::max(a.Y, b.Y);
      if (yc < lo || yc >= hi) continue;
      xs.push_back(a.X + (yc - a.Y) * (static_cast<double>(b.X) - a.X) / (static_cast<double>(b.Y) - a.Y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      // A pixel counts if its centre lies at or right of the first crossing and left of the
      // second: crossings 2 and 5 fill 2 to 4. Shapes that share an edge therefore don't fill a
      // pixel twice. The limits beside the clip keep far-off crossings small.
      int x0 = std::max(Painter::ClampedColumn(std::ceil(xs[i] - 0.5)), p.clip.Left - 1);
      int x1 = std::min(Painter::ClampedColumn(std::ceil(xs[i + 1] - 0.5)) - 1, p.clip.Right);
      p.Span(y, x0, x1, Brush);
    }
  }
  // The outline goes over the fill. Each line omits its end point, which is the start of the next
  // one, so going round closed paints every corner whose edge has some length.
  for (size_t i = 0; i < pts.size(); ++i) {
    TPoint a = pts[i], b = pts[(i + 1) % pts.size()];
    p.Line(a.X, a.Y, b.X, b.Y, Pen);
  }
}

// The last point is not painted, as LineTo stops short of it, and a single point merely moves the
// pen position.
void TCanvas::Polyline(const std::vector<TPoint>& points) {
  DrawNotice notice(*this);
  if (points.empty()) return;
  MoveTo(points[0].X, points[0].Y);
  for (size_t i = 1; i < points.size(); ++i) LineTo(points[i].X, points[i].Y);
}

void TCanvas::LineTo(int x, int y) {
  DrawNotice notice(*this);
  Painter p = PainterOf(*this);
  p.Line(PenPos.X + origin_.X, PenPos.Y + origin_.Y, x + origin_.X, y + origin_.Y, Pen);
  // Updated even if nothing was visible, so a following LineTo continues from the right place.
  PenPos = {x, y};
}

TColor TCanvas::Pixel(int x, int y) const {
  int sx = x + origin_.X, sy = y + origin_.Y;
  // Pixels outside the clip read as clNone, even where the surface has them.
  if (!target_ || !clip_.Contains(sx, sy)) return clNone;
  return ReadPixel(target_, sx, sy);
}

void TCanvas::SetPixel(int x, int y, TColor c) {
  DrawNotice notice(*this);
  int sx = x + origin_.X, sy = y + origin_.Y;
  if (!target_ || !clip_.Contains(sx, sy)) return;
  WritePixel(target_, sx, sy, c);
}

// Draws width nested one-pixel bevels and then shrinks r by the same amount, so the caller gets
// the area left inside: (0, 0, 10, 10) with width 2 becomes (2, 2, 8, 8).
void TCanvas::Frame3D(TRect& r, TColor topLeft, TColor bottomRight, int width) {
  DrawNotice notice(*this);
  Painter p = PainterOf(*this);
  TRect s = Normalized(r).Offset(origin_.X, origin_.Y);
  for (int i = 0; i < width && !s.IsEmpty(); ++i) {
    p.Solid({s.Left, s.Top, s.Right - 1, s.Top + 1}, topLeft);
    p.Solid({s.Left, s.Top, s.Left + 1, s.Bottom - 1}, topLeft);
    // The right and bottom lines run the full length while the upper ones stop one short, so the
    // top right and bottom left corners take the bottomRight colour.
    p.Solid({s.Right - 1, s.Top, s.Right, s.Bottom}, bottomRight);
    p.Solid({s.Left, s.Bottom - 1, s.Right, s.Bottom}, bottomRight);
    s = s.Inflate(-1, -1);
  }
  r = r.Inflate(-width, -width);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  DrawNotice notice(*this);
  Painter p = PainterOf(*this);
  int w = drawimpl::TextWidth(Font, text);
  int sx = x + origin_.X, sy = y + origin_.Y;
  // The background takes the brush's plain colour for every style but clear; hatches and patterns
  // are not drawn behind text.
  if (Brush.Style != bsClear && !text.empty()) p.Solid(Bounds(sx, sy, w, Font.LineHeight()), Brush.Color);
  PaintText(p, Font, sx, sy, text);
  PenPos = {x + w, y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
  DrawNotice notice(*this);
  // Undoes the narrowed clip on return. The painter is taken after IntersectClip, since it copies
  // the clip.
  TCanvasState keep(*this);
  IntersectClip(r);
  Painter p = PainterOf(*this);
  if (Brush.Style != bsClear) p.Solid(r.Offset(origin_.X, origin_.Y), Brush.Color);
  PaintText(p, Font, x + origin_.X, y + origin_.Y, text);
}

int TCanvas::TextWidth(const std::string& text) { return drawimpl::TextWidth(Font, text); }

// The height of one line whatever the text, so line breaks in it add nothing.
int TCanvas::TextHeight(const std::string&) { return Font.LineHeight(); }

TSize TCanvas::TextExtent(const std::string& text) { return {TextWidth(text), TextHeight(text)}; }

int TCanvas::DrawText(const std::string& text, TRect& r, unsigned flags) {
  // The rectangle's width matters for word wrapping alone. The lines live in the layout store, so
  // nothing in this method may ask for another layout while they are in use.
  const std::vector<TextLine>& lines = KeptLayout(Font, text, r.Width(), flags);
  int lh = Font.LineHeight();
  int total = lh * static_cast<int>(lines.size());
  // Measures only: r keeps its top left corner and takes the widest line and the total height. It
  // returns before the notice is created, so OnChange doesn't run.
  if (flags & dtCalcRect) {
    int maxW = 0;
    for (const TextLine& l : lines) maxW = std::max(maxW, l.Width(Font));
    r.Right = r.Left + maxW;
    r.Bottom = r.Top + total;
    return total;
  }
  DrawNotice notice(*this);
  TCanvasState keep(*this);
  if (!(flags & dtNoClip)) IntersectClip(r);
  Painter p = PainterOf(*this);
  int y = r.Top;
  if (flags & dtSingleLine) {
    // Rounded down for a line taller than the rectangle: height 10 and line height 13 start the
    // text 2 rows above the top.
    if (flags & dtVCenter) y = r.Top + FloorHalf(r.Height() - lh);
    else if (flags & dtBottom) y = r.Bottom - lh;
  }
  int ascent = Font.Ascent();
  for (const TextLine& l : lines) {
    int w = l.Width(Font);
    int x = r.Left;
    if (flags & dtCenter) x = r.Left + FloorHalf(r.Width() - w);
    else if (flags & dtRight) x = r.Right - w;
    int sx = x + origin_.X, sy = y + origin_.Y;
    if (Brush.Style != bsClear && !l.text.empty()) p.Solid(Bounds(sx, sy, w, lh), Brush.Color);
    PaintText(p, Font, sx, sy, l.text, &l);
    for (int u : l.underlined) {
      // The underline runs from the width of the text before the character to the width including
      // it, so it follows the font's real widths. It is one row high, just below the row at the
      // ascent.
      int a = drawimpl::TextWidth(Font, l.text.substr(0, u));
      int b = drawimpl::TextWidth(Font, l.text.substr(0, u + 1));
      p.Solid({sx + a, sy + ascent + 1, sx + b, sy + ascent + 2}, Font.Color);
    }
    y += lh;
  }
  return total;
}

void TCanvas::Draw(int x, int y, const TBitmap& bmp) {
  StretchDraw(Bounds(x, y, bmp.Width(), bmp.Height()), bmp);
}

void TCanvas::Draw(int x, int y, const TPicture& pic) { pic.Draw(*this, x, y); }

void TCanvas::StretchDraw(const TRect& r, const TBitmap& bmp) {
  DrawNotice notice(*this);
  if (bmp.Empty()) return;
  // Opaque bitmaps take the faster copy; those with an alpha channel need each pixel blended with
  // what lies beneath it.
  if (!bmp.HasAlpha()) {
    CopyRect(r, bmp, Bounds(0, 0, bmp.Width(), bmp.Height()));
    return;
  }
  Painter p = PainterOf(*this);
  Blit(p, r.Offset(origin_.X, origin_.Y), bmp.Surface(), Bounds(0, 0, bmp.Width(), bmp.Height()),
       CopyMode::Alpha);
}

void TCanvas::StretchDraw(const TRect& r, const TPicture& pic) { pic.StretchDraw(*this, r); }

void TCanvas::CopyRect(const TRect& dest, const TBitmap& src, const TRect& srcRect) {
  DrawNotice notice(*this);
  if (src.Empty()) return;
  Painter p = PainterOf(*this);
  TRect d = dest.Offset(origin_.X, origin_.Y);
  // FastCopy refuses scaled copies and targets without four-byte pixels, and these go through
  // Blit.
  if (FastCopy(p, d, src.Surface(), srcRect)) return;
  Blit(p, d, src.Surface(), srcRect, CopyMode::Copy);
}

void TCanvas::CopyRect(const TRect& dest, const TCanvas& src, const TRect& srcRect) {
  DrawNotice notice(*this);
  if (!src.target_ || !target_) return;
  // Only the source canvas's origin is applied. Its clip is not consulted, so pixels outside that
  // clip can be copied too.
  TRect sr = srcRect.Offset(src.origin_.X, src.origin_.Y);
  Painter p = PainterOf(*this);
  TRect d = dest.Offset(origin_.X, origin_.Y);
  // Compares the surfaces and not the canvases, as two canvases can share one surface.
  if (src.target_ != target_) {
    if (!FastCopy(p, d, src.target_, sr)) Blit(p, d, src.target_, sr, CopyMode::Copy);
    return;
  }
  // Copying within one surface goes through a copy of the source part.
  TRect part = sr.Intersect({0, 0, target_->w, target_->h});
  if (part.IsEmpty()) return;
  // Reading and writing in place would go wrong where the areas overlap: moving rows down by one
  // from the top would read row 0 again from row 1 and spread it over the whole area.
  SDL_Surface* tmp = SDL_CreateRGBSurfaceWithFormat(0, sr.Width(), sr.Height(),
                                                    target_->format->BitsPerPixel,
                                                    target_->format->format);
  if (!tmp) return;
  if (tmp->format->palette && target_->format->palette)
    SDL_SetPaletteColors(tmp->format->palette, target_->format->palette->colors, 0,
                         target_->format->palette->ncolors);
  for (int y = part.Top; y < part.Bottom; ++y)
    for (int x = part.Left; x < part.Right; ++x)
      PutRaw(tmp, x - sr.Left, y - sr.Top, RawPixel(target_, x, y));
  Blit(p, d, tmp, Bounds(0, 0, sr.Width(), sr.Height()), CopyMode::Copy);
  SDL_FreeSurface(tmp);
}

void TCanvas::TransparentCopy(const TRect& dest, const TBitmap& src, const TRect& srcRect,
                              TColor key) {
  DrawNotice notice(*this);
  if (src.Empty()) return;
  Painter p = PainterOf(*this);
  Uint32 raw;
  // The key colour becomes one raw value, so SDL can skip it in an unscaled copy; when either step
  // refuses, Blit compares colours pixel by pixel.
  if (RawKeyOf(src.Surface(), key, raw) &&
      FastCopy(p, dest.Offset(origin_.X, origin_.Y), src.Surface(), srcRect, &raw))
    return;
  Blit(p, dest.Offset(origin_.X, origin_.Y), src.Surface(), srcRect, CopyMode::KeyColor, key);
}

void TCanvas::TransparentCopyIndex(const TRect& dest, const TBitmap& src, const TRect& srcRect,
                                   uint8_t index) {
  DrawNotice notice(*this);
  if (src.Empty()) return;
  Painter p = PainterOf(*this);
  // In an indexed surface the palette index is the raw pixel value, so it serves directly as SDL's
  // key. Other entries with the same colour are still copied, unlike with TransparentCopy.
  Uint32 raw = index;
  if (src.Indexed() && FastCopy(p, dest.Offset(origin_.X, origin_.Y), src.Surface(), srcRect, &raw))
    return;
  Blit(p, dest.Offset(origin_.X, origin_.Y), src.Surface(), srcRect, CopyMode::KeyIndex, 0, index);
}

void TCanvas::StencilCopy(const TRect& dest, const TBitmap& src, const TRect& srcRect, TColor key,
                          TColor ink) {
  DrawNotice notice(*this);
  Painter p = PainterOf(*this);
  // Paints the shape of the source in one colour: every pixel that differs from key becomes ink.
  // An empty bitmap has a null surface, which Blit turns away; the -1 fills the index argument,
  // unused in this mode.
  Blit(p, dest.Offset(origin_.X, origin_.Y), src.Surface(), srcRect, CopyMode::Stencil, key, -1,
       ink);
}

void TCanvas::BrushCopy(const TRect& dest, const TBitmap& src, const TRect& srcRect, TColor key) {
  DrawNotice notice(*this);
  Painter p = PainterOf(*this);
  // Pixels of the key colour take the brush's colour and the others are copied as they are. The
  // brush's style plays no part.
  Blit(p, dest.Offset(origin_.X, origin_.Y), src.Surface(), srcRect, CopyMode::BrushCopy, key, -1,
       Brush.Color);
}

// ---- TCanvasState ----

TCanvasState::TCanvasState(TCanvas& canvas)
    : canvas_(canvas),
      origin_(canvas.origin_),
      clip_(canvas.clip_),
      pen_(canvas.Pen),
      brush_(canvas.Brush),
      font_(canvas.Font),
      penPos_(canvas.PenPos) {}

// bounds is given in the coordinates in force before the move, so the clip has to be narrowed
// first; after MoveOrigin the same numbers would mean another place.
TCanvasState::TCanvasState(TCanvas& canvas, const TRect& bounds) : TCanvasState(canvas) {
  canvas.IntersectClip(bounds);
  canvas.MoveOrigin(bounds.Left, bounds.Top);
}

// The clip was saved in surface coordinates and is put back as it was, so the canvas must outlive
// this object and keep the same target meanwhile. Nested states must end in reverse order, as
// scopes do by themselves.
TCanvasState::~TCanvasState() {
  canvas_.origin_ = origin_;
  canvas_.clip_ = clip_;
  canvas_.Pen = pen_;
  canvas_.Brush = brush_;
  canvas_.Font = font_;
  canvas_.PenPos = penPos_;
}
