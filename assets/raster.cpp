/*
 * Draws shapes, gradients and copies into an in-memory RGB image stored row by row. Most filled
 * shapes are cut into horizontal spans and passed to Rect, which clips them to the image, so
 * callers may draw partly outside it. Curves and polygons test the middle of a pixel, at + 0.5, to
 * decide what they cover. Colours are computed in floating point and rounded and limited at the
 * end by one helper. Drawing takes effect at once, so later calls cover earlier ones.
 */
#include "assets/raster.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
// Rounds before limiting, so 254.6 becomes 255 and -3 becomes 0. The L suffixes match the long
// from std::lround, as std::clamp needs one type for all three arguments.
uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }
}  // namespace

Rgb Mix(Rgb a, Rgb b, double t) {
  return {Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t),
          Clamp8(a.b + (b.b - a.b) * t)};
}

// Up to 1 the factor multiplies; above 1 it mixes toward white by the excess, so 1.2 turns a
// channel of 100 into 131. This way black gets lighter too, which multiplying could not do, and 2
// or more gives white.
Rgb Shade(Rgb c, double f) {
  if (f <= 1) return {Clamp8(c.r * f), Clamp8(c.g * f), Clamp8(c.b * f)};
  return Mix(c, Rgb{255, 255, 255}, std::min(1.0, f - 1));
}

Rgb Hsv(double h, double s, double v) {
  h = std::fmod(h, 360.0);
  // fmod keeps the sign of its argument, so a negative hue has to be lifted into 0 to 360 for the
  // sector tests below.
  if (h < 0) h += 360;
  double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60, 2) - 1)), m = v - c;
  double r = 0, g = 0, b = 0;
  if (h < 60) r = c, g = x;
  else if (h < 120) r = x, g = c;
  else if (h < 180) g = c, b = x;
  else if (h < 240) g = x, b = c;
  else if (h < 300) r = x, b = c;
  else r = c, b = x;
  return {Clamp8((r + m) * 255), Clamp8((g + m) * 255), Clamp8((b + m) * 255)};
}

Image::Image(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

void Image::Blend(int x, int y, Rgb c, double alpha) {
  if (!Inside(x, y) || alpha <= 0) return;
  Rgb& p = px_[y * w_ + x];
  p = alpha >= 1 ? c : Mix(p, c, alpha);
}

void Image::Fill(Rgb c) { std::fill(px_.begin(), px_.end(), c); }

// The right and lower edges are exclusive: x = -2 with w = 5 paints columns 0 to 2. A zero or
// negative size paints nothing, which the span-based shapes rely on.
void Image::Rect(int x, int y, int w, int h, Rgb c) {
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) px_[j * w_ + i] = c;
}

void Image::Frame(int x, int y, int w, int h, Rgb c, int t) {
  Rect(x, y, w, t, c);
  Rect(x, y + h - t, w, t, c);
  Rect(x, y, t, h, c);
  Rect(x + w - t, y, t, h, c);
}

// The dark edges are drawn after the light ones and so win the two corners where they meet.
void Image::Bevel(int x, int y, int w, int h, Rgb light, Rgb dark, int t) {
  for (int i = 0; i < t; ++i) {
    Rect(x + i, y + i, w - 2 * i, 1, light);
    Rect(x + i, y + i, 1, h - 2 * i, light);
    Rect(x + i, y + h - 1 - i, w - 2 * i, 1, dark);
    Rect(x + w - 1 - i, y + i, 1, h - 2 * i, dark);
  }
}

void Image::Line(double x0, double y0, double x1, double y1, Rgb c, double thick) {
  double dx = x1 - x0, dy = y1 - y0;
  double len = std::max(std::fabs(dx), std::fabs(dy));
  // One step per pixel of the longer axis leaves no gaps: from (0,0) to (10,4) it takes 10 steps
  // of 0.4 in y. The minimum of 1 avoids dividing by zero when both ends coincide.
  int steps = std::max(1, static_cast<int>(std::ceil(len)));
  double r = thick / 2;
  for (int s = 0; s <= steps; ++s) {
    double px = x0 + dx * s / steps, py = y0 + dy * s / steps;
    if (thick <= 1.01) {
      Set(static_cast<int>(std::floor(px + 0.5)), static_cast<int>(std::floor(py + 0.5)), c);
    } else {
      // Thick lines are stamped as discs, so their ends are round and reach half the thickness
      // beyond the end points.
      Disc(px, py, r, c);
    }
  }
}

void Image::Disc(double cx, double cy, double r, Rgb c) { Ellipse(cx, cy, r, r, c); }

void Image::Ellipse(double cx, double cy, double rx, double ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y) {
    double t = (y + 0.5 - cy) / ry;
    if (t < -1 || t > 1) continue;
    double half = rx * std::sqrt(1 - t * t);
    int xa = static_cast<int>(std::lround(cx - half)), xb = static_cast<int>(std::lround(cx + half));
    Rect(xa, y, xb - xa, 1, c);
  }
}

void Image::Ring(double cx, double cy, double r, Rgb c, double thick) {
  EllipseRing(cx, cy, r, r, c, thick);
}

// A pixel belongs to the ring when it is inside the outer ellipse and outside the inner one, each
// half the thickness away from the radius: radius 10 with thickness 2 covers distances 9 to 11.
// The floor of 0.01 keeps the inner divisor above zero for thick, small rings.
void Image::EllipseRing(double cx, double cy, double rx, double ry, Rgb c, double thick) {
  int x0 = static_cast<int>(cx - rx - thick), x1 = static_cast<int>(cx + rx + thick);
  int y0 = static_cast<int>(cy - ry - thick), y1 = static_cast<int>(cy + ry + thick);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      double nx = (x + 0.5 - cx), ny = (y + 0.5 - cy);
      double outer = (nx * nx) / ((rx + thick / 2) * (rx + thick / 2)) +
                     (ny * ny) / ((ry + thick / 2) * (ry + thick / 2));
      double irx = std::max(0.01, rx - thick / 2), iry = std::max(0.01, ry - thick / 2);
      double inner = (nx * nx) / (irx * irx) + (ny * ny) / (iry * iry);
      if (outer <= 1 && inner >= 1) Set(x, y, c);
    }
}

// Even-odd scanline fill: the crossings of each row are sorted and filled in pairs, so concave
// outlines work and doubly covered areas stay open.
void Image::Polygon(const std::vector<Pt>& pts, Rgb c) {
  if (pts.size() < 3) return;
  double ymin = pts[0].y, ymax = pts[0].y;
  for (auto& p : pts) ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
  std::vector<double> xs;
  for (int y = static_cast<int>(std::floor(ymin)); y <= static_cast<int>(std::ceil(ymax)); ++y) {
    double sy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const Pt& a = pts[i];
      const Pt& b = pts[(i + 1) % pts.size()];
      // Each edge includes its upper end but not its lower one, so a shared corner counts once and
      // the crossings stay even. Horizontal edges never pass, which also keeps b.y - a.y from
      // being zero.
      if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
        xs.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      int xa = static_cast<int>(std::lround(xs[i])), xb = static_cast<int>(std::lround(xs[i + 1]));
      Rect(xa, y, xb - xa, 1, c);
    }
  }
}

// Two crossing bars leave the corners open and four discs fill them. r should not exceed half of
// either side, or the bars vanish.
void Image::RoundRect(int x, int y, int w, int h, int r, Rgb c) {
  Rect(x + r, y, w - 2 * r, h, c);
  Rect(x, y + r, w, h - 2 * r, c);
  Disc(x + r, y + r, r, c);
  Disc(x + w - r, y + r, r, c);
  Disc(x + r, y + h - r, r, c);
  Disc(x + w - r, y + h - r, r, c);
}

void Image::VGradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
  // Dividing by h - 1 makes the last row reach the bottom colour exactly: five rows use 0, 0.25,
  // 0.5, 0.75 and 1. A single row takes the top colour.
  for (int j = 0; j < h; ++j) Rect(x, y + j, w, 1, Mix(top, bottom, h > 1 ? double(j) / (h - 1) : 0));
}

void Image::HGradient(int x, int y, int w, int h, Rgb left, Rgb right) {
  for (int i = 0; i < w; ++i) Rect(x + i, y, 1, h, Mix(left, right, w > 1 ? double(i) / (w - 1) : 0));
}

void Image::ShadedBall(double cx, double cy, double r, Rgb c) {
  for (int y = static_cast<int>(cy - r - 1); y <= cy + r + 1; ++y)
    for (int x = static_cast<int>(cx - r - 1); x <= cx + r + 1; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      double d = std::sqrt(dx * dx + dy * dy);
      if (d > r) continue;
      // The light comes from the upper left: the factor is 0.95 at the centre, about 1.12 at the
      // upper left rim, and would be 0.28 at the lower right, where the clamp holds it at 0.35.
      double light = 1.25 - 0.6 * ((dx + dy) / (2 * r) + 0.5) - 0.25 * (d / r) * (d / r);
      Set(x, y, Shade(c, std::clamp(light, 0.35, 1.6)));
    }
}

void Image::Noise(int x, int y, int w, int h, double amount, Rng& rng) {
  for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) {
      Rgb& p = px_[j * w_ + i];
      // Key pixels must keep their exact value to be recognised later. They are skipped before a
      // random number is drawn, so their number affects the noise that follows.
      if (p == kKey) continue;
      p = Shade(p, 1 + rng.Range(-amount, amount));
    }
}

void Image::Darken(int x, int y, int w, int h, double f) {
  for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(w_, x + w); ++i) {
      Rgb& p = px_[j * w_ + i];
      if (!(p == kKey)) p = Shade(p, f);
    }
}

// Copies key-coloured pixels like the rest; BlitKeyed below is the variant that leaves the target
// visible there.
void Image::Blit(const Image& src, int x, int y) {
  for (int j = 0; j < src.H(); ++j)
    for (int i = 0; i < src.W(); ++i) Set(x + i, y + j, src.Get(i, j));
}

void Image::BlitKeyed(const Image& src, int x, int y, Rgb key) {
  for (int j = 0; j < src.H(); ++j)
    for (int i = 0; i < src.W(); ++i) {
      Rgb c = src.Get(i, j);
      if (!(c == key)) Set(x + i, y + j, c);
    }
}

Image Image::Crop(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.Set(i, j, Get(x + i, y + j));
  return out;
}

// Takes the nearest source pixel by whole-number division, without smoothing: going from 6 to 3
// columns reads 0, 2 and 4. The index stays below w_ because i is below w.
Image Image::Scaled(int w, int h) const {
  Image out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.Set(i, j, Get(i * w_ / w, j * h_ / h));
  return out;
}

}  // namespace art
